/*
 * Builds a font named after the chunk from its payload, read as UTF-8 characters, drawn with the
 * tile set the caller supplies.
 */
#include "vyx/rom/FontChunk.h"

#include <string_view>

#include "vyx/Utf16.h"

namespace vyx::rom {

std::shared_ptr<text::Font> FontChunk::getFont(std::shared_ptr<tiles::Tileset> tileset) const {
  // A view over the payload, converted by fromUtf8 without an intermediate copy.
  std::string_view utf8(reinterpret_cast<const char*>(data->data()), data->size());
  return std::make_shared<text::Font>(name, std::move(tileset), fromUtf8(utf8), 0);
}

}  // namespace vyx::rom
