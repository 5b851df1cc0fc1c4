// The pointer: its position in screen pixels, wrapped into the screen, and button events.
#pragma once

#include <cstdint>

#include "vyx/events/Emitter.h"
#include "vyx/input/DeviceHost.h"

namespace vyx::input {

enum class MouseButton : int32_t { LEFT = 0, RIGHT, MIDDLE };

class MouseEvent {
 public:
  enum class Kind : int32_t { DOWN = 0, UP };
  static MouseEvent DOWN(MouseButton b) { return {Kind::DOWN, b}; }
  static MouseEvent UP(MouseButton b) { return {Kind::UP, b}; }
  Kind kind;
  MouseButton button;
};

class Mouse : public events::Emitter<MouseEvent> {
 public:
  static constexpr const char* CLASS_PATH = "vyx.input.Mouse";

  // The screen size is read at each move.
  explicit Mouse(ScreenHost& vyx);

  void push(MouseButton button) { emit(MouseEvent::DOWN(button)); }
  void release(MouseButton button) { emit(MouseEvent::UP(button)); }
  void moveTo(int32_t x, int32_t y);

  bool enabled = true;
  int32_t x = 0;
  int32_t y = 0;
  ScreenHost* vyx;
};

}  // namespace vyx::input
