/*
 * Moves a coin in two timed phases: an ease-out burst from the hit point to a random point nearby,
 * then an accelerating flight from there to TARGET_X, TARGET_Y. Once the flight time has passed,
 * an update flags the coin toRemove and calls onPickUP.
 */
#include "Coin.h"

#include <cmath>
#include <numbers>

#include "vyx/Runtime.h"

Coin::Coin(const std::shared_ptr<vyx::Sprite>& sprite, double x_, double y_, std::function<void()> onPickUP_)
    : vyx::Object(sprite), onPickUP(std::move(onPickUP_)) {
  totalDropTime = vyx::Random::uniform() * 0.3 + 0.1;
  fromX = x = x_;
  fromY = y = y_;
  totalCollectTime = vyx::Random::uniform() * 0.5 + 0.5;
  // The angle lies in [-pi/2, pi/2), so cos(a) is never negative and the burst never moves to a
  // smaller y.
  const double a = vyx::Random::uniform() * std::numbers::pi - std::numbers::pi / 2;
  const double d = vyx::Random::uniform() * 15 + 5;
  const double spriteWidth = sprite ? sprite->width : 0;
  const double spriteHeight = sprite ? sprite->height : 0;
  // Half the sprite size is taken off so the burst point is the coin's centre, not its corner.
  dropX = std::sin(a) * d + x_ - spriteWidth * 0.5;
  dropY = std::cos(a) * d + y_ - spriteHeight * 0.5;
  wrap = false;
}

void Coin::update(double dt) {
  vyx::Object::update(dt);
  if (dropTime <= totalDropTime) {
    const double b = 1 - dropTime / totalDropTime;
    // Cubic ease-out: halfway through the burst, b = 0.5 and e = 0.875, so most of the distance is
    // already covered.
    const double e = 1 - b * b * b;
    x = e * (dropX - fromX) + fromX;
    y = e * (dropY - fromY) + fromY;
    dropTime = dropTime + dt;
  } else if (collectTime > totalCollectTime) {
    toRemove = true;
    const auto self = weak_from_this().lock();
    auto callback = onPickUP;
    if (callback) callback();
  } else {
    const double c = collectTime / totalCollectTime;
    // Quartic ease-in: halfway through the flight, k = 0.0625, so the coin starts slowly and
    // speeds up towards the score.
    const double k = c * c * c * c;
    collectTime = collectTime + dt;
    x = (TARGET_X - dropX) * k + dropX;
    y = (TARGET_Y - dropY) * k + dropY;
  }
}
