// One record of the assets ROM: a type number, a name and a payload.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "vyx/Bytes.h"

namespace vyx::rom {

class ByteInput;

class RomChunk {
 public:
  static constexpr int32_t TILESET = 1, TILEMAP = 2, SPRITE = 3, FONT = 4, DATA = 5;

  RomChunk(int32_t chunkType, std::string name, Bytes data);
  virtual ~RomChunk() = default;

  // Reads one record at the input's position and returns the chunk of its kind, or null (traced
  // as "TODO <type>") for a type other than 1 to 5. A payload cut short fails with "End of input".
  static std::shared_ptr<RomChunk> read(ByteInput& input);
  // Appends the record: type byte, name length byte, name, 32-bit payload size, payload.
  void write(ByteVector& output) const;

  // The record's little-endian pieces, shared with the payload builders. A value outside 32 bits
  // fails with "Overflow"; a name over 255 bytes fails too.
  static void writeInt32(ByteVector& output, int64_t value);
  static void writeName(ByteVector& output, const std::string& name);

  int32_t chunkType;
  std::string name;
  Bytes data;
};

}  // namespace vyx::rom
