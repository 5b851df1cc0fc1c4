// Reads and writes of 2D images stored row by row in a byte buffer.
#pragma once

#include <cstdint>

#include "vyx/Bytes.h"

namespace vyx::tools {

class BytesTools {
 public:
  BytesTools() = delete;
  // The byte at y * width + x, or 0 outside the buffer.
  static int32_t getxy(const ByteVector& bytes, int32_t width, int32_t x, int32_t y);
  // Stores the low 8 bits of value at y * width + x; outside the buffer stores nothing.
  static void setxy(ByteVector& bytes, int32_t width, int32_t x, int32_t y, int32_t value);
};

}  // namespace vyx::tools
