/*
 * Keeps the replaceable random source and exit hook as function-local statics built on first use;
 * an empty function means the built-in behaviour.
 */
#include "vyx/Runtime.h"

#include <cstdio>
#include <cstdlib>
#include <random>

namespace vyx {

namespace {
std::function<double()>& randomSource() {
  static std::function<double()> source;
  return source;
}
std::function<void(int)>& exitHook() {
  static std::function<void(int)> hook;
  return hook;
}
double defaultUniform() {
  static std::mt19937_64 engine{std::random_device{}()};
  static std::uniform_real_distribution<double> dist(0.0, 1.0);
  double u = dist(engine);
  // A 1.0 from the distribution is mapped to 0.0 so the result stays below 1.
  return u >= 1.0 ? 0.0 : u;
}
}  // namespace

double Random::uniform() {
  auto& source = randomSource();
  if (source) {
    double u = source();
    // NaN or any value outside [0, 1) from an installed source becomes 0.0.
    if (!(u >= 0.0 && u < 1.0)) u = 0.0;
    return u;
  }
  return defaultUniform();
}

void Random::setSource(std::function<double()> source) { randomSource() = std::move(source); }

void Exit::exit(int status) {
  // A copy, so the hook stays alive if it calls setHook while running.
  auto hook = exitHook();
  if (hook) {
    hook(status);
    return;
  }
  std::fflush(stdout);
  std::exit(status);
}

void Exit::setHook(std::function<void(int)> hook) { exitHook() = std::move(hook); }

}  // namespace vyx
