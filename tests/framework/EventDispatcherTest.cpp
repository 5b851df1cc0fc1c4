/*
 * Tests listener dispatch by event type: the order of calls, the event's target, changes made to
 * the listener list during a dispatch, and preventDefault affecting the result only for cancelable
 * events.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/events/EventDispatcher.h"

using framework::events::Event;
using framework::events::EventDispatcher;

TEST(EventDispatcher, CallsListenersOfTheTypeInOrderAndSetsTheTarget) {
  EventDispatcher d;
  std::vector<std::string> calls;
  d.addEventListener("a", [&](Event& e) {
    calls.push_back("a1");
    // dispatchEvent sets the event's target to the dispatcher before calling listeners.
    EXPECT_EQ(e.target, &d);
  });
  d.addEventListener("b", [&](Event&) { calls.push_back("b"); });
  d.addEventListener("a", [&](Event&) { calls.push_back("a2"); });
  Event e("a");
  // true means no listener prevented the default.
  EXPECT_TRUE(d.dispatchEvent(e));
  EXPECT_EQ(calls, (std::vector<std::string>{"a1", "a2"}));
}

TEST(EventDispatcher, ListenersAddedOrRemovedDuringDispatchFollowTheListRule) {
  EventDispatcher d;
  std::vector<std::string> calls;
  EventDispatcher::ListenerId second = 0, self = 0;
  // addEventListener returns an id, and removeEventListener takes that id.
  self = d.addEventListener("t", [&](Event&) {
    calls.push_back("first");
    d.removeEventListener("t", self);  // removes itself while it runs
    d.addEventListener("t", [&](Event&) { calls.push_back("added"); });
  });
  second = d.addEventListener("t", [&](Event&) { calls.push_back("second"); });
  Event e("t");
  d.dispatchEvent(e);
  // A listener that removes itself does not cause the next to be skipped. One added during the
  // dispatch runs in that same dispatch.
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "added"}));
  calls.clear();
  d.removeEventListener("t", second);
  d.dispatchEvent(e);
  EXPECT_EQ(calls, (std::vector<std::string>{"added"}));
  EXPECT_TRUE(d.hasEventListener("t"));
  EXPECT_FALSE(d.hasEventListener("other"));
}

TEST(EventDispatcher, OnlyCancelableEventsCanBePrevented) {
  EventDispatcher d;
  d.addEventListener("t", [](Event& e) { e.preventDefault(); });
  Event plain("t");
  // The third argument makes the event cancelable.
  Event cancelable("t", false, true);
  EXPECT_TRUE(d.dispatchEvent(plain));
  // Only here does preventDefault take effect, so dispatchEvent returns false.
  EXPECT_FALSE(d.dispatchEvent(cancelable));
}
