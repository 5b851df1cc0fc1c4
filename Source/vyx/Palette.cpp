/*
 * Converts 24-bit colours to opaque colours, ranks the 1-based indices by luminance, and answers
 * random-index and colour-lookup queries over the stored list.
 */
#include "vyx/Palette.h"

#include <algorithm>
#include <cmath>

#include "vyx/Runtime.h"

namespace vyx {

Palette::Palette(const std::vector<int32_t>& colors) {
  _colors.reserve(colors.size());
  for (int32_t rgb : colors) _colors.push_back(Color::fromInt24(rgb));
  _byLuminance = getIndecies();
  // Slot 0 stays unused so that a 1-based index reads its own colour's luminance directly.
  std::vector<double> luminance(_colors.size() + 1, 0.0);
  for (size_t i = 0; i < _colors.size(); ++i) luminance[i + 1] = Color::get_luminance(_colors[i]);
  // The sort is stable, so colours of equal luminance keep their index order.
  std::stable_sort(_byLuminance.begin(), _byLuminance.end(), [&](int32_t a, int32_t b) {
    return luminance[static_cast<size_t>(a)] < luminance[static_cast<size_t>(b)];
  });
}

std::vector<int32_t> Palette::getIndecies() const {
  std::vector<int32_t> indices(_colors.size());
  for (size_t i = 0; i < indices.size(); ++i) indices[i] = static_cast<int32_t>(i + 1);
  return indices;
}

int32_t Palette::rnd() const {
  auto n = static_cast<int32_t>(_colors.size());
  auto pick = static_cast<int32_t>(std::floor(Random::uniform() * n));
  // The clamp keeps the result within 1 … N; an empty palette gives 1.
  return 1 + std::min(pick, std::max(n - 1, 0));
}

std::vector<int32_t> Palette::sub(const std::vector<uint32_t>& colors) const {
  std::vector<int32_t> out;
  out.reserve(colors.size());
  for (uint32_t c : colors) {
    auto it = std::find_if(_colors.begin(), _colors.end(), [c](Color k) { return k.value == c; });
    // With duplicate colours, the first match's position is returned.
    out.push_back(it == _colors.end() ? -1 : static_cast<int32_t>(it - _colors.begin()));
  }
  return out;
}

}  // namespace vyx
