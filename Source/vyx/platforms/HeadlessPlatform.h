// A platform without a window, for tests and tools: it records its connection, counts the frames
// presented and keeps a copy of the last packed frame.
#pragma once

#include <cstdint>

#include "vyx/Bytes.h"
#include "vyx/platforms/Platform.h"

namespace vyx::platforms {

class HeadlessPlatform : public Platform {
 public:
  explicit HeadlessPlatform(PixelFormat format = PixelFormat::ARGB) { pixelFormat = format; }

  void connect(VYX& engine) override;
  void render(VYX& engine) override;

  VYX* connected = nullptr;
  int32_t connectCount = 0;
  int32_t renderCount = 0;
  ByteVector lastFrame;
};

}  // namespace vyx::platforms
