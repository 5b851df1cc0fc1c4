// Combat: shots, unit fire, bombs, rockets, lasers, hits on the boss, coins and sparks.
#include <gtest/gtest.h>

#include <set>

#include "BlueUnit.h"
#include "GameTestSupport.h"
#include "RedUnit.h"
#include "YellowUnit.h"

using testing_support::GameTest;

namespace {

// Frames until the boss's first bomb would fall are far more than any test here runs, but the
// tank's sway needs one update before its hit area is where these tests expect it (x 25).
class CombatTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    frames(1);
    // One frame lets the tank's sway place it, and clearing the log afterwards keeps that frame's
    // sounds out of each test's sound list.
    framework::media::Sound::clearPlayLog();
  }
  // The health bar's canvas, 152 × 1 at (4, 17): where its colour 8 starts on screen, and its width.
  std::pair<int32_t, int32_t> healthBar() const {
    // Every lit pixel must be colour 8. The start is the screen x of the first lit pixel, 4 plus
    // its index, or -1 when the bar is empty.
    const auto& pixels = *game->tankHealth->buffer;
    int32_t start = -1, width = 0;
    for (size_t i = 0; i < pixels.size(); ++i) {
      if (pixels[i] == 0) continue;
      EXPECT_EQ(pixels[i], 8);
      if (start < 0) start = 4 + static_cast<int32_t>(i);
      ++width;
    }
    return {start, width};
  }
};

TEST_F(CombatTest, TheHealthBarShrinksFromBothEndsWithTheHealth) {
  struct Case {
    int32_t damage;  // from full health
    int32_t health;
    int32_t start;
    int32_t width;
  };
  // The bar is about 152 × health / 15000 pixels wide and centred: 7500 gives 76 pixels starting
  // at 4 + (152 − 76) / 2 = 42, and a single point still shows 1 pixel at 79. Damage past the
  // health stops at 0, and the game is finished exactly when the health is 0.
  for (const Case& c : {Case{1, 14999, 4, 152}, Case{7500, 7500, 42, 76}, Case{11250, 3750, 61, 38},
                        Case{14999, 1, 79, 1}, Case{15000, 0, -1, 0}, Case{20000, 0, -1, 0}}) {
    SCOPED_TRACE(c.damage);
    game = newGame();
    game->hitTank(80, 100, c.damage, 0);
    EXPECT_EQ(game->tank->health, c.health);
    EXPECT_EQ(game->gameFinished, c.health == 0);
    EXPECT_EQ(healthBar(), std::make_pair(c.start, c.width));
  }
}

TEST_F(CombatTest, AHitThrowsSparksPlaysTheHitAndReleasesItsCoins) {
  // A shot fired up into the boss whose hit takes 10 health and releases 5 coins. The loop gives
  // it at most 10 frames to hit and be removed.
  game->spawnProjectile(80, 40, -1, 150, 2, 10, 5);
  for (int i = 0; i < 10 && !game->projectiles.empty(); ++i) frames(1);
  ASSERT_TRUE(game->projectiles.empty());
  EXPECT_EQ(game->tank->health, 14990);
  EXPECT_EQ(game->coins->children.size(), 5u);
  EXPECT_EQ(testing_support::soundIds(), std::vector<std::string>{testing_support::HIT});
  EXPECT_EQ(game->score, 0);

  // Over the next two seconds the coins are paid into the score, each with its coin sound, and the
  // score text shows the total.
  seconds(2);
  EXPECT_TRUE(game->coins->children.empty());
  EXPECT_EQ(game->score, 5);
  EXPECT_EQ(game->totalScore, 5);
  EXPECT_EQ(testing_support::soundIds(),
            (std::vector<std::string>{testing_support::HIT, testing_support::COIN, testing_support::COIN,
                                      testing_support::COIN, testing_support::COIN, testing_support::COIN}));
  EXPECT_EQ(testing_support::rowText(*game->scoreText, 0), u"Sx5");
}

TEST_F(CombatTest, AnOverkillStopsAtZeroWinsOnceAndStillPaysItsCoins) {
  game->tank->health = 40;
  // Health 40 with 100 damage stops at 0, and the last argument, 10, is the number of coins
  // released.
  game->hitTank(80, 20, 100, 10);
  EXPECT_EQ(game->tank->health, 0);
  EXPECT_TRUE(game->gameFinished);
  EXPECT_EQ(game->coins->children.size(), 10u);

  // Two shots in the frame the boss falls: one victory.
  game = newGame();
  frames(1);
  game->tank->health = 1;
  // Both shots sit just under a boss with 1 health and are consumed in the same frame.
  game->spawnProjectile(80, 29, -1, 1);
  game->spawnProjectile(82, 29, -1, 1);
  frames(1);
  EXPECT_TRUE(game->projectiles.empty());
  EXPECT_TRUE(game->gameFinished);
  // Clearing the log leaves only the sounds played after the win to be counted over seven seconds.
  framework::media::Sound::clearPlayLog();
  seconds(7);
  const auto sounds = testing_support::soundIds();
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), testing_support::EXPLOSION), 20);
}

TEST_F(CombatTest, UnitsFireThroughTheScene) {
  struct Case {
    const char* kind;
    size_t projectiles;
    size_t lasers;
    int32_t type;
    double speed;
    int32_t damage;
    int32_t cost;
  };
  game->spawnUnit(std::make_shared<BlueUnit>(game->iconsSprite));  // at (80, 72)
  auto unit = game->allUnits[0];
  // A fractional x shows how each weapon places its shot: the projectile drops the fraction and
  // starts at 84, while the laser keeps it at 84.7 − 8.
  unit->x = 80.7;
  for (const Case& c :
       {Case{"bullet", 1, 0, 1, 200, 1, 1}, Case{"big_bullet", 1, 0, 2, 150, 10, 5}, Case{"laser", 0, 1, 0, 0, 0, 0},
        Case{"rocket", 0, 0, 0, 0, 0, 0}, Case{"", 0, 0, 0, 0, 0, 0}}) {
    SCOPED_TRACE(c.kind);
    game->projectiles.clear();
    game->lasers.clear();
    // The kinds "rocket" and "" add neither a projectile nor a laser here.
    unit->shotCb(c.kind);
    ASSERT_EQ(game->projectiles.size(), c.projectiles);
    ASSERT_EQ(game->lasers.size(), c.lasers);
    if (c.projectiles) {
      auto p = game->projectiles[0];
      EXPECT_EQ(p->x, 84);
      EXPECT_EQ(p->y, 72);
      EXPECT_EQ(p->type, c.type);
      EXPECT_EQ(p->speed, c.speed);
      EXPECT_EQ(p->damage, c.damage);
      EXPECT_EQ(p->cost, c.cost);
    }
    if (c.lasers) {
      auto l = game->lasers[0];
      EXPECT_EQ(l->obj->sprite, engine->rom->sprites.get("laser"));
      EXPECT_EQ(l->obj->x, 84.7 - 8);
      EXPECT_EQ(l->obj->y, 0);
      // The beam runs from the top of the screen down to the unit's y of 72, lasts 0.5 s and
      // spreads its 3 coins at 0.5 / 3 s apart.
      EXPECT_EQ(l->obj->height, 72);
      EXPECT_TRUE(l->obj->playing);
      EXPECT_EQ(l->time, 0.5);
      EXPECT_EQ(l->damage, 10);
      EXPECT_EQ(l->cost, 3);
      EXPECT_DOUBLE_EQ(l->totalCoinTime, 0.5 / 3);
    }
  }
}

TEST_F(CombatTest, UnitsOnTheirOwnTimersFireIntoTheScene) {
  game->spawnUnit(std::make_shared<BlueUnit>(game->iconsSprite));
  game->spawnUnit(std::make_shared<RedUnit>(game->iconsSprite));
  game->spawnUnit(std::make_shared<YellowUnit>(game->iconsSprite));
  std::set<int32_t> shotTypes;
  size_t beams = 0;
  // Three seconds at 64 frames per second let each unit's own timer fire. Between them the units
  // produce shot types 1 and 2 and at most one beam in any sampled frame.
  for (int i = 0; i < 64 * 3; ++i) {
    frames(1);
    for (const auto& p : game->projectiles) shotTypes.insert(p->type);
    beams = std::max(beams, game->lasers.size());
  }
  EXPECT_EQ(shotTypes, (std::set<int32_t>{1, 2}));
  EXPECT_EQ(beams, 1u);
}

TEST_F(CombatTest, OneBombDestroysEveryUnitItTouchesAndKeepsFalling) {
  game->spawnUnit(std::make_shared<BlueUnit>(game->iconsSprite));  // line 0, col 10: (80, 72)
  game->spawnUnit(std::make_shared<BlueUnit>(game->iconsSprite));  // line 2, col 10: (80, 88)
  game->spawnUnit(std::make_shared<BlueUnit>(game->iconsSprite));  // line 1, col 9: (72, 80)
  game->spawnTankProjectile();
  auto bomb = game->tankProjectiles[0];
  // A new bomb starts at the tank's middle, 56 pixels into its 112-pixel width, at y 40.
  EXPECT_EQ(bomb->x, game->tank->x + 56);
  EXPECT_EQ(bomb->y, 40);
  // Placed at (76, 74), the bomb overlaps the units at (80, 72) and (72, 80) but not the one at
  // (80, 88).
  bomb->x = 76;
  bomb->y = 74;
  frames(1);
  EXPECT_EQ(game->allUnits.size(), 1u);
  EXPECT_EQ(game->units->children.size(), 1u);
  EXPECT_EQ(game->allUnits[0]->line, 2);
  EXPECT_EQ(game->unitSlots[0][10], UnitSlot::EMPTY);
  EXPECT_EQ(game->unitSlots[1][9], UnitSlot::EMPTY);
  EXPECT_EQ(game->unitSlots[2][10], UnitSlot::OCCUPIED);
  EXPECT_EQ(testing_support::soundIds(),
            (std::vector<std::string>{testing_support::EXPLOSION, testing_support::EXPLOSION}));
  EXPECT_EQ(game->tankProjectiles.size(), 1u);
  // The bomb survives its hits and keeps falling at 10 pixels per second.
  EXPECT_DOUBLE_EQ(bomb->y, 74 + 10 * DT);
  // 20 sparks and one trail
  EXPECT_EQ(game->particles.size(), 21u);

  // The freed place nearest the centre is taken next.
  game->spawnUnit(std::make_shared<BlueUnit>(game->iconsSprite));
  EXPECT_EQ(game->allUnits[1]->line, 0);
  EXPECT_EQ(game->allUnits[1]->col, 10);
}

TEST_F(CombatTest, BombsLeaveAtTheBottomWithoutBeingTested) {
  struct Case {
    double y;
    bool kept;
  };
  // A bomb at y 144 or more is dropped before any hit test, so the two units under x 80 survive.
  // At 143.9 it stays and destroys them.
  for (const Case& c : {Case{143.9, true}, Case{144, false}, Case{150, false}}) {
    SCOPED_TRACE(c.y);
    game = newGame();
    frames(1);
    for (int i = 0; i < 40; ++i) game->spawnUnit(std::make_shared<BlueUnit>(game->iconsSprite));
    // All 40 units are moved to y 140, within reach of a bomb near the bottom edge.
    for (const auto& u : game->allUnits) u->y = 140;
    game->spawnTankProjectile();
    auto bomb = game->tankProjectiles[0];
    bomb->x = 80;
    bomb->y = c.y;
    frames(1);
    EXPECT_EQ(game->tankProjectiles.size(), c.kept ? 1u : 0u);
    EXPECT_EQ(game->projectileSprites->children.contains(bomb), c.kept);
    EXPECT_EQ(game->allUnits.size(), c.kept ? 38u : 40u);  // two units stand under x 80
  }
}

TEST_F(CombatTest, RocketsHitTheBossAndClearBombsInTheirWay) {
  // A rocket fired just under the boss hits it in its first frame, for 100 damage and 10 coins.
  game->spawnRocket(80, 20, "rocket");
  EXPECT_EQ(testing_support::soundIds(), std::vector<std::string>{testing_support::ROCKET});
  auto first = game->rockets[0];
  frames(1);
  EXPECT_TRUE(game->rockets.empty());
  EXPECT_TRUE(first->obj->toRemove);
  EXPECT_EQ(game->tank->health, 14900);
  EXPECT_EQ(game->coins->children.size(), 10u);
  frames(1);
  // The hit rocket leaves the rocket list at once, but its sprite is only flagged and leaves the
  // display list on the next frame.
  EXPECT_FALSE(game->projectileSprites->children.contains(first->obj));

  // A drone low on the screen meets two of the three bombs placed around it. It destroys them and
  // keeps flying, and the boss is not hit.
  game->spawnRocket(80, 110, "drone", 1.5, 250, 15);
  game->spawnTankProjectile();
  game->spawnTankProjectile();
  game->spawnTankProjectile();
  game->tankProjectiles[0]->x = 78;
  game->tankProjectiles[0]->y = 108;
  game->tankProjectiles[1]->x = 80;
  game->tankProjectiles[1]->y = 115;
  game->tankProjectiles[2]->x = 20;
  game->tankProjectiles[2]->y = 108;
  const auto stray = game->tankProjectiles[2];
  game->particles.clear();
  frames(1);
  EXPECT_EQ(game->rockets.size(), 1u);
  ASSERT_EQ(game->tankProjectiles.size(), 1u);
  EXPECT_EQ(game->tankProjectiles[0], stray);
  EXPECT_EQ(game->tank->health, 14900);
  // Three bomb trails (the bombs move before the rockets), two explosions and the rocket's trail.
  EXPECT_EQ(game->particles.size(), 24u);
}

TEST_F(CombatTest, LasersDamageTheBossInTicks) {
  struct Case {
    double x;
    double y;
    double time;
    int32_t big;
    int32_t damage;
    int32_t cost;
    double dt;
    int32_t ticks;
    int32_t perTick;
  };
  // Each case deals ticks × perTick of damage. perTick is damage / cost rounded up, so 10 / 3
  // gives 4, and each tick plays one hit sound.
  const Case cases[] = {
      {80, 111, 1.5, 1, 500, 20, 1.0 / 60, 17, 25},  // the big laser
      {84, 72, 0.5, 0, 10, 3, 1.0 / 60, 3, 4},       // a unit's laser
      {8, 72, 0.5, 0, 10, 3, 1.0 / 60, 0, 4},        // beside the boss
      {80, 111, 1.0, 0, 50, 0, 1.0 / 64, 1, 50},     // no coins: one tick over the beam's life
      {80, 111, 1.0, 0, 0, 4, 1.0 / 64, 4, 1},       // at least 1 per tick, 17 frames apart
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << " " << c.damage << "/" << c.cost);
    game = newGame();
    frames(1);
    framework::media::Sound::clearPlayLog();
    game->spawnLaser(c.x, c.y, c.time, c.big, c.damage, c.cost);
    auto beam = game->lasers[0]->obj;
    EXPECT_EQ(beam->sprite, engine->rom->sprites.get(c.big ? "big_laser" : "laser"));
    int n = 0;
    while (!game->lasers.empty() && n++ < 1000) frames(1, c.dt);
    EXPECT_EQ(game->tank->health, 15000 - c.ticks * c.perTick);
    const auto sounds = testing_support::soundIds();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), testing_support::HIT), c.ticks);
    EXPECT_FALSE(game->projectileSprites->children.contains(beam));
  }
}

TEST_F(CombatTest, SparksAreDrawnUntilTheyDie) {
  game->smallExplosion(50, 60);
  ASSERT_EQ(game->particles.size(), 10u);
  // With every draw 0.5: 65 pixels per second, 0.35 s; the first spark falls straight down.
  EXPECT_EQ(game->particles[0].sx, 0);
  EXPECT_EQ(game->particles[0].sy, 65);
  EXPECT_DOUBLE_EQ(game->particles[0].lifeTime, 0.35);
  EXPECT_NEAR(game->particles[5].sy, -65, 1e-9);
  frames(1);
  render();
  // At 65 pixels per second, one 1/64 s frame moves the first spark about one pixel down, where it
  // is drawn in colour 10.
  EXPECT_EQ(pixel(50, 61), 10);
  frames(22);  // 23 frames: the life is 0.35 - 23/64 < 0, yet the spark is still drawn
  ASSERT_EQ(game->particles.size(), 10u);
  EXPECT_LE(game->particles[0].lifeTime, 0);
  frames(1);
  // A spark whose life has run out is removed only on the frame after it was last drawn.
  EXPECT_TRUE(game->particles.empty());
}

TEST_F(CombatTest, AShotLeavingTheTopIsDroppedTheFrameAfter) {
  game->spawnProjectile(5, 1, -1, 128);  // beside the boss, 2 pixels a frame
  frames(1);
  ASSERT_EQ(game->projectiles.size(), 1u);
  // The shot is flagged during the frame but stays listed, so the render in between still sees it;
  // the next frame drops it.
  EXPECT_TRUE(game->projectiles[0]->remove);
  render();
  frames(1);
  EXPECT_TRUE(game->projectiles.empty());
}

TEST_F(CombatTest, AfterTheWinOnlySparksMove) {
  game->spawnProjectile(5, 100, -1, 64);
  game->spawnTankProjectile();
  game->spawnRocket(8, 110, "rocket");
  game->spawnLaser(8, 72);
  game->smallExplosion(50, 60);
  game->winGame();
  // After winGame, frames move only the sparks: shots, bombs, rockets, the laser's remaining 0.5 s
  // and the total play time all hold still.
  const double shotY = game->projectiles[0]->y;
  const double bombY = game->tankProjectiles[0]->y;
  const double rocketY = game->rockets[0]->obj->y;
  const double sparkY = game->particles[0].y;
  const double played = game->totalTime;
  frames(10);
  EXPECT_EQ(game->projectiles[0]->y, shotY);
  EXPECT_EQ(game->tankProjectiles[0]->y, bombY);
  EXPECT_EQ(game->rockets[0]->obj->y, rocketY);
  EXPECT_EQ(game->lasers[0]->time, 0.5);
  EXPECT_GT(game->particles[0].y, sparkY);
  EXPECT_EQ(game->totalTime, played);
}

}  // namespace
