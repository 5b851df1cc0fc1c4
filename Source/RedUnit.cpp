/*
 * Shows sprite frame 3 and, each step, advances the shared burst timer that fires "big_bullet"
 * shots.
 */
#include "RedUnit.h"

RedUnit::RedUnit(std::shared_ptr<vyx::Sprite> sprite) : Unit(std::move(sprite)) { currentFrameIndex = FRAME; }

void RedUnit::update(double dt) {
  vyx::Object::update(dt);
  burstStep(dt, shotTime, shotDelay, bulletTime, bulletDelay, bullets, BURST, "big_bullet");
}
