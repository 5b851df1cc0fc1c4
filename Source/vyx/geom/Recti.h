// The overlap test of two integer rectangles given by top-left corner and size.
#pragma once

#include <cstdint>

namespace vyx::geom {

class Recti {
 public:
  Recti() = delete;
  static bool intersect(int32_t x1, int32_t y1, int32_t w1, int32_t h1, int32_t x2, int32_t y2, int32_t w2, int32_t h2);
};

}  // namespace vyx::geom
