#include "vyx/tiles/Tilemap.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <string>

#include "vyx/Error.h"
#include "vyx/FrameBuffer.h"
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

using Lut = std::array<uint8_t, 256>;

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

// count pixels read from src every step bytes; a value of 0 is transparent.
inline void drawSpan(uint8_t* dst, const uint8_t* src, int64_t count, int64_t step, const Lut& lut) {
  for (int64_t k = 0; k < count; ++k, src += step) {
    const uint8_t v = *src;
    if (v) dst[k] = lut[v];
  }
}

constexpr uint64_t ONES = 0x0101010101010101ull;

// A whole row of an 8-pixel tile, read from src every Step bytes. Rows along the tile's own rows
// are read as one word: an empty row is skipped, and an opaque row written as it is, or a row of
// only 0 and 1, is drawn at once.
template <int64_t Step>
inline void drawRow8(uint8_t* dst, const uint8_t* src, const Lut& lut, bool identity) {
  if constexpr ((Step == 1 || Step == -1) && std::endian::native == std::endian::little) {
    uint64_t word;
    std::memcpy(&word, Step == 1 ? src : src - 7, 8);
    if (word == 0) return;
    if constexpr (Step == -1) word = __builtin_bswap64(word);
    if (identity && ((word - ONES) & ~word & (ONES << 7)) == 0) {
      std::memcpy(dst, &word, 8);
      return;
    }
    if ((word & ~ONES) == 0) {
      // Only values 0 and 1, as in a one-bit glyph: every 1 becomes lut[1] at once.
      const uint64_t opaque = word * 0xFF;
      uint64_t under;
      std::memcpy(&under, dst, 8);
      under = (under & ~opaque) | (word * lut[1]);
      std::memcpy(dst, &under, 8);
      return;
    }
#pragma GCC unroll 8
    for (int k = 0; k < 8; ++k) {
      const auto v = static_cast<uint8_t>(word >> (8 * k));
      if (v) dst[k] = lut[v];
    }
  } else {
#pragma GCC unroll 8
    for (int k = 0; k < 8; ++k) {
      const uint8_t v = src[k * Step];
      if (v) dst[k] = lut[v];
    }
  }
}

// One screen row of a map: the cells of its map row and what every cell needs to draw.
struct RowDraw {
  const Tilemap::Cell* cells;
  int64_t columns;
  const std::shared_ptr<Tile>* tiles;
  uint64_t numTiles;
  const int32_t* renumber;  // the index map, or null
  uint64_t renumbered;
  int64_t ts;
  const Lut& lut;
  bool identity;
  // For each orientation (flipX | flipY << 1 | rot90cw << 2), the tile byte that shows at tile
  // column tx of this row is base + step * tx, and the next pixel of the row is step further.
  int64_t base[8];
  int64_t step[8];

  // ty: the pixel row inside the tiles.
  void orient(int64_t ty) {
    for (int code = 0; code < 8; ++code) {
      const bool flipX = code & 1, flipY = code & 2, rot = code & 4;
      if (!rot) {
        base[code] = (flipY ? ts - 1 - ty : ty) * ts + (flipX ? ts - 1 : 0);
        step[code] = flipX ? -1 : 1;
      } else {
        const int64_t sx = flipX ? ts - 1 - ty : ty;
        base[code] = flipY ? sx : (ts - 1) * ts + sx;
        step[code] = flipY ? ts : -ts;
      }
    }
  }

  static int codeOf(const Tilemap::Cell& cell) {
    return int{cell.flipX} | int{cell.flipY} << 1 | int{cell.rot90cw} << 2;
  }

  // The pixels of the tile a cell shows (after the index map), or null when it shows nothing.
  template <bool Renumber>
  const ByteVector* pixelsOf(const Tilemap::Cell& cell) const {
    // Tile numbers 1 … numTiles; anything else (0 and negatives included) is an empty cell.
    auto n = static_cast<uint64_t>(int64_t{cell.index} - 1);
    if (Renumber && n < numTiles) n = n < renumbered ? static_cast<uint64_t>(int64_t{renumber[n]} - 1) : numTiles;
    const Tile* tile = n < numTiles ? tiles[n].get() : nullptr;
    return tile ? tile->indecies.get() : nullptr;
  }

  // count pixels of a cell's tile row, from tile column from on.
  void drawPart(uint8_t* dst, const Tilemap::Cell& cell, int64_t from, int64_t count) const {
    const ByteVector* pixels = renumber ? pixelsOf<true>(cell) : pixelsOf<false>(cell);
    if (!pixels) return;
    const int code = codeOf(cell);
    const int64_t s = step[code];
    const int64_t start = base[code] + s * from;
    if (static_cast<int64_t>(pixels->size()) >= ts * ts) {
      drawSpan(dst, pixels->data() + start, count, s, lut);
      return;
    }
    // A tile buffer shorter than the set's tile size: positions past its end read 0.
    const uint8_t* src = pixels->data();
    const auto srcSize = static_cast<int64_t>(pixels->size());
    for (int64_t k = 0, pos = start; k < count; ++k, pos += s) {
      const uint8_t v = pos < srcSize ? src[pos] : 0;
      if (v) dst[k] = lut[v];
    }
  }

  // The whole 8-pixel tiles from screen column x on, with c the map column at x; returns the
  // column after the last whole tile before xEnd.
  template <bool Renumber>
  int64_t drawWhole8(uint8_t* dst, int64_t x, int64_t xEnd, int64_t& c) const {
    for (; x + 8 <= xEnd; x += 8) {
      const Tilemap::Cell& cell = cells[c];
      if (++c == columns) c = 0;
      const ByteVector* pixels = pixelsOf<Renumber>(cell);
      if (!pixels) continue;
      if (pixels->size() < 64) {
        drawPart(dst + x, cell, 0, 8);
        continue;
      }
      if (!(cell.flipX | cell.flipY | cell.rot90cw)) {
        drawRow8<1>(dst + x, pixels->data() + base[0], lut, identity);
        continue;
      }
      const int code = codeOf(cell);
      const uint8_t* src = pixels->data() + base[code];
      switch (code) {
        case 2: drawRow8<1>(dst + x, src, lut, identity); break;
        case 1:
        case 3: drawRow8<-1>(dst + x, src, lut, identity); break;
        case 4:
        case 5: drawRow8<-8>(dst + x, src, lut, identity); break;
        default: drawRow8<8>(dst + x, src, lut, identity); break;
      }
    }
    return x;
  }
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

  for (int64_t y = 0; y < height; ++y) {
    if (onScanline) {
      // A copy, so that a callback that replaces itself is not destroyed while it runs.
      auto callback = onScanline;
      callback(static_cast<int32_t>(y));
      // The callback may change anything for the rows still to come.
      identity = buildLut(lut, colorMap);
    }
    if (width <= 0) continue;
    if (!tileset || tileset->tileSize < 0) continue;  // nothing to draw from
    const int64_t ts = tileset->tileSize;
    // Read for every row: the callback may have replaced the buffer.
    uint8_t* const out = frameBuffer.indexBuffer ? frameBuffer.indexBuffer->data() : nullptr;
    const int64_t outSize = frameBuffer.indexBuffer ? static_cast<int64_t>(frameBuffer.indexBuffer->size()) : 0;

    const int64_t hy = y + scrollY_;
    const int64_t ty = wrap64(hy, ts);  // fails on a tile size of 0 before anything divides by it
    const int64_t r = wrap64(floorDiv(hy, ts), static_cast<int64_t>(map.size()));
    const Cell* const cells = map[static_cast<size_t>(r)].data();
    const int64_t columns = static_cast<int64_t>(map[static_cast<size_t>(r)].size());

    // Only the part of the row that lies inside the buffer is written.
    const int64_t rowStart = y * width;
    const int64_t xEnd = std::clamp<int64_t>(outSize - rowStart, 0, width);

    const int64_t wx = scrollX_;
    int64_t c = wrap64(floorDiv(wx, ts), columns);
    int64_t tx = wrap64(wx, ts);
    if (xEnd == 0) continue;

    // An empty index map still renumbers: every tile then has no entry and draws nothing.
    static const int32_t noEntry = 0;
    RowDraw row{cells, columns, tileset->tiles.data(), static_cast<uint64_t>(tileset->tiles.size()),
                indexMap ? (indexMap->empty() ? &noEntry : indexMap->data()) : nullptr,
                indexMap ? static_cast<uint64_t>(indexMap->size()) : 0,
                ts, lut, identity, {}, {}};
    row.orient(ty);
    uint8_t* const dst = out + rowStart;
    int64_t x = 0;
    if (tx != 0) {
      x = std::min(ts - tx, xEnd);
      row.drawPart(dst, cells[c], tx, x);
      if (++c == columns) c = 0;
    }
    if (ts == 8) x = row.renumber ? row.drawWhole8<true>(dst, x, xEnd, c) : row.drawWhole8<false>(dst, x, xEnd, c);
    for (; x < xEnd; x += ts) {
      row.drawPart(dst + x, cells[c], 0, std::min(ts, xEnd - x));
      if (++c == columns) c = 0;
    }
  }
}

}  // namespace vyx::tiles
