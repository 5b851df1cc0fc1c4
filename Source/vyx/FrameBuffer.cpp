#include "vyx/FrameBuffer.h"

#include <cstring>

#include "vyx/Error.h"

namespace vyx {

FrameBuffer::FrameBuffer(std::shared_ptr<const Palette> palette_, int32_t width, int32_t height, PixelFormat format)
    : pixelByteSize(format == PixelFormat::RGB ? 3 : 4),
      frameWidth(width),
      frameHeight(height),
      pixelFormat(format),
      palette(std::move(palette_)) {
  if (!palette) throw Error("A frame buffer needs a palette");
  if (width < 0 || height < 0) throw Error("Invalid frame buffer size");
  auto pixels = static_cast<size_t>(int64_t{width} * height);
  indexBuffer = makeBytes(pixels);
  pixelsBuffer = makeBytes(pixels * static_cast<size_t>(pixelByteSize));
  for (int32_t v = 0; v < 256; ++v) packed_[static_cast<size_t>(v)] = Color::format(palette->get(v), pixelFormat);
}

void FrameBuffer::fill(int32_t index) {
  std::memset(indexBuffer->data(), index & 0xFF, indexBuffer->size());
}

const Bytes& FrameBuffer::getFrame() {
  const uint8_t* in = indexBuffer->data();
  uint8_t* out = pixelsBuffer->data();
  const size_t n = indexBuffer->size();
  if (pixelByteSize == 4) {
    for (size_t i = 0; i < n; ++i) {
      uint32_t v = packed_[in[i]];
      out[4 * i] = static_cast<uint8_t>(v);
      out[4 * i + 1] = static_cast<uint8_t>(v >> 8);
      out[4 * i + 2] = static_cast<uint8_t>(v >> 16);
      out[4 * i + 3] = static_cast<uint8_t>(v >> 24);
    }
  } else {
    for (size_t i = 0; i < n; ++i) {
      uint32_t v = packed_[in[i]];
      out[3 * i] = static_cast<uint8_t>(v);
      out[3 * i + 1] = static_cast<uint8_t>(v >> 8);
      out[3 * i + 2] = static_cast<uint8_t>(v >> 16);
    }
  }
  return pixelsBuffer;
}

}  // namespace vyx
