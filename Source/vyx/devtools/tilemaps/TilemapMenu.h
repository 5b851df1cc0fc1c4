// Lists the ROM's tile maps and starts the flow that creates one: choose a tile set, set the name
// and size, then edit the new map.
#pragma once

#include <string>

#include "vyx/ui/MenuScene.h"

namespace vyx::devtools::tilemaps {

class TilemapMenu : public ui::MenuScene {
 public:
  static constexpr const char* CLASS_PATH = "vyx.devtools.tilemaps.TilemapMenu";

  explicit TilemapMenu(VYX& engine);
  std::string classPath() const override { return CLASS_PATH; }
};

}  // namespace vyx::devtools::tilemaps
