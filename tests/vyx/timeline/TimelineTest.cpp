/*
 * Checks the timer list in Timeline. Repeating events fire on their own fixed schedule, and the
 * repeat count decides how often an event runs and whether it stays listed. Events may be added or
 * cancelled from inside a callback during update, and the timeline itself may be released there.
 * Each callback receives how late it ran, which the tests compare with totalTime.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "vyx/timeline/Timeline.h"

using vyx::timeline::Timeline;

namespace {
// One recorded call: the timeline's totalTime when it ran and the lateness passed in.
struct Call {
  double clock;
  double lateness;
  bool operator==(const Call& o) const { return clock == o.clock && lateness == o.lateness; }
};
std::ostream& operator<<(std::ostream& os, const Call& c) { return os << "(" << c.clock << ", " << c.lateness << ")"; }
}  // namespace

TEST(Timeline, RepeatsKeepTheirPhase) {
  struct Case {
    double step;
    int updates;
    std::vector<Call> expected;
  };
  // With step 0.375 the third update reaches 1.125, when the one-second event is due, so lateness
  // is 0.125. The next due time stays 2.0, not 2.125, so the sixth update at 2.25 is 0.25 late.
  // With step 3.0 each update gives one call even though three seconds passed.
  const Case cases[] = {
      {0.375, 12, {{1.125, 0.125}, {2.25, 0.25}, {3.0, 0.0}, {4.125, 0.125}}},
      {3.0, 4, {{3.0, 2.0}, {6.0, 4.0}, {9.0, 6.0}}},  // at most one call per update
  };
  for (const auto& c : cases) {
    Timeline t;
    std::vector<Call> calls;
    t.every(1.0, [&](double late) { calls.push_back({t.totalTime, late}); });
    for (int i = 0; i < c.updates; ++i) t.update(c.step);
    EXPECT_EQ(calls, c.expected) << "step " << c.step;
  }
}

TEST(Timeline, CountsOfCalls) {
  // Pairs of repeat count and expected calls over 20 updates of 0.5. Only -1 keeps repeating, with
  // 19 calls, and keeps the event listed; zero and other negative counts run once, like 1.
  const std::pair<int32_t, int> cases[] = {{3, 3}, {1, 1}, {0, 1}, {-5, 1}, {-1, 19}};
  for (auto [repeats, calls] : cases) {
    Timeline t;
    int n = 0;
    auto e = t.add(0.5, repeats, [&](double) { ++n; });
    for (int i = 0; i < 20; ++i) t.update(0.5);
    EXPECT_EQ(n, calls) << repeats;
    EXPECT_EQ(t.events.contains(e), repeats == -1);
  }
}

TEST(Timeline, ChangesDuringAPass) {
  Timeline t;
  std::vector<std::string> log;
  std::shared_ptr<vyx::timeline::TimelineEvent> self;
  t.after(0, [&](double) { log.push_back("first"); });  // removed after its call: the next still runs
  self = t.every(0, [&](double late) {
    log.push_back("self");
    t.cancel(self);  // stops after this call
    // The event added inside the pass runs in the same update and gets the same lateness as the
    // callback that added it.
    t.after(0, [&, late](double l2) { log.push_back("added " + std::to_string(l2 == late)); });
  });
  t.update(0.25);
  EXPECT_EQ(log, (std::vector<std::string>{"first", "self", "added 1"}));
  t.update(0.25);
  EXPECT_EQ(log.size(), 3u);
  t.cancel(self);  // not in the list any more: nothing happens
  EXPECT_TRUE(t.events.empty());
  EXPECT_DOUBLE_EQ(t.totalTime, 0.5);
}

TEST(Timeline, ACallbackThatReplacesItselfStaysSafe) {
  Timeline t;
  int first = 0, second = 0;
  auto e = t.every(0.5, nullptr);
  e->callback = [&](double) {
    ++first;
    e->callback = [&](double) { ++second; };
  };
  for (int i = 0; i < 4; ++i) t.update(0.5);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 2);
  e->callback = nullptr;  // break the cycle
}

TEST(Timeline, OddCountsAndIntervalsAndATimelineDroppedByItsCallback) {
  Timeline t;
  int lowest = 0, nan = 0;
  // The lowest int32_t count is treated like the other negative counts apart from -1 and runs
  // once.
  t.add(0, std::numeric_limits<int32_t>::min(), [&](double) { ++lowest; });
  t.every(std::nan(""), [&](double) { ++nan; });  // never due
  for (int i = 0; i < 3; ++i) t.update(0.5);
  EXPECT_EQ(lowest, 1);
  EXPECT_EQ(nan, 0);

  auto owned = std::make_shared<Timeline>();
  int calls = 0;
  owned->every(0, [&](double) {
    ++calls;
    owned.reset();  // the last reference but the one the update holds
  });
  owned->after(0, [&](double) { ++calls; });
  Timeline* raw = owned.get();
  raw->update(1.0);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(owned, nullptr);
}
