/*
 * Tests DeriRode's update, which sways the tank sideways, advances its phase and counts down to
 * its next bomb. x is set from the phase before the update as 25 + 75·sin(phase), and the phase
 * grows by π/8 per second. When an update starts with shotDelay at or below 0, the shot handler is
 * called and a new delay of 5 + 30 × draw is taken from vyx::Random, which ScriptedRandom scripts;
 * otherwise shotDelay falls by the elapsed time. A tank with health at or below 0 stays as it is.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "DeriRode.h"
#include "game/TestRom.h"
#include "support/ScriptedRandom.h"
#include "vyx/Runtime.h"

using std::numbers::pi;

namespace {

// Every tank uses the test ROM's "mega_tank" sprite, which gives it its 112 × 30 size.
std::shared_ptr<DeriRode> makeTank() {
  return std::make_shared<DeriRode>(testing_support::make()->sprites.get("mega_tank"));
}

}  // namespace

TEST(DeriRode, StartsAtFullHealthAndItsFirstUpdateCentresIt) {
  auto tank = makeTank();
  EXPECT_EQ(tank->health, 15000);
  EXPECT_EQ(DeriRode::maxHealth, 15000);
  EXPECT_EQ(tank->phase, 0);
  EXPECT_EQ(tank->shotDelay, 5.0);
  EXPECT_EQ(tank->width, 112);
  EXPECT_EQ(tank->height, 30);
  tank->x = 24;
  tank->y = 10;
  // From phase 0 the sway puts x at 25 whatever it was before. Half a second adds π/16 to the
  // phase and takes 0.5 off the delay.
  tank->update(0.5);
  EXPECT_DOUBLE_EQ(tank->x, 25);
  EXPECT_DOUBLE_EQ(tank->phase, pi / 16);
  EXPECT_DOUBLE_EQ(tank->shotDelay, 4.5);
  EXPECT_EQ(tank->y, 10);
}

TEST(DeriRode, SwaysFromThePhaseBeforeTheUpdate) {
  struct Case {
    double phase;
    double x;
  };
  // Two seconds add π/4 to the phase, yet x comes from the old phase: at π/6, x = 25 + 75 × 0.5 =
  // 62.5.
  for (const auto& c : {Case{0, 25}, Case{pi / 2, 100}, Case{pi, 25}, Case{3 * pi / 2, -50}, Case{pi / 6, 62.5}}) {
    auto tank = makeTank();
    tank->phase = c.phase;
    tank->update(2.0);
    EXPECT_NEAR(tank->x, c.x, 1e-9) << "phase " << c.phase;
    EXPECT_DOUBLE_EQ(tank->phase, c.phase + pi / 4) << "phase " << c.phase;
  }
  // A whole period is 16 seconds: after it the tank is back where the first update put it.
  auto tank = makeTank();
  // 1024 steps of 1/64 s complete 2π. The 1025th update reads that phase and puts x back at 25.
  for (int i = 0; i < 16 * 64 + 1; ++i) tank->update(1.0 / 64);
  EXPECT_NEAR(tank->x, 25, 1e-9);
}

TEST(DeriRode, BombsAtZeroAndSetsTheNextDelayFromADrawAfterTheCall) {
  struct Case {
    double shotDelay;
  };
  // A delay of exactly 0 bombs, as negative ones do. The bombing update does not also subtract the
  // elapsed time, so the next update leaves 20 − 0.25 = 19.75.
  for (const auto& c : {Case{0}, Case{-0.7}, Case{-95}}) {
    auto tank = makeTank();
    tank->shotDelay = c.shotDelay;
    // The handler takes the first draw itself, so the tank's delay can only come from the second.
    testing_support::ScriptedRandom random({0.1, 0.5});
    int bombs = 0;
    tank->shot = [&] {
      ++bombs;
      EXPECT_EQ(random.count(), 0u);
      vyx::Random::uniform();
    };
    tank->update(0.25);
    EXPECT_EQ(bombs, 1) << c.shotDelay;
    EXPECT_EQ(random.count(), 2u);
    EXPECT_DOUBLE_EQ(tank->shotDelay, 0.5 * 30 + 5) << c.shotDelay;  // set, not added
    tank->update(0.25);
    EXPECT_EQ(bombs, 1) << c.shotDelay;
    EXPECT_DOUBLE_EQ(tank->shotDelay, 19.75) << c.shotDelay;
  }
}

TEST(DeriRode, ALongUpdateGivesOneBombAndNoCatchUp) {
  auto tank = makeTank();
  testing_support::ScriptedRandom random({0.999});
  int bombs = 0;
  tank->shot = [&] { ++bombs; };
  // A 100-second update only subtracts: the delay passes 0 without a bomb, and exactly one bomb
  // comes on the next update.
  tank->update(100);
  EXPECT_EQ(bombs, 0);
  EXPECT_DOUBLE_EQ(tank->shotDelay, -95);
  tank->update(100);
  EXPECT_EQ(bombs, 1);
  EXPECT_DOUBLE_EQ(tank->shotDelay, 0.999 * 30 + 5);
  EXPECT_GE(tank->shotDelay, 5);
  EXPECT_LT(tank->shotDelay, 35);
}

TEST(DeriRode, TheFirstBombFallsOneUpdateAfterFiveSeconds) {
  auto tank = makeTank();
  testing_support::ScriptedRandom random;
  std::vector<int> bombs;
  int current = 0;
  tank->shot = [&] { bombs.push_back(current); };
  for (current = 1; current <= 330; ++current) tank->update(1.0 / 64);
  // 320 updates run the countdown to 0; the 321st bombs and draws 0, giving a delay of 5 s again.
  EXPECT_EQ(bombs, std::vector<int>{321});
  EXPECT_DOUBLE_EQ(tank->shotDelay, 5 - 9.0 / 64);

  auto silent = makeTank();  // never given a handler
  for (int i = 0; i < 330; ++i) silent->update(1.0 / 64);
  // The silent tank still draws its next delay although it has no handler: one draw per tank, two
  // in all.
  EXPECT_EQ(random.count(), 2u);
}

TEST(DeriRode, BeatenItChangesNothingAtAllAndNeverWritesY) {
  for (int32_t health : {0, -1, -15000}) {
    auto tank = makeTank();
    tank->update(1.0);
    tank->x = 33.5;
    tank->y = -7.25;
    tank->shotDelay = 0;
    const double phase = tank->phase;
    tank->health = health;
    testing_support::ScriptedRandom random;
    int bombs = 0;
    tank->shot = [&] { ++bombs; };
    for (int i = 0; i < 10; ++i) tank->update(0.5);
    EXPECT_EQ(tank->x, 33.5) << health;
    EXPECT_EQ(tank->y, -7.25) << health;
    EXPECT_EQ(tank->phase, phase) << health;
    EXPECT_EQ(tank->shotDelay, 0) << health;
    EXPECT_EQ(tank->health, health) << health;
    EXPECT_EQ(bombs, 0) << health;
    EXPECT_EQ(random.count(), 0u) << health;

    // Raised again, it resumes where it stood.
    tank->health = 1;
    // Its delay was left at 0, so the first update after its health is raised bombs at once.
    tank->update(0.5);
    EXPECT_EQ(bombs, 1) << health;
    EXPECT_DOUBLE_EQ(tank->phase, phase + pi / 16) << health;
    EXPECT_EQ(tank->y, -7.25) << health;
  }
}
