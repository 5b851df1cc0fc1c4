/*
 * Out-of-line parts of the integer helpers: clamp, wrap-around and the slow path of saturation.
 */
#include "vyx/tools/MathTools.h"

#include <cmath>
#include <limits>

#include "vyx/Error.h"

namespace vyx::tools {

int32_t MathTools::clampi(int32_t value, int32_t lower, int32_t upper) {
  if (value <= lower) return lower;
  return value < upper ? value : upper;
}

int32_t MathTools::wrapi(int32_t value, int32_t m) {
  if (m == 0) throw Error("Mod by 0 Error.");
  // 64-bit so that INT32_MIN % -1 and m + remainder cannot overflow.
  int64_t v = value;
  int64_t mm = m;
  // A negative value is lifted by m first: -1 with m = 5 gives 5 + (-1) = 4, while 7 with m = 5
  // gives 7 % 5 = 2.
  if (v < 0) v = mm + (v % mm);
  if (v < mm) return static_cast<int32_t>(v);
  return static_cast<int32_t>(v % mm);
}

int32_t MathTools::saturate(double value) {
  if (std::isnan(value)) return 0;
  return value < 0 ? std::numeric_limits<int32_t>::min() : std::numeric_limits<int32_t>::max();
}

}  // namespace vyx::tools
