/*
 * Turns text into tile numbers: the constructor fills _charMap once, textAt writes cells through
 * Tilemap::set, and textCentered picks the start column and leaves clearing to its right to
 * textAt's fill.
 */
#include "vyx/text/Textmap.h"

#include <algorithm>

namespace vyx::text {

Textmap::Textmap(std::shared_ptr<tiles::Tileset> tileset_, int32_t hTiles_, int32_t vTiles_,
                 std::u16string_view characters, int32_t firstTileIndex, IndexList colorMap_)
    : Tilemap(std::move(tileset_), hTiles_, vTiles_, std::move(colorMap_)) {
  for (size_t i = 0; i < characters.size(); ++i) {
    // Wraps to 32 bits like the engine's integers, without signed overflow.
    _charMap[characters[i]] = static_cast<int32_t>(int64_t{firstTileIndex} + static_cast<int64_t>(i) + 1);
  }
}

void Textmap::textAt(int32_t x, int32_t y, std::u16string_view text, bool fill) {
  if (y < 0 || y >= vTiles) return;
  if (x >= hTiles) return;
  const int64_t cells = int64_t{hTiles} - x;
  for (int64_t i = 0; i < cells; ++i) {
    const auto column = static_cast<int32_t>(x + i);
    if (i < static_cast<int64_t>(text.size())) {
      // Unknown characters write 0.
      auto found = _charMap.find(text[static_cast<size_t>(i)]);
      set(column, y, found == _charMap.end() ? 0 : found->second);
    } else if (fill) {
      set(column, y, 0);
    } else {
      return;
    }
  }
}

void Textmap::textCentered(int32_t y, std::u16string_view text, bool clearLeft, bool clearRight) {
  // Integer division truncates toward zero, as the half-cell rule wants.
  const int64_t centred = (int64_t{hTiles} - static_cast<int64_t>(text.size())) / 2;
  const auto x = static_cast<int32_t>(std::max<int64_t>(centred, INT32_MIN));
  if (clearLeft) {
    for (int32_t c = 0; c < x; ++c) set(c, y, 0);
  }
  textAt(x, y, text, clearRight);
}

}  // namespace vyx::text
