// What the engine needs of the machine it runs on: the pixel format it wants frames in, a
// connection made once, and the presentation of every frame.
#pragma once

#include <optional>

#include "vyx/PixelFormat.h"

namespace vyx {
class VYX;
}

namespace vyx::platforms {

class Platform {
 public:
  static constexpr const char* CLASS_PATH = "vyx.platforms.Platform";
  virtual ~Platform() = default;

  std::optional<PixelFormat> pixelFormat;
  virtual void connect(VYX& engine) = 0;
  virtual void render(VYX& engine) = 0;
};

}  // namespace vyx::platforms
