// The colour table: 1-based indices into opaque colours, and the indices in luminance order.
#pragma once

#include <cstdint>
#include <vector>

#include "vyx/Color.h"

namespace vyx {

class Palette {
 public:
  static constexpr const char* CLASS_PATH = "vyx.Palette";

  // colors are 24-bit 0xRRGGBB values; each is made opaque.
  explicit Palette(const std::vector<int32_t>& colors);

  // Clamped: 1 or less gives the first colour, N or more the last; 0 for an empty palette.
  Color get(int32_t index) const {
    if (_colors.empty()) return Color(0);
    if (index <= 1) return _colors.front();
    if (index >= static_cast<int32_t>(_colors.size())) return _colors.back();
    return _colors[static_cast<size_t>(index - 1)];
  }
  // A new list 1 … N on every call.
  std::vector<int32_t> getIndecies() const;
  // 1 + floor(u × N) for the program's uniform random source.
  int32_t rnd() const;
  // 0-based position of each colour (compared as whole RGBA values), or -1.
  std::vector<int32_t> sub(const std::vector<uint32_t>& colors) const;

  const std::vector<Color>& get_colors() const { return _colors; }
  const std::vector<int32_t>& get_byLuminance() const { return _byLuminance; }
  int32_t get_brightestIndex() const { return _byLuminance.empty() ? 0 : _byLuminance.back(); }
  int32_t get_darkestIndex() const { return _byLuminance.empty() ? 0 : _byLuminance.front(); }
  int32_t size() const { return static_cast<int32_t>(_colors.size()); }

 private:
  std::vector<Color> _colors;
  std::vector<int32_t> _byLuminance;
};

}  // namespace vyx
