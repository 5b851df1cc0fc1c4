/*
 * Decodes a tile map payload: a tile set name (length byte and bytes), int32 columns and rows,
 * then the cells row by row, 5 bytes each.
 */
#include "vyx/rom/TilemapChunk.h"

#include "vyx/Error.h"
#include "vyx/rom/ByteInput.h"

namespace vyx::rom {

std::shared_ptr<tiles::Tilemap> TilemapChunk::getTilemap(std::shared_ptr<tiles::Tileset> tileset) const {
  ByteInput in(data);
  // The stored tile set name is skipped; the tile set comes from the caller.
  in.readString(in.readByte());
  int32_t columns = in.readInt32();
  int32_t rows = in.readInt32();
  // Checked before the map is made: its cells are allocated with it.
  if (columns > 0 && rows > 0) in.require(int64_t{columns} * rows, 5);
  auto map = std::make_shared<tiles::Tilemap>(std::move(tileset), columns, rows);
  // A map with a non-positive dimension is returned without reading any cells.
  if (columns <= 0 || rows <= 0) return map;
  for (int32_t r = 0; r < rows; ++r) {
    for (int32_t c = 0; c < columns; ++c) {
      // Each cell is a uint16 tile number, then flip-x, flip-y and rotate bytes. Only a byte of
      // exactly 1 sets a flag.
      int32_t tile = in.readUInt16();
      bool flipX = in.readByte() == 1;
      bool flipY = in.readByte() == 1;
      bool rot90cw = in.readByte() == 1;
      map->set(c, r, tile, flipX, flipY, rot90cw);
    }
  }
  return map;
}

}  // namespace vyx::rom
