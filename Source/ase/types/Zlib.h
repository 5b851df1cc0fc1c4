// The zlib streams of compressed cels: inflating with a ceiling on the output, deflating at a level.
#pragma once

#include <cstdint>
#include <span>

#include "vyx/Bytes.h"

namespace ase::types {

class Zlib {
 public:
  Zlib() = delete;
  // Inflates one zlib stream; bytes after its end are ignored. An output above maxSize bytes is
  // refused before it is held.
  static vyx::Bytes inflate(std::span<const uint8_t> stream, int64_t maxSize);
  static vyx::Bytes deflate(std::span<const uint8_t> bytes, int level);
};

}  // namespace ase::types
