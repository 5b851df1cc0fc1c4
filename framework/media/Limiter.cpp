#include "framework/media/Limiter.h"

#include <algorithm>
#include <cmath>

#include "framework/media/Sound.h"

namespace framework::media {

namespace {

const double RELEASE = 1.0 - std::exp(-1.0 / (Limiter::RELEASE_SECONDS * Sound::SAMPLE_RATE));

}  // namespace

void Limiter::reset() {
  delay_.fill(0);
  need_.fill(1);
  next_ = 0;
  loud_ = 0;
  gain_ = 1.0;
}

void Limiter::process(std::span<const double> in, std::span<int16_t> out) {
  for (size_t i = 0; i < in.size() && i < out.size(); ++i) {
    const double x = in[i];
    if (need_[next_] < 1.0) --loud_;
    delay_[next_] = x;
    need_[next_] = std::fabs(x) > CEILING ? CEILING / std::fabs(x) : 1.0;
    if (need_[next_] < 1.0) ++loud_;
    // The sample of age LOOKAHEAD leaves now, the one that came in now LOOKAHEAD samples later:
    // the gain takes the steepest of the steps that reach each one's need by the time it leaves.
    double step = 0.0;
    double lowest = 1.0;
    for (size_t age = 0; loud_ != 0 && age < SLOTS; ++age) {
      const double need = need_[(next_ + SLOTS - age) % SLOTS];
      lowest = std::min(lowest, need);
      if (need < gain_) step = std::min(step, (need - gain_) / double(SLOTS - age));
    }
    if (step < 0) {
      gain_ += step;
    } else if (lowest > gain_) {
      gain_ += (lowest - gain_) * RELEASE;
      if (lowest - gain_ < 1e-6) gain_ = lowest;
    }
    next_ = (next_ + 1) % SLOTS;
    out[i] = static_cast<int16_t>(std::clamp<long>(std::lround(delay_[next_] * gain_), INT16_MIN, INT16_MAX));
  }
}

}  // namespace framework::media
