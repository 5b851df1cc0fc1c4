// One of the player's shots in flight: a position moving along y, drawn as one or two filled
// rectangles into a canvas. It flags itself with remove when it leaves the rows 0 to 144; its
// owner drops it.
#pragma once

#include <cstdint>

#include "vyx/graphics/Graphics.h"

class Projectile {
 public:
  static constexpr const char* CLASS_PATH = "Projectile";
  static constexpr double SCREEN_HEIGHT = 144;
  static constexpr int32_t COLOR = 10;

  Projectile(double x, double y, int32_t dir);

  void update(double dt);
  // Type 1: a 2 × 2 square; type 2: a 4 × 4 square with a 4 × 1 cap; other types draw nothing.
  void render(vyx::graphics::Graphics& canvas) const;

  double x;
  double y;
  int32_t dir;
  double speed = 80.0;
  int32_t type = 1;
  int32_t damage = 1;
  int32_t cost = 1;
  double amp = 0.0;
  double or_x;
  double phase = 0.0;
  bool remove = false;
  double particleTime = 0.0;
};
