// The buttons of a virtual game controller, in index order.
#pragma once

#include <cstdint>

namespace vyx::input {

enum class ControllerButton : int32_t { UP = 0, DOWN, LEFT, RIGTH, A, B, X, Y, SELECT, START };

inline constexpr int32_t CONTROLLER_BUTTON_COUNT = 10;

}  // namespace vyx::input
