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

// One screen row of a map: the cells of its map row and what every cell needs to read its tile.
// A row is first gathered as the tiles' own bytes (0 where a cell shows nothing), then blended
// into the frame in one pass.
struct RowDraw {
  const Tilemap::Cell* cells;
  int64_t columns;
  const std::shared_ptr<Tile>* tiles;
  uint64_t numTiles;
  const int32_t* renumber;  // the index map, or null
  uint64_t renumbered;
  int64_t ts;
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

  // What one visited cell shows: its tile's bytes (null for nothing) and its orientation.
  struct Entry {
    const uint8_t* data;
    int64_t size;
    int code;
  };

  // The cells that a screen row visits from map column c on, in screen order.
  void resolve(std::vector<Entry>& entries, int64_t c, int64_t visits) const {
    entries.resize(static_cast<size_t>(visits));
    for (auto& entry : entries) {
      const Tilemap::Cell& cell = cells[c];
      if (++c == columns) c = 0;
      const ByteVector* pixels = renumber ? pixelsOf<true>(cell) : pixelsOf<false>(cell);
      entry = pixels ? Entry{pixels->data(), static_cast<int64_t>(pixels->size()), codeOf(cell)} : Entry{nullptr, 0, 0};
    }
  }

  // count pixels of an entry's tile row, from tile column from on.
  void gatherPart(uint8_t* line, const Entry& entry, int64_t from, int64_t count) const {
    if (!entry.data) {
      std::memset(line, 0, static_cast<size_t>(count));
      return;
    }
    const int64_t s = step[entry.code];
    const int64_t start = base[entry.code] + s * from;
    if (entry.size >= ts * ts) {
      copySpan(line, entry.data + start, count, s);
      return;
    }
    // A tile buffer shorter than the set's tile size: positions past its end read 0.
    for (int64_t k = 0, pos = start; k < count; ++k, pos += s) line[k] = pos < entry.size ? entry.data[pos] : 0;
  }

  // The whole 8-pixel tiles from screen column x on, from entry k on; returns the column after the
  // last whole tile before xEnd.
  int64_t gatherWhole8(uint8_t* line, int64_t x, int64_t xEnd, const Entry*& entry) const {
    for (; x + 8 <= xEnd; x += 8, ++entry) {
      if (!entry->data) {
        std::memset(line + x, 0, 8);
        continue;
      }
      if (entry->size < 64) {
        gatherPart(line + x, *entry, 0, 8);
        continue;
      }
      const uint8_t* src = entry->data + base[entry->code];
      switch (entry->code) {
        case 0:
        case 2: copyRow8<1>(line + x, src); break;
        case 1:
        case 3: copyRow8<-1>(line + x, src); break;
        case 4:
        case 5: copyRow8<-8>(line + x, src); break;
        default: copyRow8<8>(line + x, src); break;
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
  std::vector<uint8_t> line;  // one screen row of tile bytes
  std::vector<RowDraw::Entry> entries;
  bool resolved = false;
  int64_t resolvedRow = 0, resolvedColumn = 0;
  // Where the last row was in the map, and the column and pixel that the scroll starts it at.
  struct {
    bool valid = false;
    int64_t hy = 0, ts = 0, rows = 0, ty = 0, r = 0;
  } at;
  struct {
    bool valid = false;
    int64_t wx = 0, ts = 0, columns = 0, c = 0, tx = 0;
  } across;

  for (int64_t y = 0; y < height; ++y) {
    if (onScanline) {
      // A copy, so that a callback that replaces itself is not destroyed while it runs.
      auto callback = onScanline;
      callback(static_cast<int32_t>(y));
      // The callback may change anything for the rows still to come.
      identity = buildLut(lut, colorMap);
      resolved = false;
      at.valid = false;
      across.valid = false;
    }
    if (width <= 0) continue;
    if (!tileset || tileset->tileSize < 0) continue;  // nothing to draw from
    const int64_t ts = tileset->tileSize;
    // Read for every row: the callback may have replaced the buffer.
    uint8_t* const out = frameBuffer.indexBuffer ? frameBuffer.indexBuffer->data() : nullptr;
    const int64_t outSize = frameBuffer.indexBuffer ? static_cast<int64_t>(frameBuffer.indexBuffer->size()) : 0;

    // The next screen row is the next tile row: the divisions are done only when that is not so.
    const int64_t hy = y + scrollY_;
    const auto rows = static_cast<int64_t>(map.size());
    if (at.valid && hy == at.hy + 1 && ts == at.ts && rows == at.rows) {
      if (++at.ty == ts) {
        at.ty = 0;
        if (++at.r == rows) at.r = 0;
      }
    } else {
      at.ty = wrap64(hy, ts);  // fails on a tile size of 0 before anything divides by it
      at.r = wrap64(floorDiv(hy, ts), rows);
      at.ts = ts;
      at.rows = rows;
    }
    at.hy = hy;
    at.valid = true;
    const int64_t ty = at.ty;
    const int64_t r = at.r;
    const Cell* const cells = map[static_cast<size_t>(r)].data();
    const int64_t columns = static_cast<int64_t>(map[static_cast<size_t>(r)].size());

    // Only the part of the row that lies inside the buffer is written.
    const int64_t rowStart = y * width;
    const int64_t xEnd = std::clamp<int64_t>(outSize - rowStart, 0, width);

    const int64_t wx = scrollX_;
    if (!across.valid || wx != across.wx || ts != across.ts || columns != across.columns) {
      across.c = wrap64(floorDiv(wx, ts), columns);
      across.tx = wrap64(wx, ts);
      across = {true, wx, ts, columns, across.c, across.tx};
    }
    const int64_t c = across.c;
    const int64_t tx = across.tx;
    if (xEnd == 0) continue;

    // An empty index map still renumbers: every tile then has no entry and draws nothing.
    static const int32_t noEntry = 0;
    RowDraw row{cells, columns, tileset->tiles.data(), static_cast<uint64_t>(tileset->tiles.size()),
                indexMap ? (indexMap->empty() ? &noEntry : indexMap->data()) : nullptr,
                indexMap ? static_cast<uint64_t>(indexMap->size()) : 0,
                ts, {}, {}};
    row.orient(ty);
    if (static_cast<int64_t>(line.size()) < xEnd) line.resize(static_cast<size_t>(xEnd));
    // The screen rows of one map row visit the same cells: they are looked up once for all of them.
    const int64_t visits = (tx + xEnd + ts - 1) / ts;
    if (!resolved || r != resolvedRow || c != resolvedColumn || visits != static_cast<int64_t>(entries.size())) {
      row.resolve(entries, c, visits);
      resolved = true;
      resolvedRow = r;
      resolvedColumn = c;
    }
    uint8_t* const gathered = line.data();
    const RowDraw::Entry* entry = entries.data();
    int64_t x = 0;
    if (tx != 0) {
      x = std::min(ts - tx, xEnd);
      row.gatherPart(gathered, *entry++, tx, x);
    }
    if (ts == 8) x = row.gatherWhole8(gathered, x, xEnd, entry);
    for (; x < xEnd; x += ts) row.gatherPart(gathered + x, *entry++, 0, std::min(ts, xEnd - x));
    graphics::blendRowWide(out + rowStart, gathered, xEnd, identity ? nullptr : &lut);
  }
}

}  // namespace vyx::tiles
