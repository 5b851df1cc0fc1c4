/*
 * Tests the input layer. A keyboard publishes its own key events and, through a host that hands
 * out controllers by player number, turns mapped keys into controller button events. Controllers
 * publish only state changes and report a direction. A mouse wraps its position into the screen
 * and publishes button events. A rig wires two controllers and a keyboard together and logs each
 * event with the state visible while it is delivered, so the order of updates and publications can
 * be checked.
 */
#include <gtest/gtest.h>

#include "vyx/input/Controller.h"
#include "vyx/input/Key.h"
#include "vyx/input/Keyboard.h"
#include "vyx/input/Mouse.h"

using namespace vyx::input;

namespace {
// Host for the keyboard: player numbers 1 and 2 give the rig's controllers, and any other number
// gives nullptr.
struct Rig : ControllerHost {
  Controller c1{1}, c2{2};
  Controller* controller(int32_t n) const override {
    return n == 1 ? const_cast<Controller*>(&c1) : n == 2 ? const_cast<Controller*>(&c2) : nullptr;
  }
  // Declared after c1 and c2, so both are already constructed when the keyboard is built from
  // *this.
  Keyboard keyboard{*this};
  std::vector<std::string> log;
  Rig() {
    for (Controller* c : {&c1, &c2}) {
      // Each controller entry records the button's pressed state and whether Z is down at the
      // moment the event arrives.
      c->listen([this, c](const ControllerEvent& e) {
        log.push_back(std::string(e.kind == ControllerEvent::Kind::BUTTON_DOWN ? "down" : "up") + " c" +
                      std::to_string(e.controller->playerNum) + " b" + std::to_string(static_cast<int>(e.button)) +
                      " pressed=" + std::to_string(c->isPressed(e.button)) +
                      " key=" + std::to_string(keyboard.isDown(Key::Z)));
      });
    }
    keyboard.listen([this](const KeyboardEvent& e) {
      // Keyboard entries show the event kind as a number, then the key code.
      log.push_back("kb" + std::to_string(static_cast<int>(e.kind)) + " " + std::to_string(e.code));
    });
  }
};
}  // namespace

TEST(Keyboard, MappedKeyWithAutoRepeat) {
  Rig rig;
  rig.keyboard.keyDown(Key::Z);
  rig.keyboard.keyPress('z');
  rig.keyboard.keyDown(Key::Z);  // auto-repeat
  rig.keyboard.keyUp(Key::Z);
  // The controller event goes out before the keyboard's own, with Z already down but the button
  // not yet pressed. The repeated keyDown adds only a keyboard event. On release the controller
  // still reads pressed while Z is already up.
  EXPECT_EQ(rig.log, (std::vector<std::string>{"down c1 b4 pressed=0 key=1", "kb0 90", "kb1 122", "kb0 90",
                                               "up c1 b4 pressed=1 key=0", "kb2 90"}));
  EXPECT_FALSE(rig.keyboard.isDown(Key::Z));
}

TEST(Keyboard, KeyStateAndUnmappedKeys) {
  Rig rig;
  EXPECT_FALSE(rig.keyboard.isDown(Key::Q));
  rig.keyboard.keyUp(Key::Q);  // not down: still published, no controller event
  EXPECT_EQ(rig.log, (std::vector<std::string>{"kb2 81"}));
  // keyPress does not mark the key as down.
  rig.keyboard.keyPress(Key::Q);
  EXPECT_FALSE(rig.keyboard.isDown(Key::Q));
  rig.keyboard.keyDown(Key::Q);
  EXPECT_TRUE(rig.keyboard.isDown(Key::Q));
}

TEST(Keyboard, TwoKeysOnOneButtonAndRemapping) {
  Rig rig;
  // SPACE becomes a second key for controller 1's button A, next to Z.
  rig.keyboard.mapControllers({{{ControllerButton::A, Key::SPACE}}});
  rig.keyboard.keyDown(Key::Z);
  rig.keyboard.keyDown(Key::SPACE);
  rig.keyboard.keyUp(Key::SPACE);
  rig.keyboard.keyUp(Key::Z);
  int controllerEvents = 0;
  // Counts the log lines that do not start with "kb", which are the controller events.
  for (auto& l : rig.log) controllerEvents += l.rfind("kb", 0) != 0;
  EXPECT_EQ(controllerEvents, 2);  // one down, one up (at the first release)
  // Releasing SPACE lifts the button while Z is still held (key=1), and Z's later release sends no
  // second up event.
  EXPECT_EQ(rig.log[3], "up c1 b4 pressed=1 key=1");

  // A second map drives controller 2 with the arrow keys; others stay on controller 1.
  rig.keyboard.mapControllers({{}, {{ControllerButton::UP, Key::UP}}});
  // A map's place in the list is its player number minus one, and keys the new maps leave out stay
  // on controller 1.
  EXPECT_EQ(rig.keyboard.controllerMappings.at(Key::UP).playerNumber, 2);
  EXPECT_EQ(rig.keyboard.controllerMappings.at(Key::X).playerNumber, 1);
  // A map for a controller that does not exist does nothing.
  rig.keyboard.mapControllers({{}, {}, {}, {}, {{ControllerButton::B, Key::M}}});
  rig.log.clear();
  rig.keyboard.keyDown(Key::M);
  EXPECT_EQ(rig.log, (std::vector<std::string>{"kb0 77"}));
}

TEST(Controller, PublishesChangesOnlyAndReadsDirection) {
  Controller c(3);
  int events = 0;
  c.listen([&](const ControllerEvent&) { ++events; });
  // Releasing an unpressed button and pushing a pressed one publish nothing, so three calls give
  // one event.
  c.release(ControllerButton::A);
  c.push(ControllerButton::A);
  c.push(ControllerButton::A);
  EXPECT_EQ(events, 1);
  EXPECT_EQ(c.get_direction().x, 0);
  // DOWN gives y = 1 and RIGTH gives x = 1. get_direction returns the same stored point on each
  // call.
  c.push(ControllerButton::DOWN);
  c.push(ControllerButton::RIGTH);
  auto& d = c.get_direction();
  EXPECT_EQ(d.x, 1);
  EXPECT_EQ(d.y, 1);
  EXPECT_EQ(&d, &c.get_direction());
}

TEST(Mouse, WrapsIntoTheScreenAndPublishesButtons) {
  struct Screen : ScreenHost {
    int32_t get_width() const override { return 160; }
    int32_t get_height() const override { return 144; }
  } screen;
  Mouse mouse(screen);
  // Rows of target x, target y, expected x and expected y. Coordinates wrap modulo 160 and 144,
  // e.g. -1 → 159 and 291 → 3.
  const int32_t moves[][4] = {{-1, 144, 159, 0}, {320, -145, 0, 143}, {200, 5, 40, 5}, {323, 291, 3, 3}};
  for (const auto& m : moves) {
    mouse.moveTo(m[0], m[1]);
    EXPECT_EQ(mouse.x, m[2]);
    EXPECT_EQ(mouse.y, m[3]);
  }
  std::vector<int> kinds;
  mouse.listen([&](const MouseEvent& e) { kinds.push_back(static_cast<int>(e.kind)); });
  // Events are still published with enabled false. Unlike a controller, the mouse publishes a
  // repeated push again and publishes the release of a button never pushed.
  mouse.enabled = false;
  mouse.push(MouseButton::LEFT);
  mouse.push(MouseButton::LEFT);
  mouse.release(MouseButton::RIGHT);
  EXPECT_EQ(kinds, (std::vector<int>{0, 0, 1}));
}
