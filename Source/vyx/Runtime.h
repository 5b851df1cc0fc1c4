// The process-wide services a test must be able to replace: the uniform random source and the
// exit hook through which every ending of the process goes.
#pragma once

#include <functional>

namespace vyx {

class Random {
 public:
  // A uniform number in [0, 1).
  static double uniform();
  // Replaces the source; an empty function restores the default generator.
  static void setSource(std::function<double()> source);
};

class Exit {
 public:
  // Ends the process with the status, through the hook when one is installed.
  static void exit(int status);
  // Tests install a hook that records the status (and may throw to unwind); empty restores.
  static void setHook(std::function<void(int)> hook);
};

}  // namespace vyx
