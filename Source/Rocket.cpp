/*
 * Steps a rocket's object towards row 0 over totalTime seconds.
 */
#include "Rocket.h"

Rocket::Rocket(std::shared_ptr<vyx::Object> obj_, double x, double y, double time_, int32_t damage_, int32_t cost_)
    : obj(std::move(obj_)), origY(y), totalTime(time_), time(time_), damage(damage_), cost(cost_) {
  obj->x = x - obj->width * 0.5;
  obj->y = y;
}

void Rocket::update(double dt) {
  if (time <= 0) {
    obj->toRemove = true;
    return;
  }
  // p = 0.5 puts obj at 0.875 * origY. The flag is set on the step after time runs out.
  const double p = 1 - time / totalTime;
  obj->y = (1 - p * p * p) * origY;
  time = time - dt;
}
