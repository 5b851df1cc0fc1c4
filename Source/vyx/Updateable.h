// Anything advanced once per frame by the elapsed time in seconds.
#pragma once

namespace vyx {

class Updateable {
 public:
  static constexpr const char* CLASS_PATH = "vyx.Updateable";
  virtual ~Updateable() = default;
  virtual void update(double dt) = 0;
};

}  // namespace vyx
