// The green unit: bursts of 4 bullets, bulletDelay apart, every shotDelay seconds.
#pragma once

#include "Unit.h"

class GreenUnit : public Unit {
 public:
  static constexpr const char* CLASS_PATH = "GreenUnit";
  static constexpr int32_t FRAME = 1;
  static constexpr int32_t BURST = 4;

  explicit GreenUnit(std::shared_ptr<vyx::Sprite> sprite);
  void update(double dt) override;

  double shotDelay = 1.5;
  double shotTime = 1.5;
  double bulletDelay = 0.15;
  double bulletTime = 0.15;
  int32_t bullets = 0;
};
