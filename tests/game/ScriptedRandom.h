// Replaces the program's random source with a fixed list of draws for the life of the object and
// counts the draws; past the end of the list it gives 0. The default source comes back afterwards.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "vyx/Runtime.h"

namespace test_rom {

class ScriptedRandom {
 public:
  explicit ScriptedRandom(std::vector<double> draws = {}) : state_(std::make_shared<State>()) {
    state_->draws = std::move(draws);
    vyx::Random::setSource([state = state_] {
      const size_t i = state->count++;
      return i < state->draws.size() ? state->draws[i] : 0.0;
    });
  }
  ~ScriptedRandom() { vyx::Random::setSource(nullptr); }
  ScriptedRandom(const ScriptedRandom&) = delete;
  ScriptedRandom& operator=(const ScriptedRandom&) = delete;

  size_t count() const { return state_->count; }

 private:
  struct State {
    std::vector<double> draws;
    size_t count = 0;
  };
  std::shared_ptr<State> state_;
};

}  // namespace test_rom
