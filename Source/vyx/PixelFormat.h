// The packed 32-bit colour layouts a platform can ask for; named from the most significant byte.
#pragma once

#include <cstdint>

namespace vyx {

enum class PixelFormat : int32_t { ABGR = 0, ARGB = 1, BGRA = 2, RGB = 3, RGBA = 4 };

}  // namespace vyx
