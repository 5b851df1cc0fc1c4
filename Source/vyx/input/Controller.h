// One player's virtual game controller: the pressed state of its buttons, and an event for each
// change. Listeners see the state from before the change.
#pragma once

#include <array>
#include <cstdint>

#include "vyx/events/Emitter.h"
#include "vyx/geom/Point2.h"
#include "vyx/input/ControllerButton.h"

namespace vyx::input {

class Controller;

class ControllerEvent {
 public:
  enum class Kind : int32_t { BUTTON_DOWN = 0, BUTTON_UP, CONNECTED, DISCONNECTED };

  static ControllerEvent BUTTON_DOWN(Controller* c, ControllerButton b) { return {Kind::BUTTON_DOWN, c, b}; }
  static ControllerEvent BUTTON_UP(Controller* c, ControllerButton b) { return {Kind::BUTTON_UP, c, b}; }
  static ControllerEvent CONNECTED(Controller* c) { return {Kind::CONNECTED, c, ControllerButton::UP}; }
  static ControllerEvent DISCONNECTED(Controller* c) { return {Kind::DISCONNECTED, c, ControllerButton::UP}; }

  Kind kind;
  Controller* controller;
  // Meaningful for the two button events only.
  ControllerButton button;
};

class Controller : public events::Emitter<ControllerEvent> {
 public:
  static constexpr const char* CLASS_PATH = "vyx.input.Controller";

  explicit Controller(int32_t playerNum);

  void push(ControllerButton button);
  void release(ControllerButton button);
  bool isPressed(ControllerButton button) const { return pressed[index(button)]; }
  // The direction pad as (x, y); the same point object on every call.
  geom::Point2i& get_direction();
  void connect();
  void disconnect();

  int32_t playerNum;
  std::array<bool, CONTROLLER_BUTTON_COUNT> pressed{};

 private:
  static size_t index(ControllerButton b) { return static_cast<size_t>(b); }
  geom::Point2i _direction{0, 0};
};

}  // namespace vyx::input
