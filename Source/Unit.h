// A fighter the player buys: a still sprite in one cell of the unit grid that fires upwards on
// timers of its own and reports each shot through shotCb with the kind of shot.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "vyx/Object.h"

class Unit : public vyx::Object {
 public:
  static constexpr const char* CLASS_PATH = "Unit";

  explicit Unit(std::shared_ptr<vyx::Sprite> sprite, IndexMap paletteIndecies = nullptr);

  int32_t line = 0;
  int32_t col = 0;
  // Called with "bullet", "big_bullet" or "laser", once per shot, inside update.
  std::function<void(const std::string&)> shotCb = [](const std::string&) {};

 protected:
  // Calls shotCb with the kind.
  void fire(const std::string& kind);
  // The periods are read after shotCb returns, so a handler that changes one is seen at once; the
  // unit stays alive to the end of the step even if its owner drops it from inside shotCb.
  // One shot each time the timer is at or below 0; the period is added, so the overshoot stays.
  void singleShotStep(double dt, double& timer, const double& period, const std::string& kind);
  // Bursts of burst shots: wait out shotTime, then one shot each time bulletTime has run out
  // (bulletTime is set to bulletDelay, dropping the overshoot), then recharge shotTime.
  void burstStep(double dt, double& shotTime, const double& shotDelay, double& bulletTime, const double& bulletDelay,
                 int32_t& bullets, int32_t burst, const std::string& kind);
};
