// The tile set viewer: every tile of one set in the set's own grid, on a map at least as large as
// the screen, scrolled one pixel per update while an arrow key is held.
#pragma once

#include <memory>
#include <string>

#include "vyx/Scene.h"
#include "vyx/tiles/Tilemap.h"
#include "vyx/tiles/Tileset.h"

namespace vyx::devtools {

class TilesetView : public Scene {
 public:
  static constexpr const char* CLASS_PATH = "vyx.devtools.TilesetView";

  // A tile set whose tiles are below one pixel gets an invisible map without cells: an empty screen.
  TilesetView(VYX& engine, const std::shared_ptr<tiles::Tileset>& tileset);
  std::string classPath() const override { return CLASS_PATH; }

  // Scrolls by the held arrow keys; replaces the scene's update.
  void update(double dt) override;

  std::shared_ptr<tiles::Tilemap> tilemap;
};

}  // namespace vyx::devtools
