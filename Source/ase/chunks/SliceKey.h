// One key of a slice: from its frame on, the slice's rectangle, 9-slice centre and pivot.
#pragma once

#include <cstdint>

namespace ase::chunks {

class SliceKey {
 public:
  static constexpr const char* CLASS_PATH = "ase.chunks.SliceKey";

  int32_t frameNumber = 0;
  int32_t xOrigin = 0;
  int32_t yOrigin = 0;
  int32_t width = 0;
  int32_t height = 0;
  int32_t xCenter = 0;
  int32_t yCenter = 0;
  int32_t centerWidth = 0;
  int32_t centerHeight = 0;
  int32_t xPivot = 0;
  int32_t yPivot = 0;
};

}  // namespace ase::chunks
