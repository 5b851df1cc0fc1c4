// A tile set of glyphs and the characters they stand for: character i is the tile at position
// firstTileIndex + i.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "vyx/tiles/Tileset.h"

namespace vyx::text {

class Font {
 public:
  static constexpr const char* CLASS_PATH = "vyx.text.Font";

  // Checks nothing: neither the number of glyphs nor repeated characters.
  Font(std::string name, std::shared_ptr<tiles::Tileset> tileset, std::u16string characters,
       int32_t firstTileIndex = 0);

  std::string name;
  std::shared_ptr<tiles::Tileset> tileset;
  std::u16string characters;
  int32_t firstTileIndex;
};

}  // namespace vyx::text
