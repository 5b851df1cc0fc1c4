// The palette viewer: the palette's colours as stripes over the whole screen; ESCAPE goes back.
#pragma once

#include <string>

#include "vyx/Scene.h"

namespace vyx::devtools {

class PaletteView : public Scene {
 public:
  static constexpr const char* CLASS_PATH = "vyx.devtools.PaletteView";

  explicit PaletteView(VYX& engine);
  std::string classPath() const override { return CLASS_PATH; }

  void keyDown(int32_t keyCode) override;
};

}  // namespace vyx::devtools
