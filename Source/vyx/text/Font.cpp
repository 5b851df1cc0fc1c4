/*
 * Builds a font by moving each argument into its field, adding no checks of its own.
 */
#include "vyx/text/Font.h"

namespace vyx::text {

Font::Font(std::string name_, std::shared_ptr<tiles::Tileset> tileset_, std::u16string characters_,
           int32_t firstTileIndex_)
    : name(std::move(name_)),
      tileset(std::move(tileset_)),
      characters(std::move(characters_)),
      firstTileIndex(firstTileIndex_) {}

}  // namespace vyx::text
