// The 6 bytes in front of every chunk of a frame: the chunk's whole size and its type code.
#pragma once

#include <cstdint>
#include <span>

#include "ase/types/BytesOutput.h"
#include "vyx/Bytes.h"

namespace ase::chunks {

class ChunkHeader {
 public:
  static constexpr const char* CLASS_PATH = "ase.chunks.ChunkHeader";
  static constexpr int32_t BYTE_SIZE = 6;

  explicit ChunkHeader(int32_t type = 0) : type(type) {}

  static ChunkHeader fromBytes(std::span<const uint8_t> bytes);
  vyx::Bytes toBytes(types::BytesOutput* output = nullptr) const;

  int32_t size = 0;
  int32_t type = 0;
};

}  // namespace ase::chunks
