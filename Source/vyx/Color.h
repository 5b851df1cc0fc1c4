// The 32-bit colour value in RGBA order (red in the top byte), with its channel accessors.
#pragma once

#include <cstdint>
#include <string>

#include "vyx/PixelFormat.h"

namespace vyx {

class Color {
 public:
  constexpr Color(uint32_t v = 0) : value(v) {}
  constexpr operator uint32_t() const { return value; }

  static int32_t get_r(Color c) { return static_cast<int32_t>(c.value >> 24); }
  static int32_t get_g(Color c) { return static_cast<int32_t>((c.value >> 16) & 0xFF); }
  static int32_t get_b(Color c) { return static_cast<int32_t>((c.value >> 8) & 0xFF); }
  static int32_t get_a(Color c) { return static_cast<int32_t>(c.value & 0xFF); }
  static double get_rf(Color c) { return get_r(c) / 255.0; }
  static double get_gf(Color c) { return get_g(c) / 255.0; }
  static double get_bf(Color c) { return get_b(c) / 255.0; }
  static double get_af(Color c) { return get_a(c) / 255.0; }
  // Relative luminance (WCAG 2.x, sRGB) of red, green and blue.
  static double get_luminance(Color c);

  static Color fromInt24(int32_t rgb, int32_t alpha = 255);
  static Color fromRGBA(int32_t r, int32_t g, int32_t b, int32_t a = 255);
  static Color fromARGB(int32_t a, int32_t r, int32_t g, int32_t b);
  static Color fromARGB(int32_t r, int32_t g, int32_t b) { return fromARGB(1, r, g, b); }
  // Eight upper-case hexadecimal digits.
  static std::string toString(Color c);
  // The colour packed in a platform's layout.
  static uint32_t format(Color c, PixelFormat format);

  uint32_t value;
};

}  // namespace vyx
