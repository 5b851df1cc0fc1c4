/*
 * A square tile over a shared byte buffer: the constructor allocates or checks the buffer, and
 * fill, setIndex and yank write into its first size × size bytes.
 */
#include "vyx/tiles/Tile.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "vyx/Error.h"

namespace vyx::tiles {

namespace {
// Sizes of 0 or less give an area of 0, so such a tile gets an empty buffer.
int64_t area(int32_t size) { return size > 0 ? int64_t{size} * size : 0; }
}  // namespace

std::string Tile::sizeError(int32_t size) {
  return "Invalid data sise for the tile (" + std::to_string(size) + " x " + std::to_string(size) + " = " +
         std::to_string(int64_t{size} * size) + " bytes expected)";
}

Tile::Tile(int32_t size_, Bytes indecies_) : size(size_), indecies(std::move(indecies_)) {
  if (!indecies) {
    indecies = makeBytes(static_cast<size_t>(area(size)));
  } else if (static_cast<int64_t>(indecies->size()) < area(size)) {
    throw Error(sizeError(size));
  }
}

// Only the tile's own size × size bytes: a longer shared buffer keeps its tail.
void Tile::fill(int32_t index) { std::fill_n(indecies->begin(), area(size), static_cast<uint8_t>(index & 0xFF)); }

// Stores only the low byte of index: 300 becomes 44.
void Tile::setIndex(int32_t x, int32_t y, int32_t index) {
  if (x < 0 || y < 0 || x >= size || y >= size) return;
  (*indecies)[static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)] =
      static_cast<uint8_t>(index & 0xFF);
}

void Tile::yank(const ByteVector& source, int32_t sourceWidth, int32_t, int32_t x, int32_t y) {
  for (int32_t i = 0; i < size; ++i) {
    // Source rows start sourceWidth bytes apart, in 64 bits: size 8, sourceWidth 32, x 8, y 16
    // reads row i from byte (16 + i) × 32 + 8, which is 520 for the first.
    int64_t from = (int64_t{y} + i) * sourceWidth + x;
    int64_t to = int64_t{i} * size;
    if (from < 0 || from + size > static_cast<int64_t>(source.size()) ||
        to + size > static_cast<int64_t>(indecies->size())) {
      throw Error("OutsideBounds");
    }
    std::memcpy(indecies->data() + to, source.data() + from, static_cast<size_t>(size));
  }
}

}  // namespace vyx::tiles
