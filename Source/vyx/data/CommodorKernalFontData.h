// The glyph sheet of the built-in 8 x 8 font: 96 glyphs in a 16 x 6 grid, one byte per pixel,
// 1 for a set pixel and 0 for a clear one.
#pragma once

#include <cstdint>

#include "vyx/Bytes.h"

namespace vyx::data {

class CommodorKernalFontData {
 private:
  static Bytes sheet();

 public:
  CommodorKernalFontData() = delete;

  static constexpr int32_t WIDTH = 128;
  static constexpr int32_t HEIGHT = 48;
  static constexpr int32_t TILE_SIZE = 8;
  static constexpr int32_t H_TILES = 16;
  static constexpr int32_t V_TILES = 6;
  // WIDTH x HEIGHT bytes, top row first. Glyph k (the character 0x20 + k, six of them replaced by
  // the up arrow, check mark, pound sign, left arrow and the two shades) sits in grid column
  // k % 16, grid row k / 16. Never changed after start-up.
  static inline const Bytes DATA = sheet();
};

}  // namespace vyx::data
