// The tool side of the ROM chunk kinds: payloads made from indexed Aseprite documents.
#include <algorithm>
#include <cstring>
#include <string_view>
#include <unordered_map>

#include "ase/Ase.h"
#include "ase/Frame.h"
#include "vyx/Error.h"
#include "vyx/rom/SpriteChunk.h"
#include "vyx/rom/TilemapChunk.h"
#include "vyx/rom/TilesetChunk.h"
#include "vyx/rom/tools/AseTools.h"

namespace vyx::rom {

namespace {
// The document's grid, cut row by row from the top: w × h tiles of the flattened frame 0.
struct Grid {
  int32_t w = 0, h = 0, columns = 0, rows = 0;
  Bytes image;
  int64_t width = 0;

  ByteVector tile(int32_t column, int32_t row) const {
    ByteVector out(static_cast<size_t>(int64_t{w} * h));
    for (int32_t y = 0; y < h; ++y) {
      const uint8_t* from = image->data() + (int64_t{row} * h + y) * width + int64_t{column} * w;
      std::memcpy(out.data() + int64_t{y} * w, from, static_cast<size_t>(w));
    }
    return out;
  }
};

Grid cutGrid(const Bytes& bytes, const char* indexedOnly) {
  auto doc = ase::Ase::fromBytes(bytes);
  if (doc->get_colorDepth() != 8) throw Error(indexedOnly);
  Grid grid;
  grid.w = doc->header->gridWidth;
  grid.h = doc->header->gridHeight;
  if (grid.w > 256 || grid.h > 256) throw Error("Tile cannot be larger than 256px for any dimension");
  if (grid.w == 256 || grid.h == 256) {
    throw Error("Tile cannot be 256px: the tile size is stored in one byte (at most 255)");
  }
  if (grid.w < 0 || grid.h < 0) throw Error("Invalid grid size " + std::to_string(grid.w) + "x" + std::to_string(grid.h));
  grid.image = tools::AseTools::merge(*doc);
  grid.width = doc->get_width();
  if (grid.w > 0 && grid.h > 0) {
    if (grid.w != grid.h) throw Error(tiles::Tile::sizeError(grid.w));
    grid.columns = doc->get_width() / grid.w;
    grid.rows = doc->get_height() / grid.h;
  }
  return grid;
}

// Tiles by content, so equal tiles are found without comparing every pair.
struct TileHash {
  size_t operator()(const ByteVector& tile) const {
    return std::hash<std::string_view>()(std::string_view(reinterpret_cast<const char*>(tile.data()), tile.size()));
  }
};
using TileIndex = std::unordered_map<ByteVector, int64_t, TileHash>;

bool blank(const ByteVector& tile) {
  for (uint8_t b : tile) {
    if (b != 0) return false;
  }
  return true;
}
}  // namespace

std::shared_ptr<TilesetChunk> TilesetChunk::fromAseprite(const Bytes& bytes, const std::string& name, bool dedupe) {
  Grid grid = cutGrid(bytes, "Only indexed aseprite files are allowed");
  std::vector<ByteVector> kept;
  TileIndex seen;
  for (int32_t r = 0; r < grid.rows; ++r) {
    for (int32_t c = 0; c < grid.columns; ++c) {
      ByteVector tile = grid.tile(c, r);
      if (tile.empty() || blank(tile)) continue;
      if (dedupe && !seen.emplace(tile, static_cast<int64_t>(kept.size())).second) continue;
      kept.push_back(std::move(tile));
    }
  }
  ByteVector payload{static_cast<uint8_t>(grid.w), static_cast<uint8_t>(grid.h)};
  RomChunk::writeInt32(payload, static_cast<int64_t>(kept.size()));
  for (const auto& tile : kept) payload.insert(payload.end(), tile.begin(), tile.end());
  return std::make_shared<TilesetChunk>(name, makeBytes(std::move(payload)));
}

TilemapBuild TilemapChunk::fromAseprite(const Bytes& bytes, const std::string& name) {
  auto tilesetChunk = TilesetChunk::fromAseprite(bytes, name);
  auto tileset = tilesetChunk->getTileset();
  Grid grid = cutGrid(bytes, "Only indexed aseprite files are allowed");
  // The first position of each tile as the engine loads the set.
  TileIndex first;
  for (size_t p = 0; p < tileset->tiles.size(); ++p) first.emplace(*tileset->tiles[p]->indecies, static_cast<int64_t>(p));
  ByteVector payload;
  RomChunk::writeName(payload, name);
  RomChunk::writeInt32(payload, grid.columns);
  RomChunk::writeInt32(payload, grid.rows);
  for (int32_t r = 0; r < grid.rows; ++r) {
    for (int32_t c = 0; c < grid.columns; ++c) {
      auto found = first.find(grid.tile(c, r));
      int64_t number = found == first.end() ? 0 : found->second + 1;
      if (number > 0xFFFF) throw Error("Overflow");
      payload.push_back(static_cast<uint8_t>(number & 0xFF));
      payload.push_back(static_cast<uint8_t>(number >> 8));
      payload.insert(payload.end(), {0, 0, 0});
    }
  }
  return TilemapBuild{std::make_shared<TilemapChunk>(name, makeBytes(std::move(payload))), std::move(tilesetChunk)};
}

std::shared_ptr<RomChunk> SpriteChunk::fromAseprite(const Bytes& bytes, const std::string& name) {
  auto doc = ase::Ase::fromBytes(bytes);
  if (doc->get_colorDepth() != 8) throw Error("Only indexed aseprite files are supported");
  const int32_t w = doc->get_width(), h = doc->get_height();
  if (w < 0 || h < 0 || w > 255 || h > 255) {
    throw Error("Sprite of " + std::to_string(w) + "x" + std::to_string(h) + " pixels: at most 255x255 fits");
  }
  ByteVector payload{static_cast<uint8_t>(w), static_cast<uint8_t>(h)};
  RomChunk::writeInt32(payload, static_cast<int64_t>(doc->frames.size()));
  for (size_t i = 0; i < doc->frames.size(); ++i) {
    RomChunk::writeInt32(payload, doc->frames[i] ? doc->frames[i]->get_duration() : 0);
    auto image = tools::AseTools::merge(*doc, static_cast<int32_t>(i));
    payload.insert(payload.end(), image->begin(), image->end());
  }
  return std::make_shared<RomChunk>(SPRITE, name, makeBytes(std::move(payload)));
}

}  // namespace vyx::rom
