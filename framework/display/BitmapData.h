// An opaque pixel store: width x height pixels, each the 32-bit word 0xAARRGGBB stored least
// significant byte first (blue, green, red, alpha). The bitmap is opaque: alpha is kept as given but
// reads and pictures take it as 0xFF. Between lock and unlock the
// presenter is not told about changes; every change outside a lock, and every unlock, counts as one
// new version to show.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "framework/geom/Rectangle.h"
#include "vyx/Bytes.h"

namespace framework::display {

class BitmapData {
 public:
  // The size must be 1 to 16384 on each side (a vyx::Error otherwise); every pixel starts as
  // fillColor (0xAARRGGBB; the alpha is ignored).
  BitmapData(int32_t width, int32_t height, bool transparent = false, uint32_t fillColor = 0xFFFFFFFF);

  int32_t get_width() const { return width_; }
  int32_t get_height() const { return height_; }
  // The whole rectangle, (0, 0, width, height).
  geom::Rectangle get_rect() const { return {0, 0, static_cast<double>(width_), static_cast<double>(height_)}; }

  void lock() { ++locks_; }
  void unlock();

  // Copies packed pixels row by row into the part of rect that lies inside the bitmap (rect is
  // taken in whole pixels, rounded towards zero). The bytes must hold 4 per pixel of rect, else a
  // vyx::Error and nothing changes.
  void setPixels(const geom::Rectangle& rect, std::span<const uint8_t> bytes);
  // The pixel word at (x, y); 0 outside the bitmap.
  uint32_t getPixel32(int32_t x, int32_t y) const;

  const vyx::ByteVector& pixels() const { return pixels_; }
  // Grows by one for each change the presenter has to pick up.
  uint64_t version() const { return version_; }

 private:
  void changed();

  int32_t width_;
  int32_t height_;
  vyx::ByteVector pixels_;
  int32_t locks_ = 0;
  bool dirty_ = false;
  uint64_t version_ = 1;
};

}  // namespace framework::display
