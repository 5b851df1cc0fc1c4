// One scheduled callback of a timeline: due at runAt, repeated every interval.
#pragma once

#include <cstdint>
#include <functional>

namespace vyx::timeline {

class TimelineEvent {
 public:
  using Callback = std::function<void(double lateness)>;

  TimelineEvent(double interval_ = 1.0, int32_t repeats_ = 1, Callback callback_ = {})
      : interval(interval_), repeats(repeats_), callback(std::move(callback_)) {}

  double interval;
  // Calls still to come; -1 repeats without end.
  int32_t repeats;
  Callback callback;
  double runAt = 0.0;
};

}  // namespace vyx::timeline
