/*
 * Keeps one flag per button. push and release ignore repeats and emit their event before updating
 * the flag, so listeners see the old state. get_direction computes the pad direction from the
 * flags on each call, writing it into one reused member point.
 */
#include "vyx/input/Controller.h"

namespace vyx::input {

Controller::Controller(int32_t playerNum_) : playerNum(playerNum_) {}

void Controller::push(ControllerButton button) {
  // A second push without a release emits nothing.
  if (pressed[index(button)]) return;
  emit(ControllerEvent::BUTTON_DOWN(this, button));
  pressed[index(button)] = true;
}

void Controller::release(ControllerButton button) {
  if (!pressed[index(button)]) return;
  emit(ControllerEvent::BUTTON_UP(this, button));
  pressed[index(button)] = false;
}

geom::Point2i& Controller::get_direction() {
  auto on = [this](ControllerButton b) { return isPressed(b) ? 1 : 0; };
  // Example: RIGTH and UP held give (1, -1). LEFT and RIGTH held together cancel to 0.
  return static_cast<geom::Point2i&>(_direction.set(on(ControllerButton::RIGTH) - on(ControllerButton::LEFT),
                                                    on(ControllerButton::DOWN) - on(ControllerButton::UP)));
}

void Controller::connect() { emit(ControllerEvent::CONNECTED(this)); }

void Controller::disconnect() { emit(ControllerEvent::DISCONNECTED(this)); }

}  // namespace vyx::input
