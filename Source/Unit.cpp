/*
 * Timer steps that the unit subclasses call from update; each shot goes out through fire.
 */
#include "Unit.h"

Unit::Unit(std::shared_ptr<vyx::Sprite> sprite, IndexMap paletteIndecies)
    : vyx::Object(std::move(sprite), std::move(paletteIndecies)) {}

void Unit::fire(const std::string& kind) {
  // Copied first, so a handler that replaces shotCb does not destroy the function still running.
  auto callback = shotCb;
  if (callback) callback(kind);
}

void Unit::singleShotStep(double dt, double& timer, const double& period, const std::string& kind) {
  if (timer > 0) {
    timer -= dt;
    return;
  }
  const auto self = weak_from_this().lock();
  fire(kind);
  timer += period;
}

void Unit::burstStep(double dt, double& shotTime, const double& shotDelay, double& bulletTime,
                     const double& bulletDelay, int32_t& bullets, int32_t burst, const std::string& kind) {
  // Only one branch runs per step, so the first shot waits out shotTime and then bulletTime as
  // well.
  if (shotTime > 0) {
    shotTime -= dt;
  } else if (bulletTime > 0) {
    bulletTime -= dt;
  } else if (bullets < burst) {
    const auto self = weak_from_this().lock();
    fire(kind);
    bulletTime = bulletDelay;
    ++bullets;
  } else {
    shotTime += shotDelay;
    bullets = 0;
  }
}
