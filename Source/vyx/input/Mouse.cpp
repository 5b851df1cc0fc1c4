/*
 * Keeps the pointer position, wrapped by the host screen's current size, and emits button events.
 */
#include "vyx/input/Mouse.h"

#include "vyx/tools/MathTools.h"

namespace vyx::input {

Mouse::Mouse(ScreenHost& vyx_) : vyx(&vyx_) {}

void Mouse::moveTo(int32_t nx, int32_t ny) {
  // The width and height are fetched on every move, so a resized screen takes effect at once.
  x = tools::MathTools::wrapi(nx, vyx->get_width());
  y = tools::MathTools::wrapi(ny, vyx->get_height());
}

}  // namespace vyx::input
