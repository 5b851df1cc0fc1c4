// The one error type of the engine: its what() is the exact text the program reports.
#pragma once

#include <stdexcept>
#include <string>

namespace vyx {

class Error : public std::runtime_error {
 public:
  explicit Error(const std::string& text) : std::runtime_error(text) {}
};

}  // namespace vyx
