/*
 * Tests Rocket and Coin against worked numbers. Rocket centres its object on a point and raises it
 * along an ease-in cubic over its flight time, then flags it. Coin takes four draws from the
 * scripted random source, for its burst time, flight time, angle and distance. It bursts out
 * easing out, flies to the score corner easing in, then calls its pick-up callback and flags
 * itself. Each ScriptedRandom feeds the draws of the coins made while it lives.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "Coin.h"
#include "Rocket.h"
#include "game/TestRom.h"
#include "support/ScriptedRandom.h"
#include "vyx/FrameBuffer.h"
#include "vyx/Object.h"

using std::numbers::pi;

namespace {

std::shared_ptr<vyx::Object> objectOfWidth(int32_t width) {
  auto obj = std::make_shared<vyx::Object>();
  obj->width = width;
  return obj;
}

// The game's coin picture: the first glyph of the score font, 8 × 8.
std::shared_ptr<vyx::Sprite> coinSprite() {
  // The test ROM's score font gives an 8 × 8 sprite, so the coin's half size is 4.
  return vyx::Sprite::fromTiles(*testing_support::make()->tilesets.get("score_font"), {{{0}}});
}

}  // namespace

TEST(Rocket, CentresItsObjectAndRisesAlongAnEaseInCubic) {
  auto obj = objectOfWidth(8);
  obj->x = 3;
  Rocket rocket(obj, 80, 111);
  // Worked: 80 − 8 / 2 = 76, replacing the earlier x of 3.
  EXPECT_EQ(obj->x, 76);
  EXPECT_EQ(obj->y, 111);
  EXPECT_EQ(rocket.origY, 111);
  EXPECT_EQ(rocket.time, 1.0);
  EXPECT_EQ(rocket.totalTime, 1.0);
  EXPECT_EQ(rocket.damage, 100);
  EXPECT_EQ(rocket.cost, 10);

  // y = origY × (1 − p³), where p is the flight done before the update. At p = 0 it stays at 111;
  // at p = 0.5, 111 × 0.875 = 97.125.
  rocket.update(0.5);
  EXPECT_EQ(obj->y, 111);
  rocket.update(0.5);
  EXPECT_DOUBLE_EQ(obj->y, 97.125);
  EXPECT_FALSE(obj->toRemove);
  // Once the flight time is used up, the update only flags the object and leaves it where it was.
  rocket.update(0.5);
  EXPECT_TRUE(obj->toRemove);
  EXPECT_DOUBLE_EQ(obj->y, 97.125);
  EXPECT_EQ(obj->x, 76);
}

TEST(Rocket, HeightFollowsTheFlightDoneBeforeEachUpdate) {
  auto rom = testing_support::make();
  auto obj = std::make_shared<vyx::Object>(rom->sprites.get("rockets"));
  Rocket drone(obj, 50, 120, 1.5, 250, 15);
  // The rockets sprite is 16 wide here, since 50 − 8 = 42.
  EXPECT_EQ(obj->x, 42);
  EXPECT_EQ(drone.damage, 250);
  EXPECT_EQ(drone.cost, 15);
  std::vector<double> heights;
  while (!obj->toRemove) {
    drone.update(0.375);
    heights.push_back(obj->y);
  }
  // p = 0, 1/4, 1/2, 3/4; the fifth update only flags the object.
  const std::vector<double> expected = {120, 120 * (1 - 1.0 / 64), 120 * (1 - 1.0 / 8), 120 * (1 - 27.0 / 64),
                                        120 * (1 - 27.0 / 64)};
  ASSERT_EQ(heights.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_DOUBLE_EQ(heights[i], expected[i]) << i;
  EXPECT_EQ(obj->x, 42);
}

TEST(Rocket, WithoutFlightTimeItIsFlaggedByItsFirstUpdateWithoutMoving) {
  // A zero or negative flight time is already used up, so the first update flags the object
  // without moving it.
  for (double time : {0.0, -1.0}) {
    auto obj = objectOfWidth(16);
    Rocket rocket(obj, 40, 100, time);
    rocket.update(0.1);
    EXPECT_TRUE(obj->toRemove) << time;
    EXPECT_EQ(obj->y, 100) << time;
  }
}

TEST(Coin, DrawsFourNumbersInOrderForItsTimesAndItsBurst) {
  testing_support::ScriptedRandom random({0.5, 0.2, 0.75, 0.4, 0.9});
  Coin coin(coinSprite(), 60, 30, [] {});
  // Four of the five draws are used. Worked: burst 0.1 + 0.3r gives 0.25 from 0.5; flight 0.5 +
  // 0.5r gives 0.6 from 0.2.
  EXPECT_EQ(random.count(), 4u);
  EXPECT_DOUBLE_EQ(coin.totalDropTime, 0.25);
  EXPECT_DOUBLE_EQ(coin.totalCollectTime, 0.6);
  // a = 0.75 π − π/2 = π/4, d = 0.4 × 15 + 5 = 11; the sprite is 8 × 8.
  EXPECT_DOUBLE_EQ(coin.dropX, std::sin(pi / 4) * 11 + 60 - 4);
  EXPECT_DOUBLE_EQ(coin.dropY, std::cos(pi / 4) * 11 + 30 - 4);
  EXPECT_EQ(coin.fromX, 60);
  EXPECT_EQ(coin.fromY, 30);
  EXPECT_EQ(coin.x, 60);
  EXPECT_EQ(coin.y, 30);
  EXPECT_EQ(coin.dropTime, 0);
  EXPECT_EQ(coin.collectTime, 0);
  EXPECT_FALSE(coin.wrap);

  // The extremes of the ranges: no burst angle points upwards.
  testing_support::ScriptedRandom low({0, 0, 0, 0});
  Coin left(coinSprite(), 60, 30, [] {});
  // With every draw 0: 0.1 s burst, 0.5 s flight, angle −π/2 and distance 5, so the drop point
  // lies 5 to the left.
  EXPECT_DOUBLE_EQ(left.totalDropTime, 0.1);
  EXPECT_DOUBLE_EQ(left.totalCollectTime, 0.5);
  EXPECT_DOUBLE_EQ(left.dropX, 60 - 5 - 4);
  EXPECT_NEAR(left.dropY, 30 - 4, 1e-12);
}

TEST(Coin, BurstsEasingOutThenFliesEasingInToTheScore) {
  // Worked: angle 0.5π − π/2 = 0 points straight down, and distance (1/3) × 15 + 5 = 10. So the
  // drop point is (60 − 4, 30 + 10 − 4) = (56, 36), and the flight ends at (80, 4).
  testing_support::ScriptedRandom random({0.5, 0.2, 0.5, 1.0 / 3});  // burst 0.25 s, flight 0.6 s, straight down 10
  bool picked = false;
  Coin coin(coinSprite(), 60, 30, [&] { picked = true; });
  EXPECT_DOUBLE_EQ(coin.dropX, 56);
  EXPECT_DOUBLE_EQ(coin.dropY, 36);

  // Burst at dt = 0.0625: the position of each update comes from dropTime before it.
  struct Step {
    double dt;
    double x, y;
  };
  auto burst = [](double t) { return 1 - std::pow(1 - t / 0.25, 3); };
  auto flight = [](double t) { return std::pow(t / 0.6, 4); };
  std::vector<Step> steps;
  // Burst: x = fromX + (dropX − fromX) × (1 − (1 − t / 0.25)³), with t the dropTime before the
  // update. The fifth update uses t = 0.25 and lands exactly on the drop point.
  for (int i = 0; i <= 4; ++i) steps.push_back({0.0625, 60 - 4 * burst(0.0625 * i), 30 + 6 * burst(0.0625 * i)});
  // dropTime is now 0.3125: the flight starts at k = 0, exactly at the drop point.
  for (int i = 0; i <= 4; ++i) {
    // Flight: x = dropX + (80 − dropX) × k⁴, with k = collectTime / 0.6 before the update; the
    // fifth update uses k = 1.
    steps.push_back({0.15, 56 + (80 - 56) * flight(0.15 * i), 36 + (4 - 36) * flight(0.15 * i)});
  }
  for (size_t i = 0; i < steps.size(); ++i) {
    coin.update(steps[i].dt);
    EXPECT_NEAR(coin.x, steps[i].x, 1e-9) << "update " << i + 1;
    EXPECT_NEAR(coin.y, steps[i].y, 1e-9) << "update " << i + 1;
    EXPECT_FALSE(picked) << "update " << i + 1;
  }
  EXPECT_DOUBLE_EQ(coin.dropTime, 0.3125);
  EXPECT_NEAR(coin.collectTime, 0.75, 1e-12);
  // Past the flight time: arrives without moving.
  const double x = coin.x, y = coin.y;
  // collectTime 0.75 is past 0.6, so this update calls the callback and flags the coin.
  coin.update(0.15);
  EXPECT_TRUE(picked);
  EXPECT_TRUE(coin.toRemove);
  EXPECT_EQ(coin.x, x);
  EXPECT_EQ(coin.y, y);
}

TEST(Coin, TheBurstEndsAfterItsTimeAndThePickUpNeedsMoreThanTheFlightTime) {
  testing_support::ScriptedRandom random({0.5, 0.2, 0.5, 0});
  int picks = 0;
  Coin coin(coinSprite(), 20, 20, [&] { ++picks; });
  // dropTime equal to totalDropTime: still the burst, with e = 1.
  coin.dropTime = coin.totalDropTime;
  coin.update(0.01);
  EXPECT_DOUBLE_EQ(coin.x, coin.dropX);
  EXPECT_DOUBLE_EQ(coin.y, coin.dropY);
  EXPECT_DOUBLE_EQ(coin.dropTime, 0.26);
  EXPECT_EQ(coin.collectTime, 0);
  // collectTime equal to totalCollectTime: still flying, with k = 1.
  coin.collectTime = coin.totalCollectTime;
  coin.update(0.01);
  EXPECT_EQ(picks, 0);
  EXPECT_DOUBLE_EQ(coin.x, 80);
  EXPECT_DOUBLE_EQ(coin.y, 4);
  EXPECT_FALSE(coin.toRemove);
  // Only a collectTime strictly above the flight time calls the callback.
  coin.update(0.01);
  EXPECT_EQ(picks, 1);
  // Updated directly it does not remember having arrived.
  coin.update(0.01);
  coin.update(0.01);
  EXPECT_EQ(picks, 3);
}

TEST(Coin, UnderItsParentItIsPickedUpOnceAndDropped) {
  testing_support::ScriptedRandom random({0.3, 0.8, 0.1, 0.6, 0.7, 0.2, 0.9, 0.4});
  auto coins = std::make_shared<vyx::Object>();
  coins->wrap = false;
  int picks = 0;
  auto first = std::make_shared<Coin>(coinSprite(), 80, 40, [&] { ++picks; });
  auto second = std::make_shared<Coin>(coinSprite(), 30, 60, [&] { ++picks; });
  coins->add(first);
  coins->add(second);
  std::weak_ptr<Coin> watch = first;
  first.reset();
  second.reset();
  int updates = 0;
  // The parent holds the only references to the coins, bounded to 1000 updates in case a coin
  // never leaves.
  while (!coins->children.empty() && updates < 1000) {
    coins->update(1.0 / 64);
    ++updates;
  }
  EXPECT_EQ(picks, 2);
  EXPECT_TRUE(coins->children.empty());
  // Each coin is dropped from the children once it is picked up, which destroys it, so later
  // updates cannot call its callback again.
  EXPECT_TRUE(watch.expired());
  // About 0.6 to 1.4 seconds plus a few updates.
  EXPECT_GT(updates, 38);
  EXPECT_LT(updates, 100);
  for (int i = 0; i < 10; ++i) coins->update(1.0 / 64);
  EXPECT_EQ(picks, 2);
}

TEST(Coin, AnEmptyPickUpCallbackIsNotCalled) {
  testing_support::ScriptedRandom random;
  // The null callback is skipped at pick-up, and the coin is still flagged.
  Coin coin(coinSprite(), 10, 10, nullptr);
  for (int i = 0; i < 200; ++i) coin.update(1.0 / 64);
  EXPECT_TRUE(coin.toRemove);
}

TEST(Coin, AtTheLeftEdgeItIsClippedNotWrapped) {
  testing_support::ScriptedRandom random({0, 0, 0, 1.0 / 3});  // bursts 10 pixels to the left
  auto engine = testing_support::makeEngineWithTestRom();
  Coin coin(coinSprite(), 0, 50, [] {});
  // Worked: all-zero draws give angle −π/2 and distance 10, so dropX = 0 − 10 − 4 = −14.
  EXPECT_DOUBLE_EQ(coin.dropX, -14);
  for (int i = 0; i < 10; ++i) coin.update(0.02);
  // Ten updates of 0.02 s finish the 0.1 s burst, and the eased flight has barely left −14.
  EXPECT_NEAR(coin.x, -14, 0.05);
  auto& fb = *engine->frameBuffer;
  fb.fill(1);
  coin.render(fb);
  int glyphPixels = 0;
  for (uint8_t v : *fb.indexBuffer) glyphPixels += v == testing_support::GLYPH_COLOR;
  // At −14 the whole 8-pixel sprite is left of column 0, so nothing is drawn.
  EXPECT_EQ(glyphPixels, 0);

  coin.x = -4;  // half of the coin on screen
  coin.render(fb);
  for (uint8_t v : *fb.indexBuffer) glyphPixels += v == testing_support::GLYPH_COLOR;
  // At −4, columns 0 to 3 of all 8 rows show, 4 × 8 pixels; the count carries over from the first
  // render, which added 0.
  EXPECT_EQ(glyphPixels, 4 * 8);
  // Nothing wraps to the right edge, column 159.
  for (int row = 0; row < 144; ++row)
    EXPECT_NE((*fb.indexBuffer)[static_cast<size_t>(row * 160 + 159)], testing_support::GLYPH_COLOR);
}
