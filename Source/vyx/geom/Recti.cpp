#include "vyx/geom/Recti.h"

namespace vyx::geom {

namespace {
int64_t abs64(int64_t v) { return v < 0 ? -v : v; }
}  // namespace

// Centres closer than the half sizes on both axes, in doubled 64-bit units so nothing is rounded.
bool Recti::intersect(int32_t x1, int32_t y1, int32_t w1, int32_t h1, int32_t x2, int32_t y2, int32_t w2, int32_t h2) {
  int64_t dx = abs64(2LL * x1 + w1 - 2LL * x2 - w2);
  int64_t dy = abs64(2LL * y1 + h1 - 2LL * y2 - h2);
  return dx < int64_t{w1} + w2 && dy < int64_t{h1} + h2;
}

}  // namespace vyx::geom
