// The text of the error an action throws, for tests of the system's error texts.
#pragma once

#include <functional>
#include <string>

#include "vyx/Error.h"

namespace testing_support {

// The what() of the vyx::Error that action throws, or "(no error)".
inline std::string errorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const vyx::Error& e) {
    return e.what();
  }
  return "(no error)";
}

}  // namespace testing_support
