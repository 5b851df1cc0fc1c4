/*
 * Reads a mask chunk's position, its size and 8 reserved bytes, and books the object. Because
 * MaskChunk has no writer of its own, Chunk::toBytes throws for it.
 */
#include "ase/chunks/MaskChunk.h"

#include "ase/types/Footprint.h"

namespace ase::chunks {

std::shared_ptr<MaskChunk> MaskChunk::fromBytes(std::span<const uint8_t> body, const types::ReadContext& context) {
  types::BytesInput input(body);
  auto chunk = std::make_shared<MaskChunk>();
  chunk->xPosition = input.readInt16();
  chunk->yPosition = input.readInt16();
  chunk->width = input.readUInt16();
  chunk->height = input.readUInt16();
  // Nothing after these bytes is read or kept as trailing bytes.
  input.skip(8);
  chunk->book(context, types::footprint::shared<MaskChunk>(), "a mask chunk");
  return chunk;
}

}  // namespace ase::chunks
