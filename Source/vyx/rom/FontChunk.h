// A ROM record of a font: its characters as UTF-8 text; its tile set travels as "font:<name>".
#pragma once

#include <memory>

#include "vyx/rom/RomChunk.h"
#include "vyx/text/Font.h"

namespace vyx::rom {

class FontChunk : public RomChunk {
 public:
  FontChunk(std::string name, Bytes data) : RomChunk(FONT, std::move(name), std::move(data)) {}
  std::shared_ptr<text::Font> getFont(std::shared_ptr<tiles::Tileset> tileset) const;

  // Tool side: wraps the font's characters (UTF-8) as they are, not copied.
  static std::shared_ptr<FontChunk> fromBytes(Bytes bytes, const std::string& name) {
    return std::make_shared<FontChunk>(name, std::move(bytes));
  }
};

}  // namespace vyx::rom
