/*
 * Shows sprite frame 1 and, each step, advances the shared burst timer that fires "bullet" shots.
 */
#include "GreenUnit.h"

GreenUnit::GreenUnit(std::shared_ptr<vyx::Sprite> sprite) : Unit(std::move(sprite)) { currentFrameIndex = FRAME; }

void GreenUnit::update(double dt) {
  vyx::Object::update(dt);
  burstStep(dt, shotTime, shotDelay, bulletTime, bulletDelay, bullets, BURST, "bullet");
}
