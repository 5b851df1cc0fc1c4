// Lists the ROM's tile sets by name; choosing one hands it back through popScene.
#pragma once

#include <string>

#include "vyx/ui/MenuScene.h"

namespace vyx::devtools::tilesets {

class TilesetMenu : public ui::MenuScene {
 public:
  static constexpr const char* CLASS_PATH = "vyx.devtools.tilesets.TilesetMenu";

  explicit TilesetMenu(VYX& engine);
  std::string classPath() const override { return CLASS_PATH; }
};

}  // namespace vyx::devtools::tilesets
