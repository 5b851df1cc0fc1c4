// The mixer's master stage: a look-ahead peak limiter that keeps the mixed sum under a ceiling
// below full scale without clipping a single sample. Each sample waits LOOKAHEAD samples; while it
// waits, the gain ramps down in a straight line so that it meets the sample at exactly the level
// that sample needs, and afterwards it recovers smoothly with the release time. A sum that stays
// under the ceiling passes through unchanged, only delayed.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace framework::media {

class Limiter {
 public:
  // 1.5 ms at 44,100 Hz: the attack, and the delay the stage adds.
  static constexpr size_t LOOKAHEAD = 64;
  // -1 dBFS: room for the card's own resampling.
  static constexpr double CEILING = 29204.0;
  // The time constant of the gain's recovery after a peak.
  static constexpr double RELEASE_SECONDS = 0.08;

  Limiter() { reset(); }

  // Takes in.size() samples of the sum and writes as many to out (the same size), each LOOKAHEAD
  // samples late; the first LOOKAHEAD after a reset are silence.
  void process(std::span<const double> in, std::span<int16_t> out);
  // Silence in the delay, gain 1.
  void reset();
  double gain() const { return gain_; }

 private:
  static constexpr size_t SLOTS = LOOKAHEAD + 1;
  std::array<double, SLOTS> delay_{};  // the waiting samples, a ring; next_ is the newest slot to be
  std::array<double, SLOTS> need_{};   // the highest gain each waiting sample can take
  size_t next_ = 0;
  size_t loud_ = 0;  // waiting samples that need a gain below 1
  double gain_ = 1.0;
};

}  // namespace framework::media
