// Edits one tile map in place: the map over a grid of dots, a cursor cell moved by the arrow keys or
// H, J, K, L, and SPACE puts a random tile of the map's set under the cursor.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "vyx/Scene.h"
#include "vyx/tiles/Tilemap.h"
#include "vyx/tiles/Tileset.h"

namespace vyx::devtools::tilemaps {

class TilemapEditor : public Scene {
 public:
  static constexpr const char* CLASS_PATH = "vyx.devtools.tilemaps.TilemapEditor";

  // A map without cells (or without a tile set of tiles one pixel or more) is not drawn, gets no
  // cursor, and the keys leave it alone.
  TilemapEditor(VYX& engine, std::shared_ptr<tiles::Tilemap> tilemap);
  std::string classPath() const override { return CLASS_PATH; }

  void keyDown(int32_t keyCode) override;
  void keyPress(int32_t charCode) override;
  void update(double dt) override;

  void moveCursor(int32_t dx, int32_t dy);
  void setTile(int32_t tile);

  std::shared_ptr<tiles::Tileset> uiTileset;
  std::shared_ptr<tiles::Tilemap> bgTilemap;
  std::shared_ptr<tiles::Tilemap> frontTilemap;
  int32_t cursorX = 0;
  int32_t cursorY = 0;
  std::shared_ptr<tiles::Tilemap> tilemap;

 private:
  bool hasCells() const;
};

}  // namespace vyx::devtools::tilemaps
