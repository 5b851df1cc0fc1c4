// The red unit: bursts of 10 big bullets, bulletDelay apart, every shotDelay seconds.
#pragma once

#include "Unit.h"

class RedUnit : public Unit {
 public:
  static constexpr const char* CLASS_PATH = "RedUnit";
  static constexpr int32_t FRAME = 3;
  static constexpr int32_t BURST = 10;

  explicit RedUnit(std::shared_ptr<vyx::Sprite> sprite);
  void update(double dt) override;

  double shotDelay = 2.0;
  double shotTime = 2.0;
  double bulletDelay = 0.1;
  double bulletTime = 0.1;
  int32_t bullets = 0;
};
