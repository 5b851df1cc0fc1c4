// The yellow unit: one laser beam every laserDelay seconds.
#pragma once

#include "Unit.h"

class YellowUnit : public Unit {
 public:
  static constexpr const char* CLASS_PATH = "YellowUnit";
  static constexpr int32_t FRAME = 2;
  // Shared by every yellow unit; read at construction and at each recharge.
  static inline double laserDelay = 2.0;

  explicit YellowUnit(std::shared_ptr<vyx::Sprite> sprite);
  void update(double dt) override;

  double laserTime;
};
