/*
 * Reads and writes the 6-byte chunk header: a 32-bit size followed by a 16-bit type code, in the
 * same order both ways.
 */
#include "ase/chunks/ChunkHeader.h"

#include "ase/types/BytesInput.h"

namespace ase::chunks {

ChunkHeader ChunkHeader::fromBytes(std::span<const uint8_t> bytes) {
  types::BytesInput input(bytes);
  ChunkHeader header;
  header.size = input.readInt32();
  header.type = input.readUInt16();
  return header;
}

vyx::Bytes ChunkHeader::toBytes(types::BytesOutput* output) const {
  types::BytesOutput own;
  types::BytesOutput& out = output ? *output : own;
  // Writes size as it is stored; Chunk::writeHeaderBytes refreshes it first.
  out.writeInt32(size);
  out.writeUInt16(type);
  return out.getBytes();
}

}  // namespace ase::chunks
