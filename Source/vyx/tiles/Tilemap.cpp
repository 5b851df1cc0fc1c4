#include "vyx/tiles/Tilemap.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <string>

#include "vyx/Error.h"
#include "vyx/FrameBuffer.h"
#include "vyx/graphics/Blend.h"
#include "vyx/tools/MathTools.h"

namespace vyx::tiles {

namespace {

[[noreturn, gnu::noinline, gnu::cold]] void modByZero() { throw Error("Mod by 0 Error."); }

// The mathematical remainder in 64 bits, failing on 0 the way wrapi does.
inline int64_t wrap64(int64_t value, int64_t m) {
  if (m == 0) modByZero();
  int64_t r = value % m;
  return r < 0 ? r + (m < 0 ? -m : m) : r;
}

inline int64_t floorDiv(int64_t value, int64_t d) {
  int64_t q = value / d;
  return (value % d != 0 && ((value < 0) != (d < 0))) ? q - 1 : q;
}

using Lut = graphics::IndexLookup;

// The byte written for each pixel value 1 … 255 (entry 0 is never read: 0 is transparent).
// Returns whether every value is written as it is.
bool buildLut(Lut& lut, const Tilemap::IndexList& colorMap) {
  lut[0] = 0;
  if (!colorMap) {
    for (size_t v = 1; v < lut.size(); ++v) lut[v] = static_cast<uint8_t>(v);
    return true;
  }
  const size_t n = colorMap->size();
  const int32_t* cm = colorMap->data();
  bool identity = true;
  for (size_t v = 1; v < lut.size(); ++v) {
    lut[v] = v - 1 < n ? static_cast<uint8_t>(cm[v - 1] & 0xFF) : 0;
    identity = identity && lut[v] == v;
  }
  return identity;
}

// count tile bytes read every step bytes from src.
inline void copySpan(uint8_t* line, const uint8_t* src, int64_t count, int64_t step) {
  if (step == 1) {
    std::memcpy(line, src, static_cast<size_t>(count));
    return;
  }
  for (int64_t k = 0; k < count; ++k, src += step) line[k] = *src;
}

// A whole row of an 8-pixel tile, read every Step bytes from src.
template <int64_t Step>
inline void copyRow8(uint8_t* line, const uint8_t* src) {
  if constexpr (Step == 1) {
    std::memcpy(line, src, 8);
  } else if constexpr (Step == -1 && std::endian::native == std::endian::little) {
    uint64_t word;
    std::memcpy(&word, src - 7, 8);
    word = __builtin_bswap64(word);
    std::memcpy(line, &word, 8);
  } else {
#pragma GCC unroll 8
    for (int k = 0; k < 8; ++k) line[k] = src[k * Step];
  }
}

// What an empty cell shows: zeros, enough for tiles of up to 64 x 64 pixels (a larger tile reads
// 0 past the end, like any short tile).
constexpr std::array<uint8_t, 64 * 64> NOTHING{};

// What a visited cell shows: its tile's bytes (NOTHING for nothing) and its orientation, numbered
// flipX | flipY << 1 | rot90cw << 2.
struct CellTile {
  const uint8_t* data;
  int64_t size;
  int code;
};

// Where a screen row lies in the map: the map row and the pixel row inside its tiles. The next
// screen row is most often the next pixel row, so the divisions run only when it is not.
class MapRowCursor {
 public:
  // To map pixel row hy of a map of rows rows of ts-pixel tiles. Fails with "Mod by 0 Error." on a
  // tile size of 0 or a map without rows.
  void moveTo(int64_t hy, int64_t ts, int64_t rows) {
    if (known_ && hy == hy_ + 1 && ts == ts_ && rows == rows_) {
      if (++pixelRow_ == ts) {
        pixelRow_ = 0;
        if (++row_ == rows) row_ = 0;
      }
    } else {
      pixelRow_ = wrap64(hy, ts);  // fails on a tile size of 0 before anything divides by it
      row_ = wrap64(floorDiv(hy, ts), rows);
      ts_ = ts;
      rows_ = rows;
    }
    hy_ = hy;
    known_ = true;
  }
  void forget() { known_ = false; }
  int64_t row() const { return row_; }
  int64_t pixelRow() const { return pixelRow_; }

 private:
  bool known_ = false;
  int64_t hy_ = 0, ts_ = 0, rows_ = 0;
  int64_t row_ = 0, pixelRow_ = 0;
};

// The tiles a screen row crosses, left to right from the map column that the horizontal scroll
// puts at the left edge, each looked up through the index map. Every screen row of a map row
// crosses the same cells, so they are looked up once for all of them; the start column is worked
// out again only when the scroll, the tile size or the row length changes.
class RowTiles {
 public:
  void forget() {
    startKnown_ = false;
    tilesKnown_ = false;
  }

  // The start for horizontal scroll wx over rows of columns cells of ts-pixel tiles. Fails with
  // "Mod by 0 Error." on a row without cells.
  void startAt(int64_t wx, int64_t ts, int64_t columns) {
    if (startKnown_ && wx == wx_ && ts == ts_ && columns == columns_) return;
    column_ = wrap64(floorDiv(wx, ts), columns);
    firstPixel_ = wrap64(wx, ts);
    startKnown_ = true;
    wx_ = wx;
    ts_ = ts;
    columns_ = columns;
  }
  // The pixel column inside the first tile at the left edge.
  int64_t firstPixel() const { return firstPixel_; }

  // The tiles of the cells of map row r that width screen pixels cross; true when they were
  // looked up anew rather than kept from the row before.
  bool cross(const Tilemap& map, int64_t r, int64_t width) {
    const int64_t count = (firstPixel_ + width + ts_ - 1) / ts_;
    if (tilesKnown_ && r == row_ && column_ == tilesColumn_ && count == static_cast<int64_t>(tiles_.size())) {
      return false;
    }
    lookUp(map, map.map[static_cast<size_t>(r)], count);
    tilesKnown_ = true;
    row_ = r;
    tilesColumn_ = column_;
    return true;
  }
  const std::vector<CellTile>& tiles() const { return tiles_; }

 private:
  void lookUp(const Tilemap& map, const std::vector<Tilemap::Cell>& cells, int64_t count) {
    const auto& set = map.tileset->tiles;
    const auto numTiles = static_cast<uint64_t>(set.size());
    // An empty index map still renumbers: no tile then has an entry, and none draws.
    const int32_t* renumber = map.indexMap ? map.indexMap->data() : nullptr;
    const auto renumbered = map.indexMap ? static_cast<uint64_t>(map.indexMap->size()) : 0;
    const bool renumbers = map.indexMap != nullptr;
    tiles_.resize(static_cast<size_t>(count));
    size_t c = static_cast<size_t>(column_);
    for (CellTile& tile : tiles_) {
      const Tilemap::Cell& cell = cells[c];
      if (++c == cells.size()) c = 0;
      // Tile numbers 1 … numTiles; anything else (0 and negatives included) is an empty cell.
      auto n = static_cast<uint64_t>(int64_t{cell.index} - 1);
      if (renumbers && n < numTiles) n = n < renumbered ? static_cast<uint64_t>(int64_t{renumber[n]} - 1) : numTiles;
      const Tile* shown = n < numTiles ? set[n].get() : nullptr;
      const ByteVector* pixels = shown ? shown->indecies.get() : nullptr;
      tile = pixels ? CellTile{pixels->data(), static_cast<int64_t>(pixels->size()),
                               int{cell.flipX} | int{cell.flipY} << 1 | int{cell.rot90cw} << 2}
                    : CellTile{NOTHING.data(), static_cast<int64_t>(NOTHING.size()), 0};
    }
  }

  bool startKnown_ = false;
  int64_t wx_ = 0, ts_ = 0, columns_ = 0;
  int64_t column_ = 0, firstPixel_ = 0;
  bool tilesKnown_ = false;
  int64_t row_ = 0, tilesColumn_ = 0;
  std::vector<CellTile> tiles_;
};

// Where pixel row ty of a tile of size ts begins for an orientation, and the step from one pixel of
// the row to the next: the tile byte at tile column tx is rowBase + rowStep * tx.
constexpr int64_t rowBase(int code, int64_t ts, int64_t ty) {
  const bool flipX = code & 1, flipY = code & 2, rot = code & 4;
  if (!rot) return (flipY ? ts - 1 - ty : ty) * ts + (flipX ? ts - 1 : 0);
  const int64_t sx = flipX ? ts - 1 - ty : ty;
  return flipY ? sx : (ts - 1) * ts + sx;
}

constexpr int64_t rowStep(int code, int64_t ts) {
  if (!(code & 4)) return code & 1 ? -1 : 1;
  return code & 2 ? ts : -ts;
}

// count pixels of a tile's row ty, from tile column from on. A tile buffer shorter than the set's
// tile size reads 0 past its end.
inline void copyTileRow(uint8_t* line, const CellTile& tile, int64_t ts, int64_t ty, int64_t from, int64_t count) {
  const int64_t step = rowStep(tile.code, ts);
  const int64_t start = rowBase(tile.code, ts, ty) + step * from;
  if (tile.size >= ts * ts) {
    copySpan(line, tile.data + start, count, step);
    return;
  }
  for (int64_t k = 0, pos = start; k < count; ++k, pos += step) line[k] = pos < tile.size ? tile.data[pos] : 0;
}

// width pixels of row ty of the tiles, from pixel column firstPixel of the first one on.
inline void gatherRow(uint8_t* line, const CellTile* tile, int64_t ts, int64_t ty, int64_t firstPixel, int64_t width) {
  int64_t x = 0;
  if (firstPixel != 0) {
    x = std::min(ts - firstPixel, width);
    copyTileRow(line, *tile++, ts, ty, firstPixel, x);
  }
  for (; x < width; x += ts) copyTileRow(line + x, *tile++, ts, ty, 0, std::min(ts, width - x));
}

// All eight rows of a whole 8-pixel tile in one orientation, row ty at out + ty * stride.
template <int Code>
void orientTile8(uint8_t* out, int64_t stride, const uint8_t* data) {
  for (int64_t ty = 0; ty < 8; ++ty, out += stride) copyRow8<rowStep(Code, 8)>(out, data + rowBase(Code, 8, ty));
}

constexpr void (*ORIENT_TILE8[8])(uint8_t*, int64_t, const uint8_t*) = {orientTile8<0>, orientTile8<1>, orientTile8<2>,
                                                                        orientTile8<3>, orientTile8<4>, orientTile8<5>,
                                                                        orientTile8<6>, orientTile8<7>};

// Every pixel row of the tiles a map row crosses, side by side: the screen rows of that map row
// then read their pixels from it. Gathered tile by tile, so each tile's orientation is worked out
// once for all its rows.
class TileStrip {
 public:
  // Larger tiles are gathered row by row instead: a strip of them would be large.
  static constexpr int64_t MAX_TILE = 64;

  void gather(const std::vector<CellTile>& tiles, int64_t ts) {
    width_ = static_cast<int64_t>(tiles.size()) * ts;
    bytes_.resize(static_cast<size_t>(ts * width_));
    uint8_t* out = bytes_.data();
    for (const CellTile& tile : tiles) {
      if (ts == 8 && tile.size >= 64) {
        ORIENT_TILE8[tile.code](out, width_, tile.data);
      } else {
        for (int64_t ty = 0; ty < ts; ++ty) copyTileRow(out + ty * width_, tile, ts, ty, 0, ts);
      }
      out += ts;
    }
  }

  const uint8_t* row(int64_t ty) const { return bytes_.data() + ty * width_; }

 private:
  int64_t width_ = 0;
  std::vector<uint8_t> bytes_;
};

}  // namespace

Tilemap::Tilemap(std::shared_ptr<Tileset> tileset_, int32_t hTiles_, int32_t vTiles_, IndexList colorMap_)
    : tileset(std::move(tileset_)), hTiles(hTiles_), vTiles(vTiles_), colorMap(std::move(colorMap_)) {
  if (hTiles > 0 && vTiles > 0) {
    map.assign(static_cast<size_t>(vTiles), std::vector<Cell>(static_cast<size_t>(hTiles)));
  }
}

// Products wrap to 32 bits the way the engine's integers do, without signed overflow.
int32_t Tilemap::get_pixelWidth() const {
  return tileset ? static_cast<int32_t>(int64_t{tileset->tileSize} * hTiles) : 0;
}

int32_t Tilemap::get_pixelHeight() const {
  return tileset ? static_cast<int32_t>(int64_t{tileset->tileSize} * vTiles) : 0;
}

// A map without a tile set has no pixels to scroll over: it keeps 0, as it draws nothing.
int32_t Tilemap::set_scrollX(int32_t value) {
  return scrollX_ = tileset ? tools::MathTools::wrapi(value, get_pixelWidth()) : 0;
}

int32_t Tilemap::set_scrollY(int32_t value) {
  return scrollY_ = tileset ? tools::MathTools::wrapi(value, get_pixelHeight()) : 0;
}

void Tilemap::clear() {
  for (auto& row : map) std::fill(row.begin(), row.end(), Cell{});
}

std::shared_ptr<Tilemap> Tilemap::clone() const {
  auto copy = std::make_shared<Tilemap>(tileset, hTiles, vTiles, colorMap);
  for (size_t r = 0; r < map.size() && r < copy->map.size(); ++r) {
    auto& to = copy->map[r];
    std::copy_n(map[r].begin(), std::min(map[r].size(), to.size()), to.begin());
  }
  return copy;
}

void Tilemap::fill(int32_t index) {
  for (auto& row : map) {
    for (auto& cell : row) cell.index = index;
  }
}

bool Tilemap::inBounds(int32_t x, int32_t y) const {
  return y >= 0 && static_cast<size_t>(y) < map.size() && x >= 0 && static_cast<size_t>(x) < map[y].size();
}

Tilemap::Cell* Tilemap::get(int32_t x, int32_t y) { return inBounds(x, y) ? &map[y][x] : nullptr; }

const Tilemap::Cell* Tilemap::get(int32_t x, int32_t y) const { return inBounds(x, y) ? &map[y][x] : nullptr; }

void Tilemap::set(int32_t x, int32_t y, int32_t index, bool flipX, bool flipY, bool rot90cw) {
  if (!inBounds(x, y)) {
    throw Error("Out of tile map bounds (col: " + std::to_string(x) + ", line: " + std::to_string(y) +
                ", size: " + std::to_string(hTiles) + " x " + std::to_string(vTiles) + ")");
  }
  map[y][x] = Cell{index, flipX, flipY, rot90cw};
}

const Tile* Tilemap::tileOf(const Cell& cell) const {
  if (!tileset) return nullptr;
  int64_t n = cell.index;
  if (indexMap) {
    if (n < 1 || n > static_cast<int64_t>(indexMap->size())) return nullptr;
    n = (*indexMap)[static_cast<size_t>(n - 1)];
  }
  if (n < 1 || n > static_cast<int64_t>(tileset->tiles.size())) return nullptr;
  const Tile* tile = tileset->tiles[static_cast<size_t>(n - 1)].get();
  return tile && tile->indecies ? tile : nullptr;
}

int32_t Tilemap::readTilePixel(int32_t column, int32_t row, int32_t px, int32_t py) const {
  const Cell* cell = get(column, row);
  if (!cell) return 0;
  const int64_t ts = tileset ? tileset->tileSize : 0;
  int64_t x = px;
  int64_t y = py;
  if (cell->rot90cw) {
    int64_t oldX = x;
    x = y;
    y = ts - 1 - oldX;
  }
  if (cell->flipX) x = ts - 1 - x;
  if (cell->flipY) y = ts - 1 - y;
  const Tile* tile = tileOf(*cell);
  if (!tile) return 0;
  int64_t pos = y * ts + x;
  if (pos < 0 || pos >= static_cast<int64_t>(tile->indecies->size())) return 0;
  return (*tile->indecies)[static_cast<size_t>(pos)];
}

void Tilemap::render(FrameBuffer& frameBuffer) {
  const int64_t width = frameBuffer.frameWidth;
  const int64_t height = frameBuffer.frameHeight;
  Lut lut;
  bool identity = buildLut(lut, colorMap);
  MapRowCursor at;
  RowTiles across;
  TileStrip strip;
  std::vector<uint8_t> line;  // one screen row of tile bytes, when there is no strip

  for (int64_t y = 0; y < height; ++y) {
    if (onScanline) {
      // A copy, so that a callback that replaces itself is not destroyed while it runs.
      auto callback = onScanline;
      callback(static_cast<int32_t>(y));
      // The callback may change anything for the rows still to come.
      identity = buildLut(lut, colorMap);
      at.forget();
      across.forget();
    }
    if (width <= 0) continue;
    if (!tileset || tileset->tileSize < 0) continue;  // nothing to draw from
    const int64_t ts = tileset->tileSize;
    at.moveTo(y + scrollY_, ts, static_cast<int64_t>(map.size()));
    const int64_t r = at.row();
    across.startAt(scrollX_, ts, static_cast<int64_t>(map[static_cast<size_t>(r)].size()));

    // Only the part of the row that lies inside the buffer is written; the buffer is read for
    // every row, as the callback may have replaced it.
    const int64_t outSize = frameBuffer.indexBuffer ? static_cast<int64_t>(frameBuffer.indexBuffer->size()) : 0;
    const int64_t rowStart = y * width;
    const int64_t xEnd = std::clamp<int64_t>(outSize - rowStart, 0, width);
    if (xEnd == 0) continue;

    const bool anew = across.cross(*this, r, xEnd);
    const uint8_t* pixels;
    // A callback may change the cells or the tiles before any row: then each row is gathered alone.
    if (!onScanline && ts <= TileStrip::MAX_TILE) {
      if (anew) strip.gather(across.tiles(), ts);
      pixels = strip.row(at.pixelRow()) + across.firstPixel();
    } else {
      if (static_cast<int64_t>(line.size()) < xEnd) line.resize(static_cast<size_t>(xEnd));
      gatherRow(line.data(), across.tiles().data(), ts, at.pixelRow(), across.firstPixel(), xEnd);
      pixels = line.data();
    }
    graphics::blendRowWide(frameBuffer.indexBuffer->data() + rowStart, pixels, xEnd, identity ? nullptr : &lut);
  }
}

}  // namespace vyx::tiles
