#include "vyx/tween/Tweening.h"

namespace vyx::tween {

std::shared_ptr<Tween> Tweening::to(std::shared_ptr<Fields> target, std::shared_ptr<Record> props, double seconds) {
  auto from = std::make_shared<Record>();
  if (props) {
    for (const auto& name : props->fieldNames()) {
      // A name the target lacks reads as nothing, which counts as 0 when the tween runs.
      auto value = target ? target->getField(name) : std::nullopt;
      from->setField(name, value.value_or(0.0));
    }
  }
  auto tween = std::make_shared<Tween>(std::move(target), from, std::move(props), seconds);
  tweens.push_back(tween);
  return tween;
}

void Tweening::update(double dt) {
  // A callback may drop the last other reference to this runner.
  auto self = weak_from_this().lock();
  tweens.forEach([this, dt](const std::shared_ptr<Tween>& tween) {
    if (tween->get_done()) {
      tweens.remove(tween);
      return;
    }
    tween->update(dt);
  });
}

}  // namespace vyx::tween
