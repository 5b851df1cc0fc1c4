// What the input devices need of the engine that holds them: its controllers by player number,
// and the screen size. The engine passes itself; tests pass something small.
#pragma once

#include <cstdint>

namespace vyx::input {

class Controller;

class ControllerHost {
 public:
  virtual ~ControllerHost() = default;
  // The controller of a player number, or null when there is none.
  virtual Controller* controller(int32_t playerNumber) const = 0;
};

class ScreenHost {
 public:
  virtual ~ScreenHost() = default;
  virtual int32_t get_width() const = 0;
  virtual int32_t get_height() const = 0;
};

}  // namespace vyx::input
