// The ordered listener list through which a device publishes its events. A listener added during
// emit is called by that same emit, after all earlier ones.
#pragma once

#include <functional>
#include <vector>

namespace vyx::events {

template <class Event>
class Emitter {
 public:
  using Listener = std::function<void(const Event&)>;

  void listen(Listener listener) { listeners.push_back(std::move(listener)); }

  void emit(const Event& event) {
    for (size_t i = 0; i < listeners.size(); ++i) {
      // A copy: the listener may grow the list and move the stored one.
      Listener listener = listeners[i];
      if (listener) listener(event);
    }
  }

  std::vector<Listener> listeners;
};

}  // namespace vyx::events
