// Integer clamp, larger, smaller, the engine's one wrap-around rule and the checked floor of a
// floating-point value.
#pragma once

#include <cstdint>
#include <optional>

namespace vyx::tools {

class MathTools {
 public:
  MathTools() = delete;
  static int32_t clampi(int32_t value, int32_t lower, int32_t upper);
  static int32_t maxi(int32_t a, int32_t b) { return a > b ? a : b; }
  static int32_t mini(int32_t a, int32_t b) { return a < b ? a : b; }
  // The mathematical remainder: -1 wraps to m - 1. Throws "Mod by 0 Error." for m = 0.
  static int32_t wrapi(int32_t value, int32_t m);
  // floor(value) as a 32-bit integer; none for NaN, an infinity or a floor outside the range.
  static std::optional<int32_t> floori(double value);
};

}  // namespace vyx::tools
