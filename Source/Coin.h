// A coin released by a hit: it bursts out from the hit point, then flies to the score at the top
// of the screen and calls onPickUP once it has arrived, flagging itself toRemove.
#pragma once

#include <functional>
#include <memory>

#include "vyx/Object.h"

class Coin : public vyx::Object {
 public:
  static constexpr const char* CLASS_PATH = "Coin";
  // Where the flight ends: the top left corner of the coin at the score.
  static constexpr double TARGET_X = 80;
  static constexpr double TARGET_Y = 4;

  // Draws four uniform random numbers: burst time, flight time, burst angle, burst distance.
  Coin(const std::shared_ptr<vyx::Sprite>& sprite, double x, double y, std::function<void()> onPickUP);
  void update(double dt) override;

  std::function<void()> onPickUP;
  double totalDropTime;
  double dropTime = 0;
  double totalCollectTime;
  double collectTime = 0;
  double fromX;
  double fromY;
  double dropX;
  double dropY;
};
