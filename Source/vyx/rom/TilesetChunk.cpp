/*
 * Decodes a tile set payload: width byte, height byte, int32 tile count, then each tile's width
 * times height bytes.
 */
#include "vyx/rom/TilesetChunk.h"

#include "vyx/Error.h"
#include "vyx/rom/ByteInput.h"

namespace vyx::rom {

std::shared_ptr<tiles::Tileset> TilesetChunk::getTileset() const {
  ByteInput in(data);
  int32_t w = in.readByte();
  int32_t h = in.readByte();
  int32_t n = in.readInt32();
  auto tileset = std::make_shared<tiles::Tileset>(w, 16, 16);
  // With no tiles, the size checks below are skipped, so any width and height pass.
  if (n <= 0) return tileset;
  // Tiles must be square.
  if (w != h) throw Error(tiles::Tile::sizeError(w));
  int64_t tileBytes = int64_t{w} * h;
  // Zero-byte tiles with a positive count are rejected, since require would otherwise pass on any
  // input.
  if (tileBytes == 0) throw Error("Invalid tile set '" + name + "': " + std::to_string(n) + " tiles of size 0");
  // For example, 10 tiles of 8x8 need 640 bytes, checked before any tile is read.
  in.require(n, tileBytes);
  for (int32_t i = 0; i < n; ++i) tileset->pushTile(in.readBytes(tileBytes));
  return tileset;
}

}  // namespace vyx::rom
