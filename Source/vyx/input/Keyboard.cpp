/*
 * Tracks which key codes are down, turns mapped keys into button pushes and releases on the host's
 * controllers, and emits a keyboard event for each key change. Each key code maps to at most one
 * player number and button. The constructor installs the default mapping, which serves player 1,
 * and mapControllers can add to it or overwrite it later.
 */
#include "vyx/input/Keyboard.h"

#include "vyx/input/Key.h"

namespace vyx::input {

Keyboard::Keyboard(ControllerHost& vyx_) : vyx(&vyx_) { defaultControllerMapping(); }

// On a hit, writes the button through the out parameter and returns the host's controller for the
// mapped player. On a miss, returns null and leaves button untouched.
Controller* Keyboard::mapped(int32_t keyCode, ControllerButton& button) const {
  auto it = controllerMappings.find(keyCode);
  if (it == controllerMappings.end()) return nullptr;
  button = it->second.controllerButton;
  return vyx->controller(it->second.playerNumber);
}

// The key is marked down before the push and the emit, so listeners already see isDown true.
void Keyboard::keyDown(int32_t keyCode) {
  _down[keyCode] = true;
  ControllerButton button{};
  if (Controller* c = mapped(keyCode, button)) c->push(button);
  emit(KeyboardEvent::KEY_DOWN(keyCode));
}

void Keyboard::keyUp(int32_t keyCode) {
  _down[keyCode] = false;
  ControllerButton button{};
  if (Controller* c = mapped(keyCode, button)) c->release(button);
  emit(KeyboardEvent::KEY_UP(keyCode));
}

// Uses find rather than operator[], so querying an unknown key gives false without adding an
// entry.
bool Keyboard::isDown(int32_t keyCode) const {
  auto it = _down.find(keyCode);
  return it != _down.end() && it->second;
}

void Keyboard::defaultControllerMapping() {
  std::map<ControllerButton, int32_t> map{
      {ControllerButton::LEFT, Key::LEFT},   {ControllerButton::RIGTH, Key::RIGHT},
      {ControllerButton::UP, Key::UP},       {ControllerButton::DOWN, Key::DOWN},
      {ControllerButton::A, Key::Z},         {ControllerButton::B, Key::X},
      {ControllerButton::X, Key::A},         {ControllerButton::Y, Key::S},
      {ControllerButton::START, Key::ENTER}, {ControllerButton::SELECT, Key::SHIFT}};
  // Passed as a one-map list, so these keys serve player 1.
  mapControllers({map});
}

void Keyboard::mapControllers(const std::vector<std::map<ControllerButton, int32_t>>& maps) {
  for (size_t i = 0; i < maps.size(); ++i) {
    for (const auto& [button, keyCode] : maps[i]) {
      // Assigns by key code, so a key listed again in a later map (or for a later button in the
      // same map) keeps only the last binding. For example, Z in maps[1] would push player 2's
      // button instead of player 1's A.
      controllerMappings[keyCode] = ControllerMapping{static_cast<int32_t>(i + 1), button};
    }
  }
}

}  // namespace vyx::input
