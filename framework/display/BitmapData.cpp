/*
 * Keeps an opaque bitmap's pixels in a byte vector and counts versions so a presenter can tell
 * when to redraw. Writes go through changed(), which bumps the version at once or, while locked,
 * marks the bitmap dirty for the last unlock to bump once.
 */
#include "framework/display/BitmapData.h"

#include <cmath>
#include <cstring>
#include <string>

#include "vyx/Error.h"

namespace framework::display {

namespace {

constexpr int32_t MAX_SIDE = 16384;

// A rectangle edge in whole pixels, clamped into [0, limit].
int32_t edge(double value, int32_t limit) {
  // The test !(value > 0) sends NaN, zero and negatives to 0; for positive values the cast
  // truncates, which is floor.
  if (!(value > 0)) return 0;  // also NaN
  if (value >= limit) return limit;
  return static_cast<int32_t>(value);
}

// The rectangle's extent in whole pixels, clamped to [0, MAX_SIDE * 2]: enough for any overlap.
int64_t extent(double value) {
  if (!(value > 0)) return 0;
  // Clamping to 32768 keeps rectW * rectH * 4 at most about 4.3 billion, well inside 64 bits, for
  // the size check below.
  if (value >= MAX_SIDE * 2.0) return MAX_SIDE * 2;
  return static_cast<int64_t>(value);
}

}  // namespace

BitmapData::BitmapData(int32_t width, int32_t height, bool transparent, uint32_t fillColor)
    : width_(width), height_(height) {
  (void)transparent;  // every bitmap here is opaque
  // Checked before the vector is sized, so a bad size throws without allocating.
  if (width < 1 || width > MAX_SIDE || height < 1 || height > MAX_SIDE) {
    throw vyx::Error("Invalid bitmap size: " + std::to_string(width) + " x " + std::to_string(height));
  }
  pixels_.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  // Blue, green, red come from fillColor's low bytes, and alpha is forced to 0xFF.
  uint8_t pixel[4] = {static_cast<uint8_t>(fillColor), static_cast<uint8_t>(fillColor >> 8),
                      static_cast<uint8_t>(fillColor >> 16), 0xFF};
  for (size_t i = 0; i < pixels_.size(); i += 4) std::memcpy(&pixels_[i], pixel, 4);
}

void BitmapData::unlock() {
  // An unmatched unlock is ignored, so locks_ never goes negative.
  if (locks_ == 0) return;
  // Only the outermost unlock publishes, and only after a change: lock, lock, change, unlock,
  // unlock bumps the version once.
  if (--locks_ == 0 && dirty_) {
    dirty_ = false;
    ++version_;
  }
}

void BitmapData::changed() {
  if (locks_ > 0) {
    dirty_ = true;
  } else {
    ++version_;
  }
}

void BitmapData::setPixels(const geom::Rectangle& rect, std::span<const uint8_t> bytes) {
  int64_t rectW = extent(rect.width);
  int64_t rectH = extent(rect.height);
  // Checked before any write, so a short buffer leaves the bitmap unchanged; a 3 x 2 rect needs 24
  // bytes.
  if (static_cast<uint64_t>(rectW * rectH) * 4 > bytes.size()) {
    throw vyx::Error("Not enough pixel bytes: " + std::to_string(bytes.size()) + " for " + std::to_string(rectW) +
                     " x " + std::to_string(rectH) + " pixels");
  }
  // Source rows run over the whole rectangle; only the part inside the bitmap is written.
  double left = std::trunc(std::isfinite(rect.x) ? rect.x : 0);
  // A non-finite origin is taken as 0.
  double top = std::trunc(std::isfinite(rect.y) ? rect.y : 0);
  int32_t x0 = edge(left, width_), x1 = edge(left + static_cast<double>(rectW), width_);
  int32_t y0 = edge(top, height_), y1 = edge(top + static_cast<double>(rectH), height_);
  // No overlap means nothing is written and the version stays the same.
  if (x0 >= x1 || y0 >= y1) return;
  // Source columns and rows to skip when rect starts left of or above the bitmap: left -2 gives x0
  // 0 and skipX 2.
  auto skipX = static_cast<size_t>(x0 - left);
  auto skipY = static_cast<size_t>(y0 - top);
  size_t rowBytes = static_cast<size_t>(x1 - x0) * 4;
  for (int32_t y = y0; y < y1; ++y) {
    size_t srcRow = skipY + static_cast<size_t>(y - y0);
    // The source stride is the full rect width rectW, not the clipped width.
    const uint8_t* src = bytes.data() + (srcRow * static_cast<size_t>(rectW) + skipX) * 4;
    uint8_t* dst =
        pixels_.data() + (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x0)) * 4;
    std::memcpy(dst, src, rowBytes);
  }
  changed();
}

uint32_t BitmapData::getPixel32(int32_t x, int32_t y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  const uint8_t* p =
      pixels_.data() + (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4;
  // The stored alpha is never read, so every pixel inside reports alpha 0xFF.
  return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | 0xFF000000u;
}

}  // namespace framework::display
