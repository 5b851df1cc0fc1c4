// A ROM record of a tile set: tile size, tile count and the tile images.
#pragma once

#include <memory>

#include "vyx/rom/RomChunk.h"
#include "vyx/tiles/Tileset.h"

namespace ase::types {
struct ReaderLimits;
}

namespace vyx::rom {

class TilesetChunk : public RomChunk {
 public:
  TilesetChunk(std::string name, Bytes data) : RomChunk(TILESET, std::move(name), std::move(data)) {}
  std::shared_ptr<tiles::Tileset> getTileset() const;

  // Tool side: the tiles of an indexed Aseprite document's frame 0, cut on its grid row by row;
  // blank tiles are dropped, and with dedupe repeated ones too.
  static std::shared_ptr<TilesetChunk> fromAseprite(const Bytes& bytes, const std::string& name, bool dedupe = true);
  // The same, reading the document within the given limits; the flattened frame counts against the
  // document budget too.
  static std::shared_ptr<TilesetChunk> fromAseprite(const Bytes& bytes, const std::string& name, bool dedupe,
                                                    const ase::types::ReaderLimits& limits);
};

}  // namespace vyx::rom
