#include "vyx/timeline/Timeline.h"

#include <limits>

namespace vyx::timeline {

std::shared_ptr<TimelineEvent> Timeline::add(double interval, int32_t repeats, TimelineEvent::Callback callback) {
  auto event = std::make_shared<TimelineEvent>(interval, repeats, std::move(callback));
  event->runAt = totalTime + interval;
  events.push_back(event);
  return event;
}

void Timeline::update(double dt) {
  // A callback may drop the last other reference to this timeline.
  auto self = weak_from_this().lock();
  events.forEach([this](const std::shared_ptr<TimelineEvent>& event) {
    if (!(totalTime >= event->runAt)) return;
    double lateness = totalTime - event->runAt;
    // A copy, so a callback that replaces its own callback or cancels its event stays safe.
    auto callback = event->callback;
    if (callback) callback(lateness);
    if (event->repeats != -1) {
      // The lowest count cannot go lower; it is a last call all the same.
      if (event->repeats > std::numeric_limits<int32_t>::min()) event->repeats -= 1;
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
