// The zlib streams of compressed cels: inflating into a buffer of a known size, deflating at a level.
#pragma once

#include <cstdint>
#include <span>

#include "vyx/Bytes.h"

namespace ase::types {

class Zlib {
 public:
  Zlib() = delete;
  // Inflates one zlib stream straight into a new buffer of exactly size bytes; bytes after the
  // stream's end are ignored. A stream that yields fewer or more bytes fails, as does one cut short.
  static vyx::Bytes inflate(std::span<const uint8_t> input, size_t size);
  static vyx::Bytes deflate(std::span<const uint8_t> bytes, int level);
};

}  // namespace ase::types
