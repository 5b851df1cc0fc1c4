// Vertical stripes, one per palette colour, written straight into the frame buffer: the upper half
// in palette order, the lower half in luminance order.
#pragma once

#include <memory>

#include "vyx/Palette.h"
#include "vyx/Renderable.h"

namespace vyx {
class VYX;
}

namespace vyx::devtools {

class PaletteRender : public Renderable {
 public:
  static constexpr const char* CLASS_PATH = "vyx.devtools.PaletteRender";

  PaletteRender(VYX& engine, std::shared_ptr<const Palette> palette);

  // Every pixel is written. A stripe is at least one pixel wide; an index above 255 is stored as 255.
  void render(FrameBuffer& frameBuffer) override;

  std::shared_ptr<const Palette> palette;
  VYX* vyx;
};

}  // namespace vyx::devtools
