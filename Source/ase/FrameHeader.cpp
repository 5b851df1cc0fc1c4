/*
 * Reads and writes the 16-byte frame header field by field, and prints it for inspection.
 */
#include "ase/FrameHeader.h"

#include <cstdio>

#include "ase/types/BytesInput.h"
#include "vyx/Error.h"

namespace ase {

std::shared_ptr<FrameHeader> FrameHeader::fromBytes(std::span<const uint8_t> bytes) {
  types::BytesInput input(bytes);
  auto header = std::make_shared<FrameHeader>();
  header->size = input.readInt32();
  header->magic = input.readUInt16();
  // The magic is checked right after the size, so data that is not a frame throws before the
  // counts are read.
  if (header->magic != MAGIC) throw vyx::Error("Invalid frame header magic number (should be 0xF1FA)");
  header->oldNumChunks = input.readUInt16();
  header->duration = input.readUInt16();
  // Two reserved bytes: size 4 + magic 2 + counts and duration 6 + these 2 + numChunks 4 make
  // BYTE_SIZE's 16; toBytes writes zeros here.
  input.skip(2);
  header->numChunks = input.readInt32();
  return header;
}

vyx::Bytes FrameHeader::toBytes(types::BytesOutput* output) {
  types::BytesOutput own;
  types::BytesOutput& out = output ? *output : own;
  out.writeInt32(size);
  out.writeUInt16(magic);
  out.writeUInt16(oldNumChunks);
  out.writeUInt16(duration);
  out.writeZeros(2);
  out.writeInt32(numChunks);
  return out.getBytes();
}

std::string FrameHeader::toString() const {
  char magicText[16];
  // Four upper-case hex digits, e.g. F1FA.
  std::snprintf(magicText, sizeof magicText, "%04X", static_cast<unsigned>(magic));
  return "FrameHeader:\n  size: " + std::to_string(size) + "\n  magic: " + magicText +
         "\n  oldNumChunks: " + std::to_string(oldNumChunks) + "\n  duration: " + std::to_string(duration) +
         "\n  numChunks: " + std::to_string(numChunks);
}

}  // namespace ase
