// The screen: one palette index per pixel, turned into packed colours for the platform.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "vyx/Bytes.h"
#include "vyx/Cpu.h"
#include "vyx/Palette.h"
#include "vyx/PixelFormat.h"

namespace vyx {

class FrameBuffer {
 public:
  static constexpr const char* CLASS_PATH = "vyx.FrameBuffer";

  FrameBuffer(std::shared_ptr<const Palette> palette, int32_t width, int32_t height, PixelFormat pixelFormat);

  // Stores the low 8 bits at y * frameWidth + x; a position outside the buffer has no effect.
  void setIndex(int32_t x, int32_t y, int32_t index) {
    int64_t pos = int64_t{y} * frameWidth + x;
    if (pos < 0 || pos >= static_cast<int64_t>(indexBuffer->size())) return;
    (*indexBuffer)[static_cast<size_t>(pos)] = static_cast<uint8_t>(index & 0xFF);
  }
  void fill(int32_t index);
  // Refreshes pixelsBuffer from indexBuffer and returns pixelsBuffer itself.
  const Bytes& getFrame();
  // getFrame with the vector code for limit, or for the widest set below it that this processor
  // runs, whatever vectorized says.
  const Bytes& getFrame(cpu::Vectors limit);
  // The vector instructions getFrame uses on this processor, chosen at run time ("none": the
  // portable loops only).
  static const char* vectorCode();

  Bytes indexBuffer;
  Bytes pixelsBuffer;
  int32_t pixelByteSize;
  int32_t frameWidth;
  int32_t frameHeight;
  PixelFormat pixelFormat;
  std::shared_ptr<const Palette> palette;
  // false keeps getFrame to the portable loops, which the vector code matches byte for byte.
  bool vectorized = true;

 private:
  // The packed colour of each byte value; the palette never changes, so this is built once.
  std::array<uint32_t, 256> packed_{};
  // Every entry from this one to 255 is the same colour, so a smaller table serves the rest.
  int32_t sameFrom_ = 255;
};

}  // namespace vyx
