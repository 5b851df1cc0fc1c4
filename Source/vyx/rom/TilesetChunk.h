// A ROM record of a tile set: tile size, tile count and the tile images.
#pragma once

#include <memory>

#include "vyx/rom/RomChunk.h"
#include "vyx/tiles/Tileset.h"

namespace vyx::rom {

class TilesetChunk : public RomChunk {
 public:
  TilesetChunk(std::string name, Bytes data) : RomChunk(TILESET, std::move(name), std::move(data)) {}
  std::shared_ptr<tiles::Tileset> getTileset() const;
};

}  // namespace vyx::rom
