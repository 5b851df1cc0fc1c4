/*
 * Keeps the tile list behind a tile set: tile numbers for tools, bounds-checked lookup by
 * position, appending single tiles and cutting whole images into tiles. Each append goes to the
 * end, so tiles already added keep their positions.
 */
#include "vyx/tiles/Tileset.h"

#include <string>

#include "vyx/Error.h"

namespace vyx::tiles {

Tileset::Tileset(int32_t tileSize_, int32_t hTiles_, int32_t vTiles_)
    : tileSize(tileSize_), hTiles(hTiles_), vTiles(vTiles_) {}

std::vector<int32_t> Tileset::getIndecies() const {
  std::vector<int32_t> numbers(tiles.size());
  for (size_t i = 0; i < numbers.size(); ++i) numbers[i] = static_cast<int32_t>(i + 1);
  return numbers;
}

std::shared_ptr<Tile> Tileset::get(int32_t position) const {
  if (position < 0 || position >= get_numTiles()) return nullptr;
  return tiles[static_cast<size_t>(position)];
}

std::shared_ptr<Tile> Tileset::pushTile(Bytes bytes) {
  // The size is compared in 64 bits so that a large tileSize cannot overflow; a tileSize of 8
  // needs exactly 64 bytes.
  if (!bytes || tileSize < 0 || static_cast<int64_t>(bytes->size()) != int64_t{tileSize} * tileSize) {
    throw Error(Tile::sizeError(tileSize));
  }
  auto tile = std::make_shared<Tile>(tileSize, std::move(bytes));
  tiles.push_back(tile);
  return tile;
}

void Tileset::fromBytes(const ByteVector& bytes, int32_t width, int32_t height) {
  int64_t expected = int64_t{width} * height;
  if (expected != static_cast<int64_t>(bytes.size())) {
    throw Error("Invalid data size: expecting " + std::to_string(expected) + ", got: " + std::to_string(bytes.size()));
  }
  // With a size of 0 or less there is nothing to cut, but the data size check above still applies.
  if (tileSize <= 0) return;
  int32_t rows = height / tileSize;
  int32_t columns = width / tileSize;
  for (int32_t r = 0; r < rows; ++r) {
    for (int32_t c = 0; c < columns; ++c) {
      auto tile = std::make_shared<Tile>(tileSize);
      tile->yank(bytes, width, height, c * tileSize, r * tileSize);
      tiles.push_back(tile);
    }
  }
}

}  // namespace vyx::tiles
