// Carries a sprite object from its launch height up towards the top of the screen along an
// ease-in cubic; when its time is up it flags the object toRemove.
#pragma once

#include <cstdint>
#include <memory>

#include "vyx/Object.h"

class Rocket {
 public:
  static constexpr const char* CLASS_PATH = "Rocket";

  // Centres obj on x once and puts it at y. obj must not be null.
  Rocket(std::shared_ptr<vyx::Object> obj, double x, double y, double time = 1.0, int32_t damage = 100,
         int32_t cost = 10);

  void update(double dt);

  std::shared_ptr<vyx::Object> obj;
  double origY;
  double totalTime;
  double time;
  int32_t damage;
  int32_t cost;
};
