// Replaces the program's random source with a fixed list of draws for the life of the object and
// counts the draws. Past the end of the list the draws are 0, or the list again from its start
// (Past::REPEAT). The default source comes back afterwards.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "vyx/Runtime.h"

namespace testing_support {

class ScriptedRandom {
 public:
  enum class Past { ZERO, REPEAT };

  explicit ScriptedRandom(std::vector<double> draws = {}, Past past = Past::ZERO) : past_(past) {
    set(std::move(draws));
  }
  ~ScriptedRandom() { vyx::Random::setSource(nullptr); }
  ScriptedRandom(const ScriptedRandom&) = delete;
  ScriptedRandom& operator=(const ScriptedRandom&) = delete;

  // A new list, with what comes past its end as before; the count starts again.
  void set(std::vector<double> draws) {
    state_ = std::make_shared<State>(State{std::move(draws), past_, 0});
    vyx::Random::setSource([state = state_] {
      const size_t i = state->count++;
      const size_t n = state->draws.size();
      if (i < n) return state->draws[i];
      return state->past == Past::REPEAT && n > 0 ? state->draws[i % n] : 0.0;
    });
  }

  size_t count() const { return state_->count; }

 private:
  struct State {
    std::vector<double> draws;
    Past past;
    size_t count;
  };
  Past past_;
  std::shared_ptr<State> state_;
};

}  // namespace testing_support
