// A small frame buffer for golden tests: its palette indices read back as one string per row,
// '.' for 0, '1'..'9' for 1 to 9 and 'a'..'z' for 10 to 35.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "vyx/FrameBuffer.h"
#include "vyx/Palette.h"

namespace testing_support {

inline std::shared_ptr<vyx::FrameBuffer> makeScreen(int32_t width, int32_t height, int32_t fill = 0) {
  auto palette = std::make_shared<vyx::Palette>(std::vector<int32_t>{0x000000, 0xFFFFFF});
  auto screen = std::make_shared<vyx::FrameBuffer>(palette, width, height, vyx::PixelFormat::RGBA);
  screen->fill(fill);
  return screen;
}

inline std::vector<std::string> picture(const vyx::FrameBuffer& screen) {
  static const std::string digits = ".123456789abcdefghijklmnopqrstuvwxyz";
  std::vector<std::string> rows;
  for (int32_t y = 0; y < screen.frameHeight; ++y) {
    std::string row;
    for (int32_t x = 0; x < screen.frameWidth; ++x) {
      const uint8_t v = (*screen.indexBuffer)[static_cast<size_t>(y * screen.frameWidth + x)];
      row += v < digits.size() ? digits[v] : '#';
    }
    rows.push_back(row);
  }
  return rows;
}

using Rows = std::vector<std::string>;

}  // namespace testing_support
