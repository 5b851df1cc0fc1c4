// Integer clamp, larger, smaller, the engine's one wrap-around rule and the checked floor and
// truncation of a floating-point value.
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
  // A 64-bit value saturated into 32 bits.
  static int32_t clampToInt32(int64_t value) {
    return static_cast<int32_t>(value < INT32_MIN ? INT32_MIN : value > INT32_MAX ? INT32_MAX : value);
  }
  // The mathematical remainder: -1 wraps to m - 1. Throws "Mod by 0 Error." for m = 0.
  static int32_t wrapi(int32_t value, int32_t m);
  // floor(value) as a 32-bit integer; none for NaN, an infinity or a floor outside the range.
  static std::optional<int32_t> floori(double value) {
    if (!inRange(value)) return std::nullopt;
    return floorInRange(value);
  }
  // floor(value) saturated into 32 bits; NaN gives 0. Inline and clear of the library's floor:
  // positions are floored many times a frame.
  static int32_t floorSaturated(double value) {
    if (!inRange(value)) [[unlikely]]
      return saturate(value);
    return floorInRange(value);
  }
  // value truncated towards zero, saturated into 32 bits; NaN gives 0.
  static int32_t truncateSaturated(double value) {
    if (!(value > -2147483649.0 && value < 2147483648.0)) [[unlikely]]
      return saturate(value);
    return static_cast<int32_t>(value);
  }

 private:
  // Exactly the values whose floor fits in 32 bits.
  static bool inRange(double value) { return value >= -2147483648.0 && value < 2147483648.0; }
  static int32_t floorInRange(double value) {
    const auto truncated = static_cast<int64_t>(value);
    return static_cast<int32_t>(value < static_cast<double>(truncated) ? truncated - 1 : truncated);
  }
  // The bound a value outside the range saturates to.
  [[gnu::noinline]] static int32_t saturate(double value);
};

}  // namespace vyx::tools
