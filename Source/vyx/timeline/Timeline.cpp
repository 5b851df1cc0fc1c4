#include "vyx/timeline/Timeline.h"

namespace vyx::timeline {

std::shared_ptr<TimelineEvent> Timeline::add(double interval, int32_t repeats, TimelineEvent::Callback callback) {
  auto event = std::make_shared<TimelineEvent>(interval, repeats, std::move(callback));
  event->runAt = totalTime + interval;
  events.push_back(event);
  return event;
}

void Timeline::update(double dt) {
  events.forEach([this](const std::shared_ptr<TimelineEvent>& event) {
    if (totalTime < event->runAt) return;
    double lateness = totalTime - event->runAt;
    // A copy, so a callback that replaces its own callback or cancels its event stays safe.
    auto callback = event->callback;
    if (callback) callback(lateness);
    if (event->repeats != -1) {
      event->repeats -= 1;
      if (event->repeats <= 0) {
        events.remove(event);
        return;
      }
    }
    event->runAt = totalTime + event->interval - lateness;
  });
  totalTime += dt;
}

}  // namespace vyx::timeline
