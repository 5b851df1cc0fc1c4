/*
 * Drives a tween: each update writes every property as start + (end - start) × k with k = time /
 * totalTime, then a final update writes k = 1, marks the tween done and runs the done callback
 * once.
 */
#include "vyx/tween/Tween.h"

#include <cmath>

namespace vyx::tween {

namespace {
double truncated(const std::shared_ptr<Record>& record, const std::string& name) {
  if (!record) return 0.0;
  auto v = record->getField(name);
  // A missing, NaN or infinite value counts as 0; any other value loses its fraction, so 2.7
  // becomes 2.
  if (!v || !std::isfinite(*v)) return 0.0;
  return std::trunc(*v);
}
}  // namespace

Tween::Tween(std::shared_ptr<Fields> target_, std::shared_ptr<Record> fromProps_, std::shared_ptr<Record> toProps_,
             double totalTime_)
    : target(std::move(target_)),
      fromProps(std::move(fromProps_)),
      toProps(std::move(toProps_)),
      totalTime(totalTime_),
      props(fromProps ? fromProps->fieldNames() : std::vector<std::string>{}) {}

Tween& Tween::then(std::function<void()> callback) {
  doneCb = std::move(callback);
  return *this;
}

Tween& Tween::onUpdate(std::function<void(double)> callback) {
  updateCb = std::move(callback);
  return *this;
}

void Tween::setValues(double k) {
  auto self = weak_from_this().lock();
  if (updateCb) {
    auto callback = updateCb;
    callback(k);
  }
  auto object = target;
  for (const auto& name : props) {
    double start = truncated(fromProps, name);
    double end = truncated(toProps, name);
    if (object) object->setField(name, (end - start) * k + start);
  }
}

void Tween::update(double dt) {
  if (_done) return;
  // A callback may drop the last other reference to this tween.
  auto self = weak_from_this().lock();
  // time grows after the write, so with totalTime 2 and dt 0.5 the updates write 0, 0.25, 0.5 and
  // 0.75, and the fifth writes 1.
  if (time >= totalTime) {
    setValues(1.0);
    _done = true;
    if (doneCb) {
      auto callback = doneCb;
      callback();
    }
    return;
  }
  setValues(time / totalTime);
  time += dt;
}

}  // namespace vyx::tween
