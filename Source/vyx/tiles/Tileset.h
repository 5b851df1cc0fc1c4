// A numbered list of tiles of one size. Tile number n (maps, tools) is the tile at position n - 1.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "vyx/Bytes.h"
#include "vyx/tiles/Tile.h"

namespace vyx::tiles {

class Tileset {
 public:
  static constexpr const char* CLASS_PATH = "vyx.tiles.Tileset";

  Tileset(int32_t tileSize, int32_t hTiles, int32_t vTiles);

  int32_t get_numTiles() const { return static_cast<int32_t>(tiles.size()); }
  // The tile numbers 1 … numTiles.
  std::vector<int32_t> getIndecies() const;
  // The tile at a 0-based position, or null outside the list.
  std::shared_ptr<Tile> get(int32_t position) const;
  // Appends a tile sharing bytes, which must hold tileSize × tileSize bytes.
  std::shared_ptr<Tile> pushTile(Bytes bytes);
  // Cuts an image of width × height bytes into tiles, row by row, and appends them.
  void fromBytes(const ByteVector& bytes, int32_t width, int32_t height);

  int32_t tileSize;
  std::vector<std::shared_ptr<Tile>> tiles;
  int32_t hTiles;
  int32_t vTiles;
};

}  // namespace vyx::tiles
