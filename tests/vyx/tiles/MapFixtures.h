// Small fixtures for tile and text map tests: tile sets from literal bytes and frame buffers read
// back as one character per palette index (0-9, then a-z).
#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "vyx/FrameBuffer.h"
#include "vyx/Palette.h"
#include "vyx/tiles/Tileset.h"

namespace testing_support {

// Each value is cut to its low byte, so 257 becomes 1.
inline vyx::Bytes bytesOf(std::initializer_list<int> values) {
  auto b = vyx::makeBytes();
  for (int v : values) b->push_back(static_cast<uint8_t>(v));
  return b;
}

// Tiles are pushed in list order, so the first entry is tile number 1; each one must hold
// tileSize² bytes.
inline std::shared_ptr<vyx::tiles::Tileset> tilesetOf(int32_t tileSize, std::initializer_list<vyx::Bytes> tiles) {
  auto set = std::make_shared<vyx::tiles::Tileset>(tileSize, 16, 16);
  for (const auto& t : tiles) set->pushTile(t);
  return set;
}

// Tests read only the index buffer, and the two-colour palette just lets the frame be built. A
// frame with a zero side is not filled.
inline vyx::FrameBuffer frameOf(int32_t width, int32_t height, int32_t fill) {
  auto palette = std::make_shared<const vyx::Palette>(std::vector<int32_t>{0x000000, 0xFFFFFF});
  vyx::FrameBuffer fb(palette, width, height, vyx::PixelFormat::RGBA);
  if (width > 0 && height > 0) fb.fill(fill);
  return fb;
}

inline std::vector<std::string> rowsOf(const vyx::FrameBuffer& fb) {
  std::vector<std::string> rows;
  for (int32_t y = 0; y < fb.frameHeight; ++y) {
    std::string row;
    for (int32_t x = 0; x < fb.frameWidth; ++x) {
      int v = (*fb.indexBuffer)[static_cast<size_t>(y * fb.frameWidth + x)];
      // Values 0–9 print as digits and 10 onward as letters, so the fill value 35 prints as 'z'
      // and 12 as 'c'.
      row += v < 10 ? static_cast<char>('0' + v) : static_cast<char>('a' + v - 10);
    }
    rows.push_back(row);
  }
  return rows;
}

using Rows = std::vector<std::string>;

}  // namespace testing_support
