// Listeners by event type, called in the order they were added. A listener added or removed while
// an event is being sent follows the engine's list rule (see vyx::PassList).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "framework/events/Event.h"
#include "vyx/PassList.h"

namespace framework::events {

class EventDispatcher {
 public:
  using Listener = std::function<void(Event&)>;
  using ListenerId = uint64_t;

  virtual ~EventDispatcher() = default;

  // Returns an id that removeEventListener takes.
  ListenerId addEventListener(const std::string& type, Listener listener);
  void removeEventListener(const std::string& type, ListenerId id);
  bool hasEventListener(const std::string& type) const;

  // Calls every listener of the event's type with the event; false when a listener prevented its
  // default. Errors from listeners pass through (the stage's guard handles them).
  virtual bool dispatchEvent(Event& event);

 private:
  struct Entry {
    ListenerId id;
    Listener listener;
  };
  std::map<std::string, vyx::PassList<std::shared_ptr<Entry>>, std::less<>> listeners_;
  ListenerId nextId_ = 1;
};

}  // namespace framework::events
