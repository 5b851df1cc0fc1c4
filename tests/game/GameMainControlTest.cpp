// The one button: taps, the selection bar, purchases, the slot grid, and every input that presses it.
#include <gtest/gtest.h>

#include "BlueUnit.h"
#include "GameTestSupport.h"
#include "vyx/input/ControllerButton.h"
#include "vyx/input/Mouse.h"

using testing_support::GameTest;
using vyx::input::ControllerButton;
using vyx::input::Key;

namespace {

// Each case builds a fresh game and clears the sound log before holding the button. With a score
// of zero nothing can be bought, so a hold either fires one shot with one shot sound or does
// nothing. Either way, the release leaves the button up and its timer back at zero.
TEST_F(GameTest, APressUpToTheDelayIsATapAndALongerOneBuysNothingBelowTheFirstIcon) {
  struct Case {
    int frames;  // frames the button is held, at 1/64 s
    size_t shots;
  };
  // The cases bracket the tap limit. A 16-frame hold is the longest that still fires, and 17
  // frames is the shortest that does not.
  for (const Case& c : {Case{1, 1}, Case{16, 1}, Case{17, 0}, Case{40, 0}}) {
    SCOPED_TRACE(c.frames);
    game = newGame();
    framework::media::Sound::clearPlayLog();
    hold(c.frames);
    EXPECT_EQ(game->projectiles.size(), c.shots);
    EXPECT_EQ(testing_support::soundIds(), std::vector<std::string>(c.shots, testing_support::SHOT));
    EXPECT_TRUE(game->allUnits.empty());
    EXPECT_FALSE(game->buttonDown);
    EXPECT_EQ(game->buttonTime, 0);
  }
  // The loop ends on the 40-frame game, which fired nothing. A one-frame tap on that same game
  // then yields exactly one projectile, so index 0 below is the new shot.
  ASSERT_EQ(game->projectiles.size(), 0u);
  hold(1);
  auto shot = game->projectiles[0];
  EXPECT_EQ(shot->x, 80);
  EXPECT_EQ(shot->y, 112);
  EXPECT_EQ(shot->dir, -1);
  EXPECT_EQ(shot->speed, 200);
  EXPECT_EQ(shot->type, 1);
  EXPECT_EQ(shot->damage, 1);
  EXPECT_EQ(shot->cost, 1);
}

// The bar is checked while Z is still held, then again after release. It stays empty through 17
// frames and then grows with the hold: 13 pixels at 40 frames, 48 at 100, and 107 at 200.
TEST_F(GameTest, HoldingRunsTheBarAndShowsTheButtonPressed) {
  struct Case {
    int frames;
    int32_t bar;  // pixels of the bar drawn in the last frame
  };
  for (const Case& c : {Case{16, 0}, Case{17, 0}, Case{40, 13}, Case{100, 48}, Case{200, 107}}) {
    SCOPED_TRACE(c.frames);
    game = newGame();
    pressZ();
    frames(c.frames);
    EXPECT_EQ(game->button->currentFrameIndex, 1);
    render();
    EXPECT_EQ(countInRow(138, 0, 160, 8), c.bar);
    EXPECT_EQ(countInRow(139, 0, 160, 8), c.bar);
    // The bar starts at x 5 and ends at x 4 + bar. For 40 frames it therefore covers x 5 through
    // 17 on both rows.
    if (c.bar > 0) {
      EXPECT_EQ(pixel(5, 138), 8);
      EXPECT_EQ(pixel(4 + c.bar, 139), 8);
    }
    releaseZ();
    EXPECT_EQ(game->button->currentFrameIndex, 0);
    render();
    EXPECT_EQ(countInRow(138, 0, 160, 8), 0);
  }
}

// With 150 points, a 74-frame hold ends over "green". Green is not affordable, so nothing is
// selected or bought, and a long press fires no shot either. A 34-frame hold ends over "blue",
// which costs 100, so the score drops from 150 to 50.
TEST_F(GameTest, ReleaseBuysTheItemUnderTheBarWhenTheScorePaysForIt) {
  // 34 frames: the bar at p = 10 ("blue"); 74 frames: p = 33 ("green").
  console(u"score 150");
  pressZ();
  frames(74);
  EXPECT_EQ(game->getSelectedItem(), "");
  EXPECT_FALSE(game->selector->visible);
  releaseZ();
  EXPECT_EQ(game->score, 150);
  EXPECT_TRUE(game->allUnits.empty());
  EXPECT_TRUE(game->projectiles.empty());

  pressZ();
  frames(34);
  EXPECT_EQ(game->getSelectedItem(), "blue");
  EXPECT_TRUE(game->selector->visible);
  // The selector sits two pixels left of the blue icon, which is at x 8.
  EXPECT_EQ(game->selector->x, 6);
  releaseZ();
  ASSERT_EQ(game->allUnits.size(), 1u);
  auto unit = game->allUnits[0];
  EXPECT_NE(std::dynamic_pointer_cast<BlueUnit>(unit), nullptr);
  EXPECT_EQ(unit->x, 80);
  EXPECT_EQ(unit->y, 72);
  EXPECT_EQ(unit->line, 0);
  EXPECT_EQ(unit->col, 10);
  EXPECT_EQ(unit->sprite, game->iconsSprite);
  EXPECT_TRUE(game->units->children.contains(unit));
  EXPECT_EQ(game->unitSlots[0][10], UnitSlot::OCCUPIED);
  EXPECT_EQ(game->score, 50);
  EXPECT_EQ(game->totalSpent, 100);
  // 50 points is below the 100 that the cheapest icons cost, so every icon is hidden again.
  EXPECT_TRUE(visibleIcons().empty());
  EXPECT_FALSE(game->selector->visible);
  EXPECT_TRUE(game->projectiles.empty());
}

// With 1000 points every icon shows. The loop records each new selector x until the bar's end
// releases the button by itself. Every value is the icon's x minus 2, and the jump from 54 to 94
// matches the gap between red and rocket.
TEST_F(GameTest, TheSelectorFramesEachIconTheBarPasses) {
  console(u"score 1000");
  std::vector<double> places;
  pressZ();
  while (game->buttonDown) {
    frames(1);
    if (game->selector->visible && (places.empty() || places.back() != game->selector->x)) {
      places.push_back(game->selector->x);
    }
  }
  EXPECT_EQ(places, (std::vector<double>{6, 22, 38, 54, 94, 110, 126, 142}));
  EXPECT_FALSE(game->selector->visible);
}

// A 273-frame hold ends with the bar on "fireball". The following frame ends the press without any
// key-up and buys it, spending all 1000. The later key-up therefore meets a reset timer and counts
// as a tap, which fires one shot.
TEST_F(GameTest, TheBarsEndBuysOnItsOwnAndTheKeyUpThenTaps) {
  console(u"score 1000");
  pressZ();
  frames(273);
  EXPECT_TRUE(game->buttonDown);
  EXPECT_EQ(game->getSelectedItem(), "fireball");
  frames(1);
  EXPECT_FALSE(game->buttonDown);
  EXPECT_EQ(game->score, 0);
  EXPECT_EQ(game->totalSpent, 1000);
  EXPECT_TRUE(game->rockets.empty());  // each fireball waits its own delay

  seconds(0.3);
  ASSERT_EQ(game->rockets.size(), 10u);
  for (const auto& r : game->rockets) {
    EXPECT_EQ(r->obj->currentFrameIndex, 2);
    EXPECT_EQ(r->damage, 500);
    EXPECT_EQ(r->cost, 20);
    EXPECT_EQ(r->totalTime, 1.5);  // 1 + r1 with r1 = 0.5
  }
  EXPECT_EQ(testing_support::soundIds(), std::vector<std::string>(10, testing_support::ROCKET));

  releaseZ();
  EXPECT_EQ(game->projectiles.size(), 1u);
}

// Each case gives 400 points and holds until the bar ends over one attack. The 0.625 s wait is
// longer than the last drone's 0.6 s delay, so every launch has happened before counting.
TEST_F(GameTest, OneOffAttacksLaunchWhatTheyPromise) {
  struct Case {
    std::u16string item;
    int frames;  // hold that ends over the item
    size_t rockets;
    size_t lasers;
    int32_t frame;
  };
  // Holds that end with the bar over "rocket", "drone" and "laser".
  for (const Case& c : {Case{u"rocket", 190, 1, 0, 0}, Case{u"drone", 215, 3, 0, 1}, Case{u"laser", 245, 0, 1, 0}}) {
    SCOPED_TRACE(vyx::toUtf8(c.item));
    game = newGame();
    console(u"score 400");
    hold(c.frames);
    seconds(0.625);
    EXPECT_EQ(game->rockets.size(), c.rockets);
    EXPECT_EQ(game->lasers.size(), c.lasers);
    for (const auto& r : game->rockets) EXPECT_EQ(r->obj->currentFrameIndex, c.frame);
  }
}

// The loop counts from the frame after the purchase and stops after 64 frames (one second) or once
// three drones exist.
TEST_F(GameTest, DronesLeaveInTurnFromThreePlaces) {
  console(u"score 200");
  hold(215);
  std::vector<double> launchedAt;
  for (int i = 0; i < 64 && game->rockets.size() < 3; ++i) {
    const size_t before = game->rockets.size();
    frames(1);
    if (game->rockets.size() > before) launchedAt.push_back(i);
  }
  ASSERT_EQ(game->rockets.size(), 3u);
  std::vector<double> xs;
  // The centre is x plus half the width, so the drones leave 30 pixels apart around the middle at
  // 80.
  for (const auto& r : game->rockets) xs.push_back(r->obj->x + r->obj->width * 0.5);
  EXPECT_EQ(xs, (std::vector<double>{50, 80, 110}));
  EXPECT_EQ(game->rockets[0]->damage, 250);
  EXPECT_EQ(game->rockets[0]->cost, 15);
  EXPECT_EQ(game->rockets[0]->origY, 120);
  // 0, 0.3 and 0.6 s after the purchase: frames 0, 20 and 39 at 1/64 s.
  EXPECT_EQ(launchedAt, (std::vector<double>{0, 20, 39}));
}

TEST_F(GameTest, UnitsTakeTheFreePlaceNearestTheCentreColumn) {
  auto slots = game->getEmptySlots();
  ASSERT_EQ(slots.size(), 40u);
  using S = GameMain::SlotRecord;
  const std::vector<S> first = {{10, 0}, {10, 2}, {9, 1}, {11, 1}, {9, 3}, {11, 3},
                                {8, 0},  {12, 0}, {8, 2}, {12, 2}, {7, 1}, {13, 1}};
  const std::vector<S> last = {{1, 1}, {19, 1}, {1, 3}, {19, 3}, {0, 0}, {0, 2}};
  EXPECT_EQ(std::vector<S>(slots.begin(), slots.begin() + 12), first);
  EXPECT_EQ(std::vector<S>(slots.end() - 6, slots.end()), last);

  // Three units take {10,0}, {10,2} and {9,1}, so {11,1} is the next free slot.
  for (int i = 0; i < 3; ++i) game->spawnUnit(std::make_shared<BlueUnit>(game->iconsSprite));
  EXPECT_EQ(game->allUnits[2]->line, 1);
  EXPECT_EQ(game->allUnits[2]->col, 9);
  EXPECT_EQ(game->allUnits[2]->x, 72);
  EXPECT_EQ(game->allUnits[2]->y, 80);
  EXPECT_EQ(game->getEmptySlots().front(), (S{11, 1}));
}

// The grid is filled first. A 34-frame hold on 100 points then selects blue but finds no slot. It
// writes one trace line and keeps the 100 points, and no unit or child is added.
TEST_F(GameTest, AFullGridTracesNoMoreSlotsAndStillTakesThePrice) {
  for (int i = 0; i < 40; ++i) game->spawnUnit(std::make_shared<BlueUnit>(game->iconsSprite));
  EXPECT_TRUE(game->getEmptySlots().empty());
  EXPECT_TRUE(testing_support::traceLines().empty());
  console(u"score 100");
  hold(34);
  ASSERT_EQ(testing_support::traceLines().size(), 1u);
  const std::string& line = testing_support::traceLines()[0];
  EXPECT_EQ(line.substr(line.find(": ") + 2), "No more slots");
  EXPECT_EQ(line.substr(0, line.find(':')), "GameMain.cpp");
  EXPECT_EQ(game->allUnits.size(), 40u);
  EXPECT_EQ(game->units->children.size(), 40u);
  EXPECT_EQ(game->score, 0);
  EXPECT_EQ(game->totalSpent, 100);
}

// Every source gets a fresh game. Acting sources show the button pressed at once, and their
// 2-frame hold fires one shot on release. The other sources change nothing. Enter and Space in
// particular must not leave the game scene.
TEST_F(GameTest, ButtonAOfAnyControllerAndAnyMouseButtonPressTheButton) {
  struct Source {
    const char* name;
    std::function<void(vyx::VYX&)> press;
    std::function<void(vyx::VYX&)> release;
    bool acts;
  };
  // These helpers build matching press and release actions for each kind of input.
  auto pad = [](int32_t n, ControllerButton b, bool down) {
    return [=](vyx::VYX& e) { down ? e.controller(n)->push(b) : e.controller(n)->release(b); };
  };
  auto mouse = [](vyx::input::MouseButton b, bool down) {
    return [=](vyx::VYX& e) { down ? e.mouse->push(b) : e.mouse->release(b); };
  };
  auto key = [](int32_t code, bool down) {
    return [=](vyx::VYX& e) { down ? e.keyboard->keyDown(code) : e.keyboard->keyUp(code); };
  };
  const Source sources[] = {
      {"Z", key(Key::Z, true), key(Key::Z, false), true},
      {"A of controller 2", pad(2, ControllerButton::A, true), pad(2, ControllerButton::A, false), true},
      {"A of controller 4", pad(4, ControllerButton::A, true), pad(4, ControllerButton::A, false), true},
      {"left mouse button", mouse(vyx::input::MouseButton::LEFT, true), mouse(vyx::input::MouseButton::LEFT, false),
       true},
      {"right mouse button", mouse(vyx::input::MouseButton::RIGHT, true), mouse(vyx::input::MouseButton::RIGHT, false),
       true},
      {"X (button B)", key(Key::X, true), key(Key::X, false), false},
      {"B of controller 2", pad(2, ControllerButton::B, true), pad(2, ControllerButton::B, false), false},
      {"Enter (START)", key(Key::ENTER, true), key(Key::ENTER, false), false},
      {"Space", key(Key::SPACE, true), key(Key::SPACE, false), false},
  };
  for (const auto& s : sources) {
    SCOPED_TRACE(s.name);
    game = newGame();
    s.press(*engine);
    EXPECT_EQ(game->buttonDown, s.acts);
    EXPECT_EQ(game->button->currentFrameIndex, s.acts ? 1 : 0);
    frames(2);
    s.release(*engine);
    EXPECT_EQ(game->projectiles.size(), s.acts ? 1u : 0u);
    EXPECT_EQ(engine->get_scene(), game);
  }
}

// The mouse and Z are pressed together. Releasing Z after 34 frames buys blue and resets the
// timer. The mouse release that follows acts on its own as a tap: it fires a shot and buys nothing
// more.
TEST_F(GameTest, EveryReleaseActsEvenWithoutAPress) {
  console(u"score 100");
  engine->mouse->push(vyx::input::MouseButton::LEFT);
  pressZ();
  frames(34);
  releaseZ();
  EXPECT_EQ(game->allUnits.size(), 1u);
  engine->mouse->release(vyx::input::MouseButton::LEFT);
  EXPECT_EQ(game->projectiles.size(), 1u);
  EXPECT_EQ(game->allUnits.size(), 1u);
}

// Escape leaves for the menu at frame 34, and Z is released while the menu is shown. After
// returning, 300 frames pass, which is beyond the bar's end at about 274. Nothing is bought or
// fired and the bar stays undrawn, so the earlier press did not resume.
TEST_F(GameTest, AButtonHeldWhenTheGameIsLeftIsNotBoughtOnReturn) {
  console(u"score 100");
  pressZ();
  frames(34);
  engine->keyboard->keyDown(Key::ESCAPE);
  ASSERT_NE(engine->get_scene(), game);
  releaseZ();  // goes to the menu
  engine->keyboard->keyUp(Key::ESCAPE);
  engine->setScene(vyx::classOf<GameMain>());
  ASSERT_EQ(engine->get_scene(), game);
  frames(300);
  EXPECT_FALSE(game->buttonDown);
  EXPECT_EQ(game->button->currentFrameIndex, 0);
  EXPECT_FALSE(game->selector->visible);
  EXPECT_TRUE(game->allUnits.empty());
  EXPECT_TRUE(game->projectiles.empty());
  EXPECT_EQ(game->score, 100);
  render();
  EXPECT_EQ(countInRow(138, 0, 160, 8), 0);
}

// Each of these keys is pressed and released in turn. None of them may change the scene.
TEST_F(GameTest, DuringPlayOnlyEscapeLeaves) {
  for (int32_t code : {Key::ENTER, Key::SPACE, Key::Z, Key::X, Key::LEFT, Key::S, Key::BACKSPACE}) {
    engine->keyboard->keyDown(code);
    engine->keyboard->keyUp(code);
    EXPECT_EQ(engine->get_scene(), game) << code;
  }
}

}  // namespace
