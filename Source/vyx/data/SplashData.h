// The logo shown by the boot splash, one byte per pixel, 1 for a set pixel and 0 for a clear one.
#pragma once

#include <cstdint>

#include "vyx/Bytes.h"

namespace vyx::data {

class SplashData {
 private:
  static Bytes logo();

 public:
  SplashData() = delete;

  static constexpr int32_t WIDTH = 30;
  static constexpr int32_t HEIGHT = 29;
  // WIDTH x HEIGHT bytes, top row first. Never changed after start-up.
  static inline const Bytes DATA = logo();
};

}  // namespace vyx::data
