/*
 * Reads and writes ROM records: type byte, name length byte, name, little-endian int32 payload
 * size, payload. read picks the chunk subclass by type. write checks every field before appending
 * anything, so a failed write leaves the output untouched.
 */
#include "vyx/rom/RomChunk.h"

#include <limits>

#include "vyx/Error.h"
#include "vyx/Trace.h"
#include "vyx/rom/ByteInput.h"
#include "vyx/rom/DataChunk.h"
#include "vyx/rom/FontChunk.h"
#include "vyx/rom/SpriteChunk.h"
#include "vyx/rom/TilemapChunk.h"
#include "vyx/rom/TilesetChunk.h"

namespace vyx::rom {

RomChunk::RomChunk(int32_t chunkType_, std::string name_, Bytes data_)
    : chunkType(chunkType_), name(std::move(name_)), data(data_ ? std::move(data_) : makeBytes()) {}

std::shared_ptr<RomChunk> RomChunk::read(ByteInput& input) {
  // Both come from single bytes, so the type is 0 to 255 and the name is at most 255 bytes.
  int32_t type = input.readByte();
  int32_t nameLength = input.readByte();
  std::string name = input.readString(nameLength);
  int32_t size = input.readInt32();
  // A size with the sign bit set, such as FF FF FF FF (-1), is rejected.
  if (size < 0) throw Error("Outside bounds");
  // Copied into its own buffer; readBytes checks the length against what remains before
  // allocating.
  Bytes payload = input.readBytes(size);
  switch (type) {
    case TILESET:
      return std::make_shared<TilesetChunk>(name, payload);
    case TILEMAP:
      return std::make_shared<TilemapChunk>(name, payload);
    case SPRITE:
      return std::make_shared<SpriteChunk>(name, payload);
    case FONT:
      return std::make_shared<FontChunk>(name, payload);
    case DATA:
      return std::make_shared<DataChunk>(name, payload);
    default:
      // The record's bytes are already consumed, so the caller can carry on with the next record.
      VYX_TRACE("TODO " + std::to_string(type));
      return nullptr;
  }
}

void RomChunk::writeInt32(ByteVector& output, int64_t value) {
  if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) {
    throw Error("Overflow");
  }
  auto v = static_cast<uint32_t>(static_cast<int32_t>(value));
  // Low byte first: 258 is written as 02 01 00 00.
  for (int i = 0; i < 4; ++i) output.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void RomChunk::writeName(ByteVector& output, const std::string& name) {
  // Checked here too, because the payload builders call writeName directly.
  if (name.size() > 255) throw Error("Chunk name too long (" + std::to_string(name.size()) + " bytes, at most 255)");
  output.push_back(static_cast<uint8_t>(name.size()));
  output.insert(output.end(), name.begin(), name.end());
}

void RomChunk::write(ByteVector& output) const {
  // The type is written as one byte.
  if (chunkType < 0 || chunkType > 255) throw Error("Invalid chunk type: " + std::to_string(chunkType));
  if (name.size() > 255) throw Error("Chunk name too long (" + std::to_string(name.size()) + " bytes, at most 255)");
  // read rejects negative sizes, so the payload size must fit a non-negative int32.
  if (data->size() > static_cast<size_t>(std::numeric_limits<int32_t>::max())) {
    throw Error("Chunk payload too large (" + std::to_string(data->size()) + " bytes)");
  }
  output.push_back(static_cast<uint8_t>(chunkType));
  writeName(output, name);
  writeInt32(output, static_cast<int64_t>(data->size()));
  output.insert(output.end(), data->begin(), data->end());
}

}  // namespace vyx::rom
