/*
 * Checks Tween and Tweening. A Tween moves named number fields of a target from start to end
 * values over a duration, and Tweening starts tweens with to() and updates them all in each pass.
 * The tests cover the order of the step callback, the field write and the completion callback.
 * They also cover unknown fields, null targets and empty records, and tweens or runners started or
 * released inside their own callbacks.
 */
#include <gtest/gtest.h>

#include "vyx/tween/Tweening.h"

using vyx::Record;
using vyx::tween::Tween;
using vyx::tween::Tweening;

namespace {
std::shared_ptr<Record> record(std::initializer_list<std::pair<std::string, double>> v) {
  return std::make_shared<Record>(v);
}

// A target with one real property; anything else is refused.
class Boss : public vyx::Fields {
 public:
  // Reports y and nothing else, so every other name reads as absent.
  std::optional<double> getField(std::string_view name) const override {
    if (name == "y") return y;
    return std::nullopt;
  }
  // Any other name goes to invalidField, which the tests below expect to throw vyx::Error with the
  // message "Invalid field:" followed by the name; writes records each value that reached y.
  void setField(std::string_view name, double value) override {
    if (name != "y") invalidField(name);
    y = value;
    writes.push_back(value);
  }
  double y = 10.7;
  std::vector<double> writes;
};
}  // namespace

TEST(Tween, TruncatedEndsLinearStepsAndOneCompletion) {
  Tweening runner;
  auto boss = std::make_shared<Boss>();
  std::vector<std::string> log;
  auto tween = runner.to(boss, record({{"y", -20}}), 3.0);
  tween->onUpdate([&](double k) { log.push_back("k=" + std::to_string(k) + " y=" + std::to_string(boss->y)); })
      .then([&] { log.push_back("done"); });
  for (int i = 0; i < 7; ++i) runner.update(0.5);
  // Going from 10.7 to -20 over 3.0 in steps of 0.5, the first write is 10.0 at k=0. Each step
  // after that adds -30 / 6 = -5, reaching -20 at the seventh update.
  EXPECT_EQ(boss->writes, (std::vector<double>{10.0, 5.0, 0.0, -5.0, -10.0, -15.0, -20.0}));
  EXPECT_EQ(log.front(), "k=0.000000 y=10.700000");  // the step callback runs before the write
  EXPECT_EQ(log[log.size() - 2], "k=1.000000 y=-15.000000");
  EXPECT_EQ(log.back(), "done");
  EXPECT_TRUE(tween->get_done());
  // A finished tween stays in tweens until the following update removes it, and that update writes
  // nothing more.
  EXPECT_EQ(runner.tweens.size(), 1u);
  runner.update(0.5);
  EXPECT_EQ(runner.tweens.size(), 0u);
  EXPECT_EQ(boss->writes.size(), 7u);
}

TEST(Tween, ZeroDurationEndsInTheFirstUpdate) {
  auto target = record({{"x", 3}});
  Tween tween(target, record({{"x", 3}}), record({{"x", 8}}), 0.0);
  int done = 0;
  std::vector<double> ks;
  tween.then([&] { ++done; }).onUpdate([&](double k) { ks.push_back(k); });
  for (int i = 0; i < 3; ++i) tween.update(0.1);
  EXPECT_EQ(done, 1);
  // Zero duration gives k=1 at once, and the later updates call neither callback again.
  EXPECT_EQ(ks, (std::vector<double>{1.0}));
  EXPECT_EQ(target->getField("x"), 8.0);
}

TEST(Tween, UnknownNamesNullTargetsAndEmptyRecords) {
  Tweening runner;
  auto boss = std::make_shared<Boss>();
  runner.to(boss, record({{"speed", 4}}), 1.0);
  EXPECT_THROW(runner.update(0.5), vyx::Error);
  try {
    Tweening r;
    r.to(boss, record({{"speed", 4}}), 1.0);
    r.update(0.5);
  } catch (const vyx::Error& e) {
    EXPECT_STREQ(e.what(), "Invalid field:speed");
  }
  Tweening quiet;
  int steps = 0, done = 0;
  // A null target still gets its steps and its completion, and an empty record finishes with
  // nothing written.
  quiet.to(nullptr, record({{"y", 5}}), 1.0)->onUpdate([&](double) { ++steps; }).then([&] { ++done; });
  quiet.to(boss, record({}), 0.5)->then([&] { ++done; });
  for (int i = 0; i < 3; ++i) quiet.update(0.5);
  EXPECT_EQ(steps, 3);
  EXPECT_EQ(done, 2);
  EXPECT_TRUE(boss->writes.empty());
}

TEST(Tween, FinishedNeighboursLeaveTogetherAndNewTweensStartInThePass) {
  Tweening runner;
  auto a = record({{"v", 0}});
  auto later = record({{"v", 0}});
  runner.to(a, record({{"v", 1}}), 0.0);
  runner.to(a, record({{"v", 2}}), 0.0)->then([&] { runner.to(later, record({{"v", 100}}), 10.0); });
  auto third = runner.to(a, record({{"v", 3}}), 5.0);
  runner.update(1.0);  // both finish; the tween started by the callback writes its start
  // The two finished tweens stay listed until the next pass, so the list holds them, third and the
  // newly started tween.
  EXPECT_EQ(runner.tweens.size(), 4u);
  EXPECT_DOUBLE_EQ(third->time, 1.0);
  runner.update(1.0);
  EXPECT_EQ(runner.tweens.size(), 2u);
  EXPECT_DOUBLE_EQ(third->time, 2.0);  // still updated in the pass that dropped its neighbours
  // later was first updated in the pass that created it, writing 0 at k=0. This pass gives k = 1 /
  // 10, so 0 + 100 * 0.1 = 10.
  EXPECT_DOUBLE_EQ(*later->getField("v"), 10.0);
}

TEST(Tween, CallbackReplacingItselfIsSafe) {
  Tween tween(nullptr, record({}), record({}), 0.0);
  int calls = 0;
  tween.then([&] {
    ++calls;
    tween.then([&] { calls += 100; });
  });
  tween.update(0.1);
  // The replacement set during the call is not run in that same update.
  EXPECT_EQ(calls, 1);
}

TEST(Tween, RunnerOrTweenDroppedByItsOwnCallbackStaysAlive) {
  auto runner = std::make_shared<Tweening>();
  auto target = record({{"v", 0}});
  int steps = 0;
  runner->to(target, record({{"v", 4}}), 1.0)->onUpdate([&](double) {
    ++steps;
    runner.reset();
  });
  Tweening* raw = runner.get();
  raw->update(0.5);
  EXPECT_EQ(steps, 1);
  EXPECT_EQ(*target->getField("v"), 0.0);

  // Releasing the last outside reference inside a callback still lets the update finish, so the
  // zero-duration tween writes its end value 8.
  auto alone = std::make_shared<Tween>(target, record({{"v", 0}}), record({{"v", 8}}), 0.0);
  alone->then([&] { alone.reset(); });
  Tween* tween = alone.get();
  tween->update(0.1);
  EXPECT_EQ(alone, nullptr);
  EXPECT_EQ(*target->getField("v"), 8.0);
}
