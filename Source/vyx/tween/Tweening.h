// Starts tweens and advances them; a finished tween leaves the list in the pass after it ends.
#pragma once

#include <memory>

#include "vyx/PassList.h"
#include "vyx/tween/Tween.h"

namespace vyx::tween {

class Tweening : public Updateable, public std::enable_shared_from_this<Tweening> {
 public:
  static constexpr const char* CLASS_PATH = "vyx.tween.Tweening";

  // Reads the start values now; props becomes the tween's end values (the same record).
  std::shared_ptr<Tween> to(std::shared_ptr<Fields> target, std::shared_ptr<Record> props, double seconds);
  void update(double dt) override;

  PassList<std::shared_ptr<Tween>> tweens;
};

}  // namespace vyx::tween
