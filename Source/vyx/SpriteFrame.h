// One frame of a sprite's animation: its pixels, row by row, and how long it is shown.
#pragma once

#include <cstdint>

#include "vyx/Bytes.h"

namespace vyx {

class SpriteFrame {
 public:
  static constexpr const char* CLASS_PATH = "vyx.SpriteFrame";

  // The buffer is shared, not copied; nothing is validated here (the sprite checks the size).
  SpriteFrame(Bytes data, int32_t duration);

  Bytes data;
  // Milliseconds.
  int32_t duration;
};

}  // namespace vyx
