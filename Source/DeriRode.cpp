/*
 * Sways the boss on a sine of phase, which advances a sixteenth of a turn each second, and calls
 * shot when the countdown runs out, rearming it for 5 to 35 seconds.
 */
#include "DeriRode.h"

#include <cmath>
#include <numbers>

#include "vyx/Runtime.h"

DeriRode::DeriRode(std::shared_ptr<vyx::Sprite> sprite) : vyx::Object(std::move(sprite)) {}

void DeriRode::update(double dt) {
  vyx::Object::update(dt);
  if (health < 1) return;
  // The sine maps to x between -50 and 100.
  x = ((std::sin(phase) + 1) * 0.5) * 150 - 50;
  phase = 0.125 * std::numbers::pi * dt + phase;
  if (shotDelay <= 0) {
    const auto self = weak_from_this().lock();
    {
      auto callback = shot;
      if (callback) callback();
    }
    shotDelay = vyx::Random::uniform() * 30 + 5;
  } else {
    shotDelay -= dt;
  }
}
