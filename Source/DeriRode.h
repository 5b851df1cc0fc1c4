// The boss tank: sways from side to side while it has health and asks its owner, through shot,
// for a bomb at random intervals. It never writes y.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "vyx/Object.h"

class DeriRode : public vyx::Object {
 public:
  static constexpr const char* CLASS_PATH = "DeriRode";
  static constexpr int32_t maxHealth = 15000;

  explicit DeriRode(std::shared_ptr<vyx::Sprite> sprite);
  void update(double dt) override;

  int32_t health = maxHealth;
  // Radians.
  double phase = 0;
  // Seconds to the next bomb.
  double shotDelay = 5.0;
  std::function<void()> shot = [] {};
};
