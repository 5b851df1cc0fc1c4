/*
 * Packs, unpacks, converts and measures colours held as one 32-bit word with red in the top byte.
 */
#include "vyx/Color.h"

#include <cmath>
#include <cstdio>

namespace vyx {

namespace {
// Undoes the sRGB curve for one channel: 255 gives 1.0 and 0 gives 0, so white's luminance is
// 0.2126 + 0.7152 + 0.0722 = 1.
double linear(int32_t channel) {
  double c = channel / 255.0;
  return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
uint32_t u(int32_t v) { return static_cast<uint32_t>(v); }
}  // namespace

double Color::get_luminance(Color c) {
  return 0.2126 * linear(get_r(c)) + 0.7152 * linear(get_g(c)) + 0.0722 * linear(get_b(c));
}

// Shifting as unsigned drops rgb's top byte and avoids signed overflow: 0xFF8000 with alpha 255
// gives 0xFF8000FF.
Color Color::fromInt24(int32_t rgb, int32_t alpha) { return Color((u(rgb) << 8) | (u(alpha) & 0xFF)); }

Color Color::fromRGBA(int32_t r, int32_t g, int32_t b, int32_t a) {
  return Color((u(r) << 24) | ((u(g) & 0xFF) << 16) | ((u(b) & 0xFF) << 8) | (u(a) & 0xFF));
}

Color Color::fromARGB(int32_t a, int32_t r, int32_t g, int32_t b) {
  return Color((u(a) << 24) | ((u(r) & 0xFF) << 16) | ((u(g) & 0xFF) << 8) | (u(b) & 0xFF));
}

std::string Color::toString(Color c) {
  char text[9];
  std::snprintf(text, sizeof text, "%08X", c.value);
  return text;
}

// Each case reorders the four channels: 0x11223344 in ABGR gives 0x44332211, and RGB drops alpha
// to give 0x00112233.
uint32_t Color::format(Color c, PixelFormat format) {
  uint32_t r = c.value >> 24, g = (c.value >> 16) & 0xFF, b = (c.value >> 8) & 0xFF, a = c.value & 0xFF;
  switch (format) {
    case PixelFormat::ABGR:
      return (a << 24) | (b << 16) | (g << 8) | r;
    case PixelFormat::ARGB:
      return (a << 24) | (r << 16) | (g << 8) | b;
    case PixelFormat::BGRA:
      return (b << 24) | (g << 16) | (r << 8) | a;
    case PixelFormat::RGB:
      return c.value >> 8;
    case PixelFormat::RGBA:
      return c.value;
  }
  return c.value;
}

}  // namespace vyx
