// The engine's platform over our framework layer: the stage's per-frame event drives update and
// render with the millisecond clock, the frame buffer is shown in a bitmap scaled by the smaller
// ratio and centred, and the stage's key and mouse events reach the engine's keyboard and mouse.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/display/Bitmap.h"
#include "framework/display/BitmapData.h"
#include "framework/display/DisplayObjectContainer.h"
#include "framework/events/Event.h"
#include "vyx/platforms/Platform.h"

namespace vyx::platforms::openfl {

class OpenFLPlatform : public Platform {
 public:
  static constexpr const char* CLASS_PATH = "vyx.platforms.openfl.OpenFLPlatform";

  // The container must already be on the stage (a vyx::Error otherwise); it must outlive the
  // binding. Subscribes to the stage's per-frame event at once.
  explicit OpenFLPlatform(framework::display::DisplayObjectContainer& container, bool autosize = true);
  ~OpenFLPlatform() override;
  OpenFLPlatform(const OpenFLPlatform&) = delete;
  OpenFLPlatform& operator=(const OpenFLPlatform&) = delete;

  void onEnterFrame(framework::events::Event& event);
  // Fits the bitmap into the stage; nothing before connect.
  void resize();
  void connect(VYX& engine) override;
  // Copies the engine's frame into the bitmap data; nothing before connect.
  void render(VYX& engine) override;

  std::shared_ptr<framework::display::Bitmap> bitmap;
  std::shared_ptr<framework::display::BitmapData> bitmapData;
  framework::display::DisplayObjectContainer* container;
  VYX* vyx = nullptr;
  bool autosize;
  int32_t lastTime = 0;

 private:
  void listen(const char* type, framework::events::EventDispatcher::Listener listener);

  std::weak_ptr<framework::display::DisplayObject> stage_;
  std::vector<std::pair<const char*, framework::events::EventDispatcher::ListenerId>> listeners_;
};

}  // namespace vyx::platforms::openfl
