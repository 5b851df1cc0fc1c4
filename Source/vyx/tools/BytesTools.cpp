/*
 * Index arithmetic for row-major byte images, done in 64 bits; only the whole-buffer range is
 * checked, so x = -1, y = 1 at width 10 reaches index 9.
 */
#include "vyx/tools/BytesTools.h"

namespace vyx::tools {

int32_t BytesTools::getxy(const ByteVector& bytes, int32_t width, int32_t x, int32_t y) {
  int64_t index = int64_t{y} * width + x;
  if (index < 0 || index >= static_cast<int64_t>(bytes.size())) return 0;
  return bytes[static_cast<size_t>(index)];
}

void BytesTools::setxy(ByteVector& bytes, int32_t width, int32_t x, int32_t y, int32_t value) {
  int64_t index = int64_t{y} * width + x;
  if (index < 0 || index >= static_cast<int64_t>(bytes.size())) return;
  bytes[static_cast<size_t>(index)] = static_cast<uint8_t>(value & 0xFF);
}

}  // namespace vyx::tools
