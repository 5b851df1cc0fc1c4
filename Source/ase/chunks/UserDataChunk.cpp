/*
 * Reads and writes a user data chunk. A 32-bit flags word comes first: bit 1 announces a
 * length-prefixed text, and bit 2 announces four colour bytes (red, green, blue, alpha). On
 * writing, hasText and hasColor decide what is counted and written, and the flags' other bits pass
 * through unchanged.
 */
#include "ase/chunks/UserDataChunk.h"

#include "ase/types/Footprint.h"

namespace ase::chunks {

std::shared_ptr<UserDataChunk> UserDataChunk::fromBytes(std::span<const uint8_t> body,
                                                        const types::ReadContext& context) {
  types::BytesInput input(body);
  auto chunk = std::make_shared<UserDataChunk>();
  chunk->flags = input.readInt32();
  chunk->hasText = (chunk->flags & 1) != 0;
  chunk->hasColor = (chunk->flags & 2) != 0;
  // Without bit 1, text stays empty (nullopt) rather than an empty string.
  if (chunk->hasText) chunk->text = input.readString();
  if (chunk->hasColor) {
    chunk->red = input.readByte();
    chunk->green = input.readByte();
    chunk->blue = input.readByte();
    chunk->alpha = input.readByte();
  }
  chunk->keepTrailingBytes(input);
  chunk->book(context,
              types::footprint::shared<UserDataChunk>() + (chunk->text ? types::footprint::text(*chunk->text) : 0),
              "a user data chunk");
  return chunk;
}

int32_t UserDataChunk::getSizeWithoutHeader() const {
  int64_t size = 4;
  // If hasText is set with no text, an empty text is written, costing 2 bytes. For example, text
  // "hi" with a colour gives 4 + 4 + 4 = 12.
  if (hasText) size += 2 + static_cast<int64_t>(text.value_or("").size());
  if (hasColor) size += 4;
  return bodySize(size);
}

vyx::Bytes UserDataChunk::toBytes(types::BytesOutput* output) {
  types::BytesOutput own;
  types::BytesOutput& out = output ? *output : own;
  writeHeaderBytes(out);
  // Bits above the lowest two are kept as read.
  flags = (flags & ~3) | (hasText ? 1 : 0) | (hasColor ? 2 : 0);
  out.writeInt32(flags);
  if (hasText) out.writeString(text.value_or(""));
  if (hasColor) {
    out.writeByte(red);
    out.writeByte(green);
    out.writeByte(blue);
    out.writeByte(alpha);
  }
  writeTrailingBytes(out);
  return out.getBytes();
}

}  // namespace ase::chunks
