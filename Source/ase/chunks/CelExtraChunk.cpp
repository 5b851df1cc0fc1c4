/*
 * Reads and writes a cel extra chunk's fixed body: a 32-bit flags word, four fixed-point values
 * for position and size, and 16 reserved bytes, followed by any trailing bytes kept as read.
 * fromBytes fills the fields in file order and books the object against the read's budget. toBytes
 * writes the header first, with its size taken from getSizeWithoutHeader, and then the same fields
 * in the same order.
 */
#include "ase/chunks/CelExtraChunk.h"

#include "ase/types/Footprint.h"

namespace ase::chunks {

std::shared_ptr<CelExtraChunk> CelExtraChunk::fromBytes(std::span<const uint8_t> body,
                                                        const types::ReadContext& context) {
  types::BytesInput input(body);
  auto chunk = std::make_shared<CelExtraChunk>();
  chunk->flags = input.readInt32();
  chunk->preciseXPosition = input.readFixed();
  chunk->preciseYPosition = input.readFixed();
  chunk->widthInSprite = input.readFixed();
  chunk->heightInSprite = input.readFixed();
  // The reserved bytes are not kept; toBytes writes them back as zeros.
  input.skip(16);
  chunk->keepTrailingBytes(input);
  chunk->book(context, types::footprint::shared<CelExtraChunk>(), "a cel extra chunk");
  return chunk;
}

// 36 is the 4 flag bytes, four 4-byte fixed values and the 16 reserved bytes.
int32_t CelExtraChunk::getSizeWithoutHeader() const { return bodySize(36); }

vyx::Bytes CelExtraChunk::toBytes(types::BytesOutput* output) {
  types::BytesOutput own;
  types::BytesOutput& out = output ? *output : own;
  writeHeaderBytes(out);
  out.writeInt32(flags);
  out.writeFixed(preciseXPosition);
  out.writeFixed(preciseYPosition);
  out.writeFixed(widthInSprite);
  out.writeFixed(heightInSprite);
  out.writeZeros(16);
  writeTrailingBytes(out);
  return out.getBytes();
}

std::shared_ptr<CelExtraChunk> CelExtraChunk::clone() const {
  // The copy gets a new header of TYPE rather than this chunk's header, and it gets no userData
  // link; its header size is set when it is written.
  auto copy = std::make_shared<CelExtraChunk>(true);
  copy->flags = flags;
  copy->preciseXPosition = preciseXPosition;
  copy->preciseYPosition = preciseYPosition;
  copy->widthInSprite = widthInSprite;
  copy->heightInSprite = heightInSprite;
  copy->trailingBytes = trailingBytes;
  return copy;
}

}  // namespace ase::chunks
