#include "vyx/tools/MathTools.h"

#include <cmath>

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
  if (v < 0) v = mm + (v % mm);
  if (v < mm) return static_cast<int32_t>(v);
  return static_cast<int32_t>(v % mm);
}

std::optional<int32_t> MathTools::floori(double value) {
  const double f = std::floor(value);
  if (!(f >= -2147483648.0 && f <= 2147483647.0)) return std::nullopt;
  return static_cast<int32_t>(f);
}

}  // namespace vyx::tools
