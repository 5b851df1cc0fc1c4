// A ROM record of a tile map: its tile set's name, the grid size and the cells.
#pragma once

#include <memory>

#include "vyx/rom/RomChunk.h"
#include "vyx/tiles/Tilemap.h"

namespace vyx::rom {

class TilemapChunk : public RomChunk {
 public:
  TilemapChunk(std::string name, Bytes data) : RomChunk(TILEMAP, std::move(name), std::move(data)) {}
  std::shared_ptr<tiles::Tilemap> getTilemap(std::shared_ptr<tiles::Tileset> tileset) const;
};

}  // namespace vyx::rom
