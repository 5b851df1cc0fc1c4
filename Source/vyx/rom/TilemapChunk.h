// A ROM record of a tile map: its tile set's name, the grid size and the cells.
#pragma once

#include <memory>

#include "vyx/rom/RomChunk.h"
#include "vyx/tiles/Tilemap.h"

namespace ase::types {
struct ReaderLimits;
}

namespace vyx::rom {

class TilesetChunk;
struct TilemapBuild;

class TilemapChunk : public RomChunk {
 public:
  TilemapChunk(std::string name, Bytes data) : RomChunk(TILEMAP, std::move(name), std::move(data)) {}
  std::shared_ptr<tiles::Tilemap> getTilemap(std::shared_ptr<tiles::Tileset> tileset) const;

  // Tool side: an indexed Aseprite document cut on its grid into a tile set (de-duplicated) and
  // a map of cells numbering the first equal tile. Both chunks carry the given name.
  static TilemapBuild fromAseprite(const Bytes& bytes, const std::string& name);
  static TilemapBuild fromAseprite(const Bytes& bytes, const std::string& name, const ase::types::ReaderLimits& limits);
};

struct TilemapBuild {
  std::shared_ptr<TilemapChunk> tilemapChunk;
  std::shared_ptr<TilesetChunk> tilesetChunk;
};

}  // namespace vyx::rom
