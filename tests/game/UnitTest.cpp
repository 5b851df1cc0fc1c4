#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BlueUnit.h"
#include "GreenUnit.h"
#include "RedUnit.h"
#include "YellowUnit.h"
#include "game/TestRom.h"
#include "vyx/Sprite.h"

namespace {

// The eight purchase icons, one frame each, as the game gives them to its units.
std::shared_ptr<vyx::Sprite> iconsSprite() {
  auto rom = testing_support::make();
  std::vector<vyx::Sprite::FrameDescription> frames;
  for (int32_t i = 0; i < testing_support::ICON_COUNT; ++i) frames.push_back({{i}});
  return vyx::Sprite::fromTiles(*rom->tilesets.get("tiles"), frames);
}

struct Kind {
  const char* name;
  std::function<std::shared_ptr<Unit>(std::shared_ptr<vyx::Sprite>)> make;
  int32_t frame;
  std::string shot;
};

const std::vector<Kind>& kinds() {
  static const std::vector<Kind> list = {
      {"blue", [](auto s) { return std::make_shared<BlueUnit>(s); }, 0, "bullet"},
      {"green", [](auto s) { return std::make_shared<GreenUnit>(s); }, 1, "bullet"},
      {"yellow", [](auto s) { return std::make_shared<YellowUnit>(s); }, 2, "laser"},
      {"red", [](auto s) { return std::make_shared<RedUnit>(s); }, 3, "big_bullet"},
  };
  return list;
}

const Kind& kind(const std::string& name) {
  for (const auto& k : kinds()) {
    if (name == k.name) return k;
  }
  throw std::runtime_error("no unit kind " + name);
}

// Updates the unit count times at dt and gives the 1-based numbers of the updates that fired.
std::vector<int> firingUpdates(Unit& unit, double dt, int count, std::vector<std::string>* shots = nullptr) {
  std::vector<int> fired;
  int current = 0;
  unit.shotCb = [&](const std::string& shot) {
    fired.push_back(current);
    if (shots) shots->push_back(shot);
  };
  for (current = 1; current <= count; ++current) unit.update(dt);
  return fired;
}

std::vector<int> series(int first, int step, int n) {
  std::vector<int> out;
  for (int i = 0; i < n; ++i) out.push_back(first + step * i);
  return out;
}

std::vector<int> concat(std::vector<int> a, const std::vector<int>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// A kind that reports the state it is destroyed in. Made with new, so that its storage goes with
// its last owner and a write to a destroyed unit is a write to freed memory.
template <class K>
struct Watched : K {
  using K::K;
  ~Watched() override {
    if (died) died(*this);
  }
  std::function<void(const K&)> died;
};

// A unit primed to fire in its next update, and the timer its recharge writes after the shot.
struct Recharge {
  const char* kind;
  std::function<void(Unit&)> prime;
  std::function<double(const Unit&)> timer;
  // Changes the period that the recharge reads, to the value given.
  std::function<void(Unit&, double)> setPeriod;
  double period;
};

template <class K>
const K& as(const Unit& u) {
  return static_cast<const K&>(u);
}
template <class K>
K& as(Unit& u) {
  return static_cast<K&>(u);
}

const std::vector<Recharge>& recharges() {
  static const std::vector<Recharge> list = {
      {"blue", [](Unit& u) { as<BlueUnit>(u).shotTime = 0; }, [](const Unit& u) { return as<BlueUnit>(u).shotTime; },
       [](Unit& u, double v) { as<BlueUnit>(u).shotDelay = v; }, 1.0},
      {"yellow", [](Unit& u) { as<YellowUnit>(u).laserTime = 0; },
       [](const Unit& u) { return as<YellowUnit>(u).laserTime; }, [](Unit&, double v) { YellowUnit::laserDelay = v; },
       2.0},
      {"green",
       [](Unit& u) {
         as<GreenUnit>(u).shotTime = 0;
         as<GreenUnit>(u).bulletTime = 0;
       },
       [](const Unit& u) { return as<GreenUnit>(u).bulletTime; },
       [](Unit& u, double v) { as<GreenUnit>(u).bulletDelay = v; }, 0.15},
      {"red",
       [](Unit& u) {
         as<RedUnit>(u).shotTime = 0;
         as<RedUnit>(u).bulletTime = 0;
       },
       [](const Unit& u) { return as<RedUnit>(u).bulletTime; },
       [](Unit& u, double v) { as<RedUnit>(u).bulletDelay = v; }, 0.1},
  };
  return list;
}

template <class K>
std::shared_ptr<Unit> makeWatched(std::function<void(const Unit&)> died) {
  auto* unit = new Watched<K>(nullptr);
  unit->died = [died](const K& u) { died(u); };
  return std::shared_ptr<Unit>(unit);
}

std::shared_ptr<Unit> makeWatched(const std::string& kind, std::function<void(const Unit&)> died) {
  if (kind == "blue") return makeWatched<BlueUnit>(std::move(died));
  if (kind == "green") return makeWatched<GreenUnit>(std::move(died));
  if (kind == "yellow") return makeWatched<YellowUnit>(std::move(died));
  return makeWatched<RedUnit>(std::move(died));
}

// Restores the shared laser period after a test that changes it.
struct LaserDelayGuard {
  double saved = YellowUnit::laserDelay;
  ~LaserDelayGuard() { YellowUnit::laserDelay = saved; }
};

}  // namespace

TEST(Unit, AKindShowsItsFrameAndStartsUnplacedWithItsTimers) {
  for (const auto& k : kinds()) {
    auto unit = k.make(iconsSprite());
    EXPECT_EQ(unit->currentFrameIndex, k.frame) << k.name;
    EXPECT_FALSE(unit->playing) << k.name;
    EXPECT_EQ(unit->line, 0) << k.name;
    EXPECT_EQ(unit->col, 0) << k.name;
    EXPECT_EQ(unit->width, 8) << k.name;
    EXPECT_EQ(unit->height, 8) << k.name;
    // The frame stays put while the unit is updated.
    unit->update(0.5);
    EXPECT_EQ(unit->currentFrameIndex, k.frame) << k.name;
  }
  BlueUnit blue(nullptr);
  EXPECT_EQ(blue.shotDelay, 1.0);
  EXPECT_EQ(blue.shotTime, 1.0);
  GreenUnit green(nullptr);
  EXPECT_EQ(green.shotTime, 1.5);
  EXPECT_EQ(green.bulletTime, 0.15);
  EXPECT_EQ(green.bullets, 0);
  RedUnit red(nullptr);
  EXPECT_EQ(red.shotTime, 2.0);
  EXPECT_EQ(red.bulletTime, 0.1);
  YellowUnit yellow(nullptr);
  EXPECT_EQ(yellow.laserTime, 2.0);
}

// At 64 updates a second: a timer that reaches 0 fires in the following update, the firing
// update's dt is not subtracted, a burst's first shot waits out the initial bulletTime but the
// later bursts' do not.
TEST(Unit, EachKindFiresOnItsScheduleAtAFixedDt) {
  struct Case {
    const char* kind;
    int updates;
    std::vector<int> fired;
  };
  const std::vector<Case> cases = {
      {"blue", 300, series(65, 65, 4)},
      {"yellow", 300, series(129, 129, 2)},
      // 96 updates of shotTime, 10 of the first bulletTime, then a shot every 11 updates; the
      // recharge takes one update and the next burst starts right after shotTime has run out.
      {"green", 300, concat(series(107, 11, 4), series(248, 11, 4))},
      // 128 of shotTime, 7 of the first bulletTime, a shot every 8 updates.
      {"red", 400, concat(series(136, 8, 10), series(345, 8, 7))},
  };
  for (const auto& c : cases) {
    const auto& k = kind(c.kind);
    auto unit = k.make(iconsSprite());
    std::vector<std::string> shots;
    EXPECT_EQ(firingUpdates(*unit, 1.0 / 64, c.updates, &shots), c.fired) << c.kind;
    EXPECT_EQ(shots, std::vector<std::string>(c.fired.size(), k.shot)) << c.kind;
  }
}

TEST(Unit, ASingleShotKindKeepsItsOvershoot) {
  struct Case {
    const char* kind;
    double timer;
    double expected;
  };
  for (const auto& c : {Case{"blue", -0.3, 0.7}, Case{"blue", 0, 1.0}, Case{"yellow", -0.5, 1.5}}) {
    auto unit = kind(c.kind).make(nullptr);
    double& timer = c.kind == std::string("blue") ? static_cast<BlueUnit&>(*unit).shotTime
                                                  : static_cast<YellowUnit&>(*unit).laserTime;
    timer = c.timer;
    EXPECT_EQ(firingUpdates(*unit, 0.25, 1), std::vector<int>{1}) << c.kind;
    EXPECT_DOUBLE_EQ(timer, c.expected) << c.kind << " from " << c.timer;
  }
}

TEST(Unit, ABurstKindSetsItsBulletTimerAndRechargesAfterTheLastShot) {
  GreenUnit green(nullptr);
  green.shotTime = -0.2;
  green.bulletTime = -0.5;
  green.bullets = 3;
  EXPECT_EQ(firingUpdates(green, 0.25, 1), std::vector<int>{1});
  EXPECT_EQ(green.bulletTime, 0.15);  // set: the overshoot of -0.5 is dropped
  EXPECT_EQ(green.bullets, 4);
  EXPECT_EQ(green.shotTime, -0.2);

  // Closing: the last bulletTime runs out, then the recharge keeps shotTime's overshoot and
  // leaves bulletTime below 0.
  EXPECT_TRUE(firingUpdates(green, 0.25, 2).empty());
  EXPECT_DOUBLE_EQ(green.shotTime, 1.3);
  EXPECT_EQ(green.bullets, 0);
  EXPECT_DOUBLE_EQ(green.bulletTime, -0.1);

  RedUnit red(nullptr);
  red.shotTime = 0;
  red.bulletTime = 0;
  EXPECT_EQ(firingUpdates(red, 0.05, 10), series(1, 3, 4));
  EXPECT_EQ(red.bullets, 4);
}

TEST(Unit, ALongUpdateFiresOnEachFollowingUpdateUntilTheTimerCatchesUp) {
  BlueUnit blue(nullptr);
  std::vector<double> timers;
  blue.shotCb = [&](const std::string&) { timers.push_back(blue.shotTime); };
  blue.update(5.0);
  EXPECT_TRUE(timers.empty());
  for (int i = 0; i < 6; ++i) blue.update(0.1);
  EXPECT_EQ(timers, (std::vector<double>{-4, -3, -2, -1, 0}));
  EXPECT_DOUBLE_EQ(blue.shotTime, 0.9);

  // dt = 0 subtracts nothing, and a timer at or below 0 still fires.
  YellowUnit yellow(nullptr);
  yellow.laserTime = 0;
  EXPECT_EQ(firingUpdates(yellow, 0, 3), std::vector<int>{1});
  EXPECT_EQ(yellow.laserTime, 2.0);

  GreenUnit green(nullptr);
  // A burst kind catches up no shots: shotTime -3.5 still waits out each bulletTime.
  green.update(5.0);
  EXPECT_EQ(firingUpdates(green, 0.1, 6), (std::vector<int>{3, 6}));
}

TEST(Unit, AChangedLaserDelayIsSeenAtTheNextRechargeAndByNewUnits) {
  LaserDelayGuard guard;
  YellowUnit old(nullptr);
  old.laserTime = 0;
  YellowUnit::laserDelay = 0.5;
  EXPECT_EQ(firingUpdates(old, 0.1, 1), std::vector<int>{1});
  EXPECT_EQ(old.laserTime, 0.5);
  YellowUnit fresh(nullptr);
  EXPECT_EQ(fresh.laserTime, 0.5);
}

TEST(Unit, FiresIntoAnEmptyOrDefaultCallbackAndSurvivesBeingDroppedByIt) {
  for (const auto& k : kinds()) {
    auto unit = k.make(nullptr);
    for (int i = 0; i < 400; ++i) unit->update(1.0 / 64);  // the default does nothing
    unit->shotCb = nullptr;
    for (int i = 0; i < 400; ++i) unit->update(1.0 / 64);

    // The owner drops its last reference to the unit from inside the callback.
    auto owned = k.make(nullptr);
    int shots = 0;
    std::weak_ptr<Unit> watch = owned;
    owned->shotCb = [&](const std::string&) {
      ++shots;
      owned.reset();
    };
    Unit* raw = owned.get();
    for (int i = 0; i < 400 && !watch.expired(); ++i) raw->update(1.0 / 64);
    EXPECT_EQ(shots, 1) << k.name;
    EXPECT_TRUE(watch.expired()) << k.name;
  }
}

TEST(Unit, ARechargeReadsThePeriodAfterTheHandlerReturns) {
  LaserDelayGuard guard;
  for (const auto& c : recharges()) {
    auto unit = kind(c.kind).make(nullptr);
    c.prime(*unit);
    Unit& self = *unit;
    unit->shotCb = [&](const std::string&) { c.setPeriod(self, 0.375); };
    unit->update(0.1);
    EXPECT_EQ(c.timer(*unit), 0.375) << c.kind;
  }
}

TEST(Unit, AUnitItsOwnerDropsInsideTheHandlerFinishesItsStepFirst) {
  for (const auto& c : recharges()) {
    double seen = -1;
    std::shared_ptr<Unit> owned = makeWatched(c.kind, [&](const Unit& u) { seen = c.timer(u); });
    c.prime(*owned);
    Unit* raw = owned.get();
    int shots = 0;
    owned->shotCb = [&](const std::string&) {
      ++shots;
      owned.reset();
    };
    raw->update(0.1);
    EXPECT_EQ(shots, 1) << c.kind;
    EXPECT_FALSE(owned) << c.kind;
    // Destroyed after its recharge was written, not between the shot and the recharge.
    EXPECT_EQ(seen, c.period) << c.kind;
  }
}
