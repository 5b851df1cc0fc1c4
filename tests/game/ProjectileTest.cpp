/*
 * Tests Projectile on its own, with no engine. It checks the starting values, movement along dir
 * at speed, the remove flag for rows outside 0 to 144, and the sideways weave driven by phase. It
 * also checks the shapes of types 1 and 2 drawn into a 10 × 10 canvas. drawn collects every
 * nonzero pixel and checks that each one holds 10, so shapes are compared as sets of (column, row)
 * against rect and join.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <set>
#include <utility>

#include "Projectile.h"
#include "vyx/graphics/Graphics.h"

using std::numbers::pi;

namespace {

using Pixels = std::set<std::pair<int, int>>;  // (column, row)

// The pixels a projectile draws into a cleared 10 × 10 canvas; every one must hold 10.
Pixels drawn(const Projectile& p) {
  vyx::graphics::Graphics canvas(10, 10, nullptr);
  p.render(canvas);
  Pixels out;
  for (int row = 0; row < 10; ++row) {
    for (int col = 0; col < 10; ++col) {
      const uint8_t v = (*canvas.buffer)[static_cast<size_t>(row * 10 + col)];
      if (v == 0) continue;
      EXPECT_EQ(v, 10);
      out.insert({col, row});
    }
  }
  return out;
}

Pixels rect(int x, int y, int w, int h) {
  Pixels out;
  for (int r = y; r < y + h; ++r) {
    for (int c = x; c < x + w; ++c) {
      // Clips to the canvas, so expected shapes near an edge match what is actually drawn.
      if (c >= 0 && r >= 0 && c < 10 && r < 10) out.insert({c, r});
    }
  }
  return out;
}

Pixels join(Pixels a, const Pixels& b) {
  a.insert(b.begin(), b.end());
  return a;
}

}  // namespace

TEST(Projectile, StartsWithTheDefaultsAndMovesAlongItsDirection) {
  Projectile p(80, 112, -1);
  EXPECT_EQ(p.speed, 80.0);
  EXPECT_EQ(p.type, 1);
  EXPECT_EQ(p.damage, 1);
  EXPECT_EQ(p.cost, 1);
  EXPECT_EQ(p.amp, 0.0);
  EXPECT_EQ(p.or_x, 80);
  EXPECT_FALSE(p.remove);
  EXPECT_EQ(p.particleTime, 0.0);

  p.speed = 200;
  // Worked: dir −1, speed 200 and dt 0.1 give y = 112 − 20 = 92 and phase 2π × 0.1; particleTime
  // falls by dt.
  p.update(0.1);
  EXPECT_DOUBLE_EQ(p.y, 92);
  EXPECT_EQ(p.x, 80);
  EXPECT_DOUBLE_EQ(p.phase, 0.2 * pi);
  EXPECT_FALSE(p.remove);
  EXPECT_DOUBLE_EQ(p.particleTime, -0.1);
  p.update(0.1);
  EXPECT_DOUBLE_EQ(p.particleTime, -0.2);  // no lower bound

  Projectile down(10, 20, 1);
  // The default speed of 80 for half a second with dir 1 gives 20 + 40 = 60.
  down.update(0.5);
  EXPECT_DOUBLE_EQ(down.y, 60);
}

TEST(Projectile, IsFlaggedOnlyStrictlyOutsideTheRows0To144) {
  struct Case {
    double y;
    bool remove;
  };
  // dir 0: the projectile stays where it started.
  for (const auto& c : {Case{0, false}, Case{144, false}, Case{72, false}, Case{-0.01, true}, Case{144.01, true}}) {
    Projectile p(5, c.y, 0);
    p.update(0.25);
    EXPECT_EQ(p.y, c.y);
    EXPECT_EQ(p.remove, c.remove) << c.y;
  }
  // Written on every update: a projectile flying back in is no longer flagged.
  Projectile p(5, -4, 1);
  p.speed = 100;
  p.update(0.01);
  EXPECT_TRUE(p.remove);
  // From −4, the first update reaches −3 and is flagged; the next brings it to −3 + 5 = 2, which
  // clears the flag.
  p.update(0.05);
  EXPECT_DOUBLE_EQ(p.y, 2);
  EXPECT_FALSE(p.remove);
}

TEST(Projectile, WeavesAroundItsCentreLineFromThePhaseBeforeTheUpdate) {
  Projectile p(50, 100, -1);
  p.amp = 3;
  p.update(0.1);
  // The first update uses phase 0, so x stays on the centre line; the second uses the phase 0.2π
  // set by the first.
  EXPECT_EQ(p.x, 50);
  p.update(0.05);
  EXPECT_DOUBLE_EQ(p.x, 50 + 3 * std::sin(2 * pi * 0.1));
  EXPECT_DOUBLE_EQ(p.phase, 2 * pi * 0.15);
}

TEST(Projectile, DrawsItsShapeFromTheFlooredPosition) {
  struct Case {
    int type;
    double x, y;
    Pixels pixels;
  };
  // Type 1 fills the 2 × 2 square up and to the left of the floored point. Type 2 fills a 4 × 4
  // block from (x − 2, y − 4) plus a 4-pixel row from (x − 1, y − 5). At (9, 1) only that block's
  // row 0, columns 7 to 9, is on the canvas. Other types draw nothing.
  const std::vector<Case> cases = {
      {1, 3, 3, rect(2, 2, 2, 2)},
      {1, 3.9, 3.99, rect(2, 2, 2, 2)},
      // Floor, not truncation: -0.5 is -1, so nothing of columns -2 and -1 is on the canvas.
      {1, -0.5, 5, {}},
      {1, 0.5, 5, rect(0, 4, 1, 2)},
      {1, 5, -0.5, {}},
      {2, 4, 6, join(rect(2, 2, 4, 4), rect(3, 1, 4, 1))},
      {2, 4.7, 6.2, join(rect(2, 2, 4, 4), rect(3, 1, 4, 1))},
      {2, 9, 0, {}},
      {2, 9, 1, rect(7, -3, 3, 4)},
      {3, 4, 4, {}},
      {0, 4, 4, {}},
      {-1, 4, 4, {}},
  };
  for (const auto& c : cases) {
    Projectile p(c.x, c.y, -1);
    p.type = c.type;
    EXPECT_EQ(drawn(p), c.pixels) << "type " << c.type << " at " << c.x << ", " << c.y;
  }
}

TEST(Projectile, APositionNoIntegerHoldsDrawsNothing) {
  constexpr double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    double x, y;
  };
  // Each extreme, NaN or infinite coordinate draws nothing for either shape.
  for (const auto& c : {Case{nan, 4}, Case{4, nan}, Case{inf, 4}, Case{4, -inf}, Case{1e300, 4}, Case{4, -3e9},
                        Case{-2147483648.0, 4}, Case{2147483647.5, 4}}) {
    for (int type : {1, 2}) {
      Projectile p(c.x, c.y, -1);
      p.type = type;
      EXPECT_TRUE(drawn(p).empty()) << c.x << ", " << c.y;
    }
  }
}

TEST(Projectile, AnOddTypeStillMovesAndFlagsItself) {
  Projectile p(20, 1, -1);
  p.type = 3;
  p.speed = 200;
  p.update(0.01);
  // Worked: 1 − 200 × 0.01 = −1, above row 0, so it is flagged even though it draws nothing.
  EXPECT_DOUBLE_EQ(p.y, -1);
  EXPECT_TRUE(p.remove);
  EXPECT_DOUBLE_EQ(p.particleTime, -0.01);
  EXPECT_TRUE(drawn(p).empty());
}
