// The boot splash: the logo between two bands of scrolling palette stripes for one second of its
// own time, then the engine's main scene.
#pragma once

#include <memory>

#include "vyx/Scene.h"
#include "vyx/graphics/Graphics.h"
#include "vyx/timeline/Timeline.h"

namespace vyx::extra {

class Splash : public Scene {
 public:
  static constexpr const char* CLASS_PATH = "vyx.extra.Splash";
  static constexpr double HAND_OVER_TIME = 1.0;

  explicit Splash(VYX& engine);
  std::string classPath() const override { return CLASS_PATH; }

  std::shared_ptr<graphics::Graphics> paletteTest;
  std::shared_ptr<graphics::Graphics> logo;

 private:
  std::shared_ptr<timeline::Timeline> ownTimeline_;
};

}  // namespace vyx::extra
