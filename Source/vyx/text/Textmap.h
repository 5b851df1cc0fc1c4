// A tile map that writes text: one cell per character, each character turned into the tile
// number of its glyph.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "vyx/tiles/Tilemap.h"

namespace vyx::text {

class Textmap : public tiles::Tilemap {
 public:
  static constexpr const char* CLASS_PATH = "vyx.text.Textmap";

  // Character i of characters is tile number firstTileIndex + i + 1; a repeated character keeps
  // the number of its last occurrence.
  Textmap(std::shared_ptr<tiles::Tileset> tileset, int32_t hTiles, int32_t vTiles, std::u16string_view characters,
          int32_t firstTileIndex = 0, IndexList colorMap = nullptr);

  // Writes text into row y from column x to the end of the row, dropping what does not fit; with
  // fill the rest of the row is emptied. A row outside the map or x >= hTiles does nothing; a
  // negative x fails with the out-of-bounds error on its first cell.
  void textAt(int32_t x, int32_t y, std::u16string_view text, bool fill = true);
  // Writes text centred on row y (half a cell left of centre when it cannot be exact).
  void textCentered(int32_t y, std::u16string_view text, bool clearLeft = true, bool clearRight = true);

  // Character code -> tile number.
  std::unordered_map<int32_t, int32_t> _charMap;
};

}  // namespace vyx::text
