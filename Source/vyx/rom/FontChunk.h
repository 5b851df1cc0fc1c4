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
};

}  // namespace vyx::rom
