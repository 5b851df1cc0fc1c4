// The tool side of the ROM chunk kinds: payloads made from indexed Aseprite documents. The work
// and the memory of every builder follow its output: tiles are found again by hash over one store
// of the kept tiles, with no buffer per cell, and a chunk that its format cannot hold is refused
// before it is built; what the document's header already refuses, before any cel is read. The one
// size rule of every builder is the image it flattens the document to, against flattenedBytes.
#include <cstring>
#include <limits>
#include <string_view>
#include <unordered_set>

#include "ase/Ase.h"
#include "ase/AseHeader.h"
#include "ase/Frame.h"
#include "ase/types/ReaderLimits.h"
#include "vyx/Error.h"
#include "vyx/rom/SpriteChunk.h"
#include "vyx/rom/TilemapChunk.h"
#include "vyx/rom/TilesetChunk.h"
#include "vyx/rom/tools/AseTools.h"

namespace vyx::rom {

namespace {

constexpr int64_t MOST_PAYLOAD = std::numeric_limits<int32_t>::max();
constexpr int64_t MOST_TILE_NUMBER = 0xFFFF;

// The document's grid over its flattened frame 0: w × h tiles, cut row by row from the top.
struct Grid {
  int32_t w = 0, h = 0, columns = 0, rows = 0;
  Bytes image;
  int64_t width = 0;

  // Copies the tile's bytes to out, row after row.
  void copy(int32_t column, int32_t row, uint8_t* out) const {
    for (int32_t y = 0; y < h; ++y) {
      const uint8_t* from = image->data() + (int64_t{row} * h + y) * width + int64_t{column} * w;
      std::memcpy(out + int64_t{y} * w, from, static_cast<size_t>(w));
    }
  }
};

// Refuses a flattened output beyond the limits.
void checkFlattened(int64_t bytes, const std::string& what, const ase::types::ReaderLimits& limits) {
  if (bytes > limits.flattenedBytes) {
    throw Error(what + " flattens to " + std::to_string(bytes) + " bytes (flattenedBytes limit: at most " +
                std::to_string(limits.flattenedBytes) + ")");
  }
}

// A document read from a copy of the bytes, which the caller may go on changing.
std::shared_ptr<ase::Ase> readDocument(const Bytes& bytes, const ase::types::ReaderLimits& limits) {
  if (!bytes) throw Error("No bytes to read");
  return ase::Ase::fromBytes(std::span<const uint8_t>(*bytes), limits);
}

// The document's header alone; bytes too short to hold one get the reader's own error.
std::shared_ptr<ase::AseHeader> headerOf(const Bytes& bytes, const ase::types::ReaderLimits& limits) {
  if (!bytes || bytes->size() < ase::AseHeader::SIZE) return readDocument(bytes, limits)->header;
  return ase::AseHeader::fromBytes(std::span<const uint8_t>(*bytes).first(ase::AseHeader::SIZE));
}

// The grid of the document that the header describes, without its image.
Grid gridOf(const ase::AseHeader& header, const ase::types::ReaderLimits& limits) {
  if (header.colorDepth != 8) throw Error("Only indexed aseprite files are allowed");
  Grid grid;
  grid.w = header.gridWidth;
  grid.h = header.gridHeight;
  if (grid.w > 256 || grid.h > 256) throw Error("Tile cannot be larger than 256px for any dimension");
  if (grid.w == 256 || grid.h == 256) {
    throw Error("Tile cannot be 256px: the tile size is stored in one byte (at most 255)");
  }
  if (grid.w < 0 || grid.h < 0)
    throw Error("Invalid grid size " + std::to_string(grid.w) + "x" + std::to_string(grid.h));
  checkFlattened(int64_t{header.width} * header.height,
                 "Document of " + std::to_string(header.width) + "x" + std::to_string(header.height) + " pixels",
                 limits);
  grid.width = header.width;
  if (grid.w > 0 && grid.h > 0) {
    if (grid.w != grid.h) throw Error(tiles::Tile::sizeError(grid.w));
    grid.columns = header.width / grid.w;
    grid.rows = header.height / grid.h;
  }
  return grid;
}

// Frame 0 of the document, flattened: the image its grid is cut from, up to the limit gridOf held
// the header to.
Bytes frameZero(const Bytes& bytes, const ase::types::ReaderLimits& limits) {
  return tools::AseTools::merge(*readDocument(bytes, limits), 0, limits.flattenedBytes);
}

// Refuses a sprite of frames × w × h pixels beyond the limits or a chunk.
void checkSprite(int64_t frames, int32_t w, int32_t h, const std::string& name,
                 const ase::types::ReaderLimits& limits) {
  checkFlattened(
      frames * w * h,
      "Sprite of " + std::to_string(frames) + " frames of " + std::to_string(w) + "x" + std::to_string(h) + " pixels",
      limits);
  const int64_t size = 6 + frames * (4 + int64_t{w} * h);
  if (size > MOST_PAYLOAD) {
    throw Error("Sprite '" + name + "' of " + std::to_string(frames) + " frames needs " + std::to_string(size) +
                " bytes: a chunk holds at most " + std::to_string(MOST_PAYLOAD));
  }
}

// The kept tiles, one after another in one store, and a set of their positions by content.
class TileStore {
 public:
  explicit TileStore(size_t tileBytes) : tileBytes(tileBytes), seen(16, Hash{this}, Equal{this}) {}
  TileStore(const TileStore&) = delete;
  TileStore& operator=(const TileStore&) = delete;

  // Cuts the grid's tile and keeps it unless it is blank or (with dedupe) kept already. Gives the
  // tile's position among the kept ones, or -1 for a blank tile.
  int64_t add(const Grid& grid, int32_t column, int32_t row, bool dedupe) {
    size_t at = store.size();
    store.resize(at + tileBytes);
    grid.copy(column, row, store.data() + at);
    const uint8_t* tile = store.data() + at;
    bool blank = tileBytes == 0 || (tile[0] == 0 && std::memcmp(tile, tile + 1, tileBytes - 1) == 0);
    if (blank) {
      store.resize(at);
      return -1;
    }
    auto position = static_cast<uint32_t>(at / tileBytes);
    if (dedupe) {
      auto [found, added] = seen.insert(position);
      if (!added) {
        store.resize(at);
        return *found;
      }
    }
    return position;
  }
  int64_t count() const { return tileBytes ? static_cast<int64_t>(store.size() / tileBytes) : 0; }
  const ByteVector& bytes() const { return store; }

 private:
  std::string_view tile(uint32_t position) const {
    return {reinterpret_cast<const char*>(store.data()) + size_t{position} * tileBytes, tileBytes};
  }
  struct Hash {
    const TileStore* owner;
    size_t operator()(uint32_t position) const { return std::hash<std::string_view>()(owner->tile(position)); }
  };
  struct Equal {
    const TileStore* owner;
    bool operator()(uint32_t a, uint32_t b) const { return owner->tile(a) == owner->tile(b); }
  };

  size_t tileBytes;
  ByteVector store;
  std::unordered_set<uint32_t, Hash, Equal> seen;
};

std::shared_ptr<TilesetChunk> tilesetOf(const Grid& grid, const std::string& name, const TileStore& tiles) {
  int64_t size = 6 + static_cast<int64_t>(tiles.bytes().size());
  if (size > MOST_PAYLOAD) {
    throw Error("Tile set '" + name + "' of " + std::to_string(tiles.count()) + " tiles needs " + std::to_string(size) +
                " bytes: a chunk holds at most " + std::to_string(MOST_PAYLOAD));
  }
  ByteVector payload{static_cast<uint8_t>(grid.w), static_cast<uint8_t>(grid.h)};
  payload.reserve(static_cast<size_t>(size));
  RomChunk::writeInt32(payload, tiles.count());
  payload.insert(payload.end(), tiles.bytes().begin(), tiles.bytes().end());
  return std::make_shared<TilesetChunk>(name, makeBytes(std::move(payload)));
}

}  // namespace

std::shared_ptr<TilesetChunk> TilesetChunk::fromAseprite(const Bytes& bytes, const std::string& name, bool dedupe) {
  return fromAseprite(bytes, name, dedupe, ase::types::ReaderLimits{});
}

std::shared_ptr<TilesetChunk> TilesetChunk::fromAseprite(const Bytes& bytes, const std::string& name, bool dedupe,
                                                         const ase::types::ReaderLimits& limits) {
  Grid grid = gridOf(*headerOf(bytes, limits), limits);
  grid.image = frameZero(bytes, limits);
  TileStore tiles(static_cast<size_t>(int64_t{grid.w} * grid.h));
  for (int32_t r = 0; r < grid.rows; ++r) {
    for (int32_t c = 0; c < grid.columns; ++c) tiles.add(grid, c, r, dedupe);
  }
  return tilesetOf(grid, name, tiles);
}

TilemapBuild TilemapChunk::fromAseprite(const Bytes& bytes, const std::string& name) {
  return fromAseprite(bytes, name, ase::types::ReaderLimits{});
}

TilemapBuild TilemapChunk::fromAseprite(const Bytes& bytes, const std::string& name,
                                        const ase::types::ReaderLimits& limits) {
  Grid grid = gridOf(*headerOf(bytes, limits), limits);
  const int64_t cells = int64_t{grid.columns} * grid.rows;
  const int64_t size = 1 + static_cast<int64_t>(name.size()) + 8 + cells * 5;
  if (size > MOST_PAYLOAD) {
    throw Error("Tile map '" + name + "' of " + std::to_string(grid.columns) + "x" + std::to_string(grid.rows) +
                " cells needs " + std::to_string(size) + " bytes: a chunk holds at most " +
                std::to_string(MOST_PAYLOAD));
  }
  grid.image = frameZero(bytes, limits);
  ByteVector payload;
  RomChunk::writeName(payload, name);
  RomChunk::writeInt32(payload, grid.columns);
  RomChunk::writeInt32(payload, grid.rows);
  // Every cell's three flag bytes stay 0; its tile number is written in its first two.
  payload.resize(static_cast<size_t>(size));
  uint8_t* cell = payload.data() + (payload.size() - static_cast<size_t>(cells * 5));
  // Kept tiles are all different, so a cell's tile is the first equal one of the set as the engine
  // loads it: its position among the kept tiles.
  TileStore tiles(static_cast<size_t>(int64_t{grid.w} * grid.h));
  for (int32_t r = 0; r < grid.rows; ++r) {
    for (int32_t c = 0; c < grid.columns; ++c, cell += 5) {
      int64_t number = tiles.add(grid, c, r, true) + 1;
      if (number > MOST_TILE_NUMBER) {
        throw Error("Tile map '" + name + "' needs more than " + std::to_string(MOST_TILE_NUMBER) +
                    " different tiles: its cells number them in 16 bits");
      }
      cell[0] = static_cast<uint8_t>(number & 0xFF);
      cell[1] = static_cast<uint8_t>(number >> 8);
    }
  }
  auto tilesetChunk = tilesetOf(grid, name, tiles);
  return TilemapBuild{std::make_shared<TilemapChunk>(name, makeBytes(std::move(payload))), std::move(tilesetChunk)};
}

std::shared_ptr<RomChunk> SpriteChunk::fromAseprite(const Bytes& bytes, const std::string& name) {
  return fromAseprite(bytes, name, ase::types::ReaderLimits{});
}

std::shared_ptr<RomChunk> SpriteChunk::fromAseprite(const Bytes& bytes, const std::string& name,
                                                    const ase::types::ReaderLimits& limits) {
  auto header = headerOf(bytes, limits);
  if (header->colorDepth != 8) throw Error("Only indexed aseprite files are supported");
  const int32_t w = header->width, h = header->height;
  if (w < 0 || h < 0 || w > 255 || h > 255) {
    throw Error("Sprite of " + std::to_string(w) + "x" + std::to_string(h) + " pixels: at most 255x255 fits");
  }
  checkSprite(header->frames, w, h, name, limits);
  // The reader reads exactly the header's frames, so the checks above hold for what it returns.
  auto doc = readDocument(bytes, limits);
  const auto frames = static_cast<int64_t>(doc->frames.size());
  const int64_t size = 6 + frames * (4 + int64_t{w} * h);
  ByteVector payload{static_cast<uint8_t>(w), static_cast<uint8_t>(h)};
  payload.reserve(static_cast<size_t>(size));
  RomChunk::writeInt32(payload, frames);
  for (size_t i = 0; i < doc->frames.size(); ++i) {
    RomChunk::writeInt32(payload, doc->frames[i] ? doc->frames[i]->get_duration() : 0);
    auto image = tools::AseTools::merge(*doc, static_cast<int32_t>(i), limits.flattenedBytes);
    payload.insert(payload.end(), image->begin(), image->end());
  }
  return std::make_shared<RomChunk>(SPRITE, name, makeBytes(std::move(payload)));
}

}  // namespace vyx::rom
