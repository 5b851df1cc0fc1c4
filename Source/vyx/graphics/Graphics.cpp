/*
 * A canvas with one byte per pixel. The drawing methods write through pixelAt, which returns -1
 * for positions off the canvas or past the buffer. render runs the draw callback and clips the
 * canvas rectangle against the frame buffer. It then builds a 256-entry lookup from the index map
 * and blends each visible row with blendRowWide, so 0 pixels leave the screen unchanged.
 */
#include "vyx/graphics/Graphics.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "vyx/Error.h"
#include "vyx/FrameBuffer.h"
#include "vyx/geom/Recti.h"
#include "vyx/graphics/Blend.h"

namespace vyx::graphics {

Graphics::Graphics(int32_t width_, int32_t height_, IndexMap indecies_)
    : width(width_),
      height(height_),
      indecies(std::move(indecies_)),
      buffer(makeBytes(width_ > 0 && height_ > 0 ? static_cast<size_t>(int64_t{width_} * height_) : 0)) {}

int64_t Graphics::pixelAt(int64_t px, int64_t py) const {
  if (!buffer || px < 0 || py < 0 || px >= width || py >= height) return -1;
  const int64_t pos = py * width + px;
  // The position is also checked against the buffer's real size, because buffer is a public field
  // and may be replaced.
  return pos < static_cast<int64_t>(buffer->size()) ? pos : -1;
}

void Graphics::clear() {
  if (buffer) std::fill(buffer->begin(), buffer->end(), uint8_t{0});
}

void Graphics::setPixel(int32_t px, int32_t py, int32_t index) {
  const int64_t pos = pixelAt(px, py);
  if (pos >= 0) (*buffer)[static_cast<size_t>(pos)] = static_cast<uint8_t>(index);
}

void Graphics::drawRect(int32_t rx, int32_t ry, int32_t w, int32_t h, int32_t index) {
  if (!geom::Recti::intersect(0, 0, width, height, rx, ry, w, h)) return;
  // The bounds are clamped in 64 bits so rx + w cannot overflow. Example: rx = -5 and w = 10 on a
  // width of 8 fill columns 0 to 4.
  const int64_t x0 = std::max<int64_t>(rx, 0);
  const int64_t x1 = std::min<int64_t>(int64_t{rx} + w, width);
  const int64_t y0 = std::max<int64_t>(ry, 0);
  const int64_t y1 = std::min<int64_t>(int64_t{ry} + h, height);
  if (x1 <= x0 || y1 <= y0) return;
  for (int64_t row = y0; row < y1; ++row) {
    const int64_t start = pixelAt(x0, row);
    const int64_t last = pixelAt(x1 - 1, row);
    if (start < 0 || last < 0) continue;
    // A clipped row is contiguous in the buffer, so one memset fills it.
    std::memset(buffer->data() + start, static_cast<uint8_t>(index), static_cast<size_t>(last - start + 1));
  }
}

void Graphics::drawImage(const ByteVector& data, int32_t ix, int32_t iy, int32_t w, int32_t h) {
  // A size mismatch throws before any pixel is written.
  if (int64_t{w} * h != static_cast<int64_t>(data.size())) throw Error("Invalid data size");
  for (int64_t r = 0; r < h; ++r) {
    for (int64_t c = 0; c < w; ++c) {
      const int64_t pos = pixelAt(ix + c, iy + r);
      if (pos >= 0) (*buffer)[static_cast<size_t>(pos)] = data[static_cast<size_t>(r * w + c)];
    }
  }
}

void Graphics::drawLine(int32_t, int32_t, int32_t, int32_t, int32_t) {}

void Graphics::render(FrameBuffer& frameBuffer) {
  // The callback may replace itself or drop the last other reference to this canvas.
  const auto self = weak_from_this().lock();
  {
    // draw is copied so the callback can reassign draw while it runs.
    auto callback = draw;
    if (callback) callback(*this);
  }

  const int64_t fw = frameBuffer.frameWidth;
  const int64_t fh = frameBuffer.frameHeight;
  const int64_t w = width;
  if (!buffer || w <= 0 || height <= 0 || fw <= 0 || fh <= 0) return;
  if (!frameBuffer.indexBuffer || static_cast<int64_t>(frameBuffer.indexBuffer->size()) < fw * fh) return;
  const double fx = std::floor(x);
  const double fy = std::floor(y);
  if (!std::isfinite(fx) || !std::isfinite(fy)) return;
  // Only whole rows that the buffer really holds are copied.
  const int64_t rows = std::min<int64_t>(height, static_cast<int64_t>(buffer->size()) / w);
  if (fx >= static_cast<double>(fw) || fy >= static_cast<double>(fh) || fx + static_cast<double>(w) <= 0 ||
      fy + static_cast<double>(rows) <= 0) {
    return;
  }
  const auto x0 = static_cast<int64_t>(fx);
  const auto y0 = static_cast<int64_t>(fy);
  // Example: x0 = -3, w = 10 and fw = 8 give cStart 3 and cEnd 10. Canvas columns 3 to 9 land on
  // screen columns 0 to 6.
  const int64_t cStart = std::max<int64_t>(0, -x0);
  const int64_t cEnd = std::min(w, fw - x0);
  const int64_t rStart = std::max<int64_t>(0, -y0);
  const int64_t rEnd = std::min(rows, fh - y0);

  IndexLookup lut;
  // Lookup entry v is indecies[v - 1], so pixel value 1 draws the map's first index.
  buildLookup(indecies.get(), lut);
  const uint8_t* pixels = buffer->data();
  uint8_t* screen = frameBuffer.indexBuffer->data();
  for (int64_t r = rStart; r < rEnd; ++r) {
    blendRowWide(screen + (y0 + r) * fw + (x0 + cStart), pixels + r * w + cStart, cEnd - cStart, &lut);
  }
}

}  // namespace vyx::graphics
