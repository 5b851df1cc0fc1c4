/*
 * Advances a shot one step at a time and draws it at its floored position. update sets remove and
 * counts particleTime down, and render only reads the fields.
 */
#include "Projectile.h"

#include <cmath>
#include <limits>
#include <numbers>

#include "vyx/tools/MathTools.h"

namespace {

// A rectangle whose corner lies beyond the 32-bit range cannot reach any canvas.
void fill(vyx::graphics::Graphics& canvas, int64_t x, int64_t y, int32_t w, int32_t h) {
  constexpr int64_t lo = std::numeric_limits<int32_t>::min();
  constexpr int64_t hi = std::numeric_limits<int32_t>::max();
  if (x < lo || x > hi || y < lo || y > hi) return;
  canvas.drawRect(static_cast<int32_t>(x), static_cast<int32_t>(y), w, h, Projectile::COLOR);
}

}  // namespace

Projectile::Projectile(double x_, double y_, int32_t dir_) : x(x_), y(y_), dir(dir_), or_x(x_) {}

void Projectile::update(double dt) {
  // With dir -1 and speed 80, a step of 0.5 s moves the shot 40 rows towards 0.
  y = dir * speed * dt + y;
  x = std::sin(phase) * amp + or_x;
  // x sways around or_x by amp, making one full sway per second of dt.
  phase = 2 * std::numbers::pi * dt + phase;
  remove = y < 0 || y > SCREEN_HEIGHT;
  particleTime = particleTime - dt;
}

void Projectile::render(vyx::graphics::Graphics& canvas) const {
  if (type != 1 && type != 2) return;
  const auto fx = vyx::tools::MathTools::floori(x);
  const auto fy = vyx::tools::MathTools::floori(y);
  // A position that no integer holds is off every canvas.
  if (!fx || !fy) return;
  const int64_t px = *fx;
  const int64_t py = *fy;
  if (type == 1) {
    fill(canvas, px - 1, py - 1, 2, 2);
  } else {
    // The body sits above the point, starting at py - 4, and the cap is one row higher.
    fill(canvas, px - 2, py - 4, 4, 4);
    fill(canvas, px - 1, py - 5, 4, 1);
  }
}
