// Delayed and repeated callbacks on a clock of its own. Repeats keep their phase, and each call
// is told how late it runs.
#pragma once

#include <memory>

#include "vyx/PassList.h"
#include "vyx/Updateable.h"
#include "vyx/timeline/TimelineEvent.h"

namespace vyx::timeline {

class Timeline : public Updateable, public std::enable_shared_from_this<Timeline> {
 public:
  static constexpr const char* CLASS_PATH = "vyx.timeline.Timeline";

  std::shared_ptr<TimelineEvent> add(double interval, int32_t repeats, TimelineEvent::Callback callback);
  std::shared_ptr<TimelineEvent> after(double interval, TimelineEvent::Callback callback) {
    return add(interval, 1, std::move(callback));
  }
  std::shared_ptr<TimelineEvent> every(double interval, TimelineEvent::Callback callback, int32_t repeats = -1) {
    return add(interval, repeats, std::move(callback));
  }
  void cancel(const std::shared_ptr<TimelineEvent>& event) { events.remove(event); }
  void update(double dt) override;

  double totalTime = 0.0;
  PassList<std::shared_ptr<TimelineEvent>> events;
};

}  // namespace vyx::timeline
