// Lists the ROM's sprites with their sizes; only its back entry does anything.
#pragma once

#include <string>

#include "vyx/ui/MenuScene.h"

namespace vyx::devtools::sprites {

class SpritesMenu : public ui::MenuScene {
 public:
  static constexpr const char* CLASS_PATH = "vyx.devtools.sprites.SpritesMenu";

  explicit SpritesMenu(VYX& engine);
  std::string classPath() const override { return CLASS_PATH; }
};

}  // namespace vyx::devtools::sprites
