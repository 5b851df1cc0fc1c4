// The name and size of a new tile map, each changed through a value input; "[ OK ]" creates the map
// on the chosen tile set and hands it back through popScene, "[ CANCEL ]" hands back nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "vyx/tiles/Tileset.h"
#include "vyx/ui/MenuScene.h"

namespace vyx::devtools::tilemaps {

class TilemapSettings : public ui::MenuScene {
 public:
  static constexpr const char* CLASS_PATH = "vyx.devtools.tilemaps.TilemapSettings";
  // "[ OK ]" creates nothing while a size lies outside 1 … MAX_TILES, and traces sizeRefusal.
  static constexpr int32_t MAX_TILES = 1024;
  // Why a map of these sizes cannot be made and what fits, or "" when it can.
  static std::string sizeRefusal(int32_t hTiles, int32_t vTiles);

  TilemapSettings(VYX& engine, const std::shared_ptr<tiles::Tileset>& tileset);
  std::string classPath() const override { return CLASS_PATH; }

  void updateText();

  std::u16string tilemapName = u"new_tilemap";
  int32_t hTiles = 8;
  int32_t vTiles = 8;
  std::shared_ptr<ui::MenuItem> nameItem;
  std::shared_ptr<ui::MenuItem> hTilesItem;
  std::shared_ptr<ui::MenuItem> vTilesItem;

 private:
  // Opens a value input with the title and value; its text reaches apply, then the rows redraw.
  void ask(const std::u16string& title, const std::u16string& value,
           std::function<void(TilemapSettings&, const std::u16string&)> apply);
  void create(const std::shared_ptr<tiles::Tileset>& tileset);
};

}  // namespace vyx::devtools::tilemaps
