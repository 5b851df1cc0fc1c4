// A small square image of pixel values, one byte per pixel; 0 is transparent.
#pragma once

#include <cstdint>
#include <string>

#include "vyx/Bytes.h"

namespace vyx::tiles {

class Tile {
 public:
  static constexpr const char* CLASS_PATH = "vyx.tiles.Tile";

  // Without a buffer the tile gets size × size zero bytes. A given buffer is shared, and must
  // hold at least size × size bytes (refused with the tile-size text otherwise); the tile uses the
  // first size × size of them.
  explicit Tile(int32_t size, Bytes indecies = nullptr);

  void fill(int32_t index);
  // Positions outside the tile are ignored.
  void setIndex(int32_t x, int32_t y, int32_t index);
  // Copies the size × size square of source (rows of sourceWidth bytes) at (x, y) into the tile;
  // a row outside source fails with "OutsideBounds", keeping the rows copied before it.
  void yank(const ByteVector& source, int32_t sourceWidth, int32_t sourceHeight, int32_t x, int32_t y);

  // "Invalid data sise for the tile (8 x 8 = 64 bytes expected)"
  static std::string sizeError(int32_t size);

  int32_t size;
  Bytes indecies;
};

}  // namespace vyx::tiles
