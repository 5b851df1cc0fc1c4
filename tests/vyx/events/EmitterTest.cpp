/*
 * Checks the ordering rules of the event emitter. Listeners run in the order they were added, and
 * the same callable may be registered more than once. A listener added during an emit still runs
 * in that same emit. An emit started inside a listener runs all its listeners before the outer
 * emit moves on.
 */
#include <gtest/gtest.h>

#include "vyx/events/Emitter.h"

TEST(Emitter, CallsListenersInOrderIncludingOnesAddedDuringEmit) {
  vyx::events::Emitter<int> emitter;
  emitter.emit(1);  // no listeners: nothing happens
  std::vector<std::string> calls;
  // The same callable is registered twice and runs at each of its two places in the list.
  auto twice = [&](const int& e) { calls.push_back("t" + std::to_string(e)); };
  emitter.listen(twice);
  emitter.listen([&](const int& e) {
    calls.push_back("adder" + std::to_string(e));
    if (e == 1) emitter.listen([&](const int& f) { calls.push_back("late" + std::to_string(f)); });
  });
  emitter.listen(twice);
  emitter.emit(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"t1", "adder1", "t1", "late1"}));
  calls.clear();
  emitter.emit(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"t2", "adder2", "t2", "late2"}));
}

TEST(Emitter, InnerEmitRunsToCompletionFirst) {
  vyx::events::Emitter<int> emitter;
  std::vector<int> calls;
  emitter.listen([&](const int& e) {
    calls.push_back(e);
    if (e == 1) emitter.emit(2);
  });
  emitter.listen([&](const int& e) { calls.push_back(100 + e); });
  emitter.emit(1);
  // The inner emit of 2 runs both listeners (2, 102) before the outer emit reaches its second
  // listener (101).
  EXPECT_EQ(calls, (std::vector<int>{1, 2, 102, 101}));
}
