#include "YellowUnit.h"

YellowUnit::YellowUnit(std::shared_ptr<vyx::Sprite> sprite) : Unit(std::move(sprite)), laserTime(laserDelay) {
  currentFrameIndex = FRAME;
}

void YellowUnit::update(double dt) {
  vyx::Object::update(dt);
  // The period is read at each recharge, so a changed laserDelay applies from the next one.
  singleShotStep(dt, laserTime, laserDelay, "laser");
}
