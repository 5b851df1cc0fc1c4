/*
 * Shows icon frame FRAME and fires a "bullet" through singleShotStep each update.
 */
#include "BlueUnit.h"

BlueUnit::BlueUnit(std::shared_ptr<vyx::Sprite> sprite) : Unit(std::move(sprite)) { currentFrameIndex = FRAME; }

void BlueUnit::update(double dt) {
  vyx::Object::update(dt);
  singleShotStep(dt, shotTime, shotDelay, "bullet");
}
