// The keyboard: which keys are down, the key-to-controller-button mapping, and an event for every
// key-down, key-press and key-up the window reports.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <unordered_map>
#include <vector>

#include "vyx/events/Emitter.h"
#include "vyx/input/Controller.h"
#include "vyx/input/DeviceHost.h"

namespace vyx::input {

class KeyboardEvent {
 public:
  enum class Kind : int32_t { KEY_DOWN = 0, KEY_PRESS, KEY_UP };
  static KeyboardEvent KEY_DOWN(int32_t code) { return {Kind::KEY_DOWN, code}; }
  static KeyboardEvent KEY_PRESS(int32_t code) { return {Kind::KEY_PRESS, code}; }
  static KeyboardEvent KEY_UP(int32_t code) { return {Kind::KEY_UP, code}; }
  Kind kind;
  int32_t code;
};

struct ControllerMapping {
  int32_t playerNumber;
  ControllerButton controllerButton;
};

class Keyboard : public events::Emitter<KeyboardEvent> {
 public:
  static constexpr const char* CLASS_PATH = "vyx.input.Keyboard";

  explicit Keyboard(ControllerHost& vyx);

  void keyDown(int32_t keyCode);
  void keyUp(int32_t keyCode);
  void keyPress(int32_t charCode) { emit(KeyboardEvent::KEY_PRESS(charCode)); }
  bool isDown(int32_t keyCode) const;
  void defaultControllerMapping();
  // Map i serves controller i + 1; each map from button to key code, in button order.
  void mapControllers(const std::vector<std::map<ControllerButton, int32_t>>& maps);

  std::unordered_map<int32_t, ControllerMapping> controllerMappings;
  ControllerHost* vyx;

 private:
  Controller* mapped(int32_t keyCode, ControllerButton& button) const;
  std::unordered_map<int32_t, bool> _down;
};

}  // namespace vyx::input
