// The blue unit: one bullet every shotDelay seconds.
#pragma once

#include "Unit.h"

class BlueUnit : public Unit {
 public:
  static constexpr const char* CLASS_PATH = "BlueUnit";
  static constexpr int32_t FRAME = 0;

  explicit BlueUnit(std::shared_ptr<vyx::Sprite> sprite);
  void update(double dt) override;

  double shotDelay = 1.0;
  double shotTime = 1.0;
};
