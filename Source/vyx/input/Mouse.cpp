#include "vyx/input/Mouse.h"

#include "vyx/tools/MathTools.h"

namespace vyx::input {

Mouse::Mouse(ScreenSize screenSize) : screenSize_(std::move(screenSize)) {}

void Mouse::moveTo(int32_t nx, int32_t ny) {
  auto [w, h] = screenSize_();
  x = tools::MathTools::wrapi(nx, w);
  y = tools::MathTools::wrapi(ny, h);
}

}  // namespace vyx::input
