// The assets ROM: name-keyed maps of tile sets, tile maps, sprites, fonts and raw data, read
// from a container of chunk records behind the magic "MORV" (optionally one zlib stream).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "vyx/Bytes.h"
#include "vyx/OrderedMap.h"
#include "vyx/Sprite.h"
#include "vyx/text/Font.h"
#include "vyx/tiles/Tilemap.h"
#include "vyx/tiles/Tileset.h"

namespace vyx::rom {

class Rom {
 public:
  static constexpr int32_t MAGIC_NUMBER = 0x56524F4D;
  // A compressed ROM may not inflate past this many bytes.
  static constexpr size_t MAX_INFLATED_SIZE = 256u << 20;

  using Tilesets = OrderedMap<std::shared_ptr<tiles::Tileset>>;
  using Tilemaps = OrderedMap<std::shared_ptr<tiles::Tilemap>>;
  using Sprites = OrderedMap<std::shared_ptr<Sprite>>;
  using Fonts = OrderedMap<std::shared_ptr<text::Font>>;
  using Data = OrderedMap<Bytes>;

  Rom(Tilesets tilesets, Tilemaps tilemaps, Sprites sprites, Fonts fonts, Data data);
  static std::shared_ptr<Rom> empty();
  static std::shared_ptr<Rom> fromBytes(const Bytes& bytes, bool compressed = false);

  // zlib's inflate of a whole stream, refusing output past limit bytes.
  static Bytes inflate(const ByteVector& compressed, size_t limit = MAX_INFLATED_SIZE);

  Tilesets tilesets;
  Tilemaps tilemaps;
  Sprites sprites;
  Fonts fonts;
  Data data;
};

}  // namespace vyx::rom
