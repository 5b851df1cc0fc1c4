// The zlib streams of compressed cels: inflating into a buffer of a known size, deflating at a level.
#pragma once

#include <cstdint>
#include <span>

#include "vyx/Bytes.h"

namespace ase::types {

class Zlib {
 public:
  Zlib() = delete;
  // The image a stream starts with when no spare buffer of its size is at hand.
  static constexpr size_t FIRST_ROOM = size_t{64} << 10;
  // The most bytes that one byte of a deflate stream can yield.
  static constexpr size_t MAX_RATIO = 1032;

  // Inflates one zlib stream straight into a buffer of exactly size bytes, which grows only as the
  // stream yields bytes; bytes after the stream's end are ignored. A stream that yields fewer or more
  // bytes fails, as does one cut short.
  static vyx::Bytes inflate(std::span<const uint8_t> input, size_t size);
  static vyx::Bytes deflate(std::span<const uint8_t> bytes, int level);
};

}  // namespace ase::types
