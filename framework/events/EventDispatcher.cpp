/*
 * Keeps a pass list of shared entries per event type, each pairing a listener with its id. Ids
 * come from a per-dispatcher counter starting at 1 that only counts up, so removing by an old id
 * cannot hit a later listener.
 */
#include "framework/events/EventDispatcher.h"

namespace framework::events {

EventDispatcher::ListenerId EventDispatcher::addEventListener(const std::string& type, Listener listener) {
  ListenerId id = nextId_++;
  listeners_[type].push_back(std::make_shared<Entry>(Entry{id, std::move(listener)}));
  return id;
}

void EventDispatcher::removeEventListener(const std::string& type, ListenerId id) {
  auto found = listeners_.find(type);
  if (found == listeners_.end()) return;
  found->second.removeIf([id](const std::shared_ptr<Entry>& entry) { return entry->id == id; });
}

bool EventDispatcher::hasEventListener(const std::string& type) const {
  auto found = listeners_.find(type);
  return found != listeners_.end() && !found->second.empty();
}

bool EventDispatcher::dispatchEvent(Event& event) {
  // Only the first dispatcher the event reaches sets the target; currentTarget always names this
  // one.
  if (!event.target) event.target = this;
  event.currentTarget = this;
  auto found = listeners_.find(event.type);
  if (found != listeners_.end()) {
    // The entry is held by the pass, so a listener may remove itself while it runs.
    found->second.forEach([&event](const std::shared_ptr<Entry>& entry) {
      if (entry->listener) entry->listener(event);
    });
  }
  // Only a cancelable event can be prevented, so any other always returns true.
  return !event.isDefaultPrevented();
}

}  // namespace framework::events
