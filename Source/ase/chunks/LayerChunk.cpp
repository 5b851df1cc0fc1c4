/*
 * Reads and writes a layer chunk: six 16-bit fields, an opacity byte, 3 reserved bytes and a name,
 * then trailing bytes kept as read. Both directions use the same order, and the read books the
 * object together with the name's text.
 */
#include "ase/chunks/LayerChunk.h"

#include "ase/types/Footprint.h"

namespace ase::chunks {

std::shared_ptr<LayerChunk> LayerChunk::fromBytes(std::span<const uint8_t> body, const types::ReadContext& context) {
  types::BytesInput input(body);
  auto chunk = std::make_shared<LayerChunk>();
  chunk->flags = input.readUInt16();
  chunk->layerType = input.readUInt16();
  chunk->childLevel = input.readUInt16();
  chunk->defaultWidth = input.readUInt16();
  chunk->defaultHeight = input.readUInt16();
  chunk->blendMode = input.readUInt16();
  chunk->opacity = input.readByte();
  // The reserved bytes are dropped on read and written back as zeros.
  input.skip(3);
  chunk->name = input.readString();
  chunk->keepTrailingBytes(input);
  chunk->book(context, types::footprint::shared<LayerChunk>() + types::footprint::text(chunk->name), "a layer chunk");
  return chunk;
}

// 18 is the six 2-byte fields, the opacity byte, the 3 reserved bytes and the name's 2-byte
// length; e.g. "Layer 1" gives 25.
int32_t LayerChunk::getSizeWithoutHeader() const { return bodySize(18 + static_cast<int64_t>(name.size())); }

vyx::Bytes LayerChunk::toBytes(types::BytesOutput* output) {
  types::BytesOutput own;
  types::BytesOutput& out = output ? *output : own;
  writeHeaderBytes(out);
  out.writeUInt16(flags);
  out.writeUInt16(layerType);
  out.writeUInt16(childLevel);
  out.writeUInt16(defaultWidth);
  out.writeUInt16(defaultHeight);
  out.writeUInt16(blendMode);
  out.writeByte(opacity);
  out.writeZeros(3);
  out.writeString(name);
  writeTrailingBytes(out);
  return out.getBytes();
}

}  // namespace ase::chunks
