/*
 * Binds the engine to the framework's stage. The constructor subscribes to the per-frame event,
 * which does nothing until connect stores the engine. Connect creates a bitmap of the engine's
 * size, adds it to the container and routes stage key and mouse events to the engine's keyboard
 * and mouse. Each frame then advances the engine by the elapsed seconds and renders. Every
 * listener goes through listen, which records its id so the destructor can remove it while the
 * stage still exists.
 */
#include "vyx/platforms/openfl/OpenFLPlatform.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "framework/Backend.h"
#include "framework/display/Stage.h"
#include "framework/events/KeyboardEvent.h"
#include "framework/events/MouseEvent.h"
#include "vyx/Error.h"
#include "vyx/VYX.h"
#include "vyx/tools/MathTools.h"

namespace vyx::platforms::openfl {

namespace {

using framework::events::Event;
using framework::events::KeyboardEvent;
using framework::events::MouseEvent;

// Locks and downcasts without checking, so callers must first make sure the stage is alive, as
// resize does.
framework::display::Stage& stageOf(const std::weak_ptr<framework::display::DisplayObject>& stage) {
  return static_cast<framework::display::Stage&>(*stage.lock());
}

}  // namespace

OpenFLPlatform::OpenFLPlatform(framework::display::DisplayObjectContainer& container, bool autosize)
    : container(&container), autosize(autosize) {
  pixelFormat = PixelFormat::ARGB;
  framework::display::Stage* stage = container.get_stage();
  if (!stage) throw Error("The display container is not on the stage");
  // Kept weak, so the destructor and resize can tell whether the stage is gone.
  stage_ = stage->weak_from_this();
  listen(Event::ENTER_FRAME, [this](Event& e) { onEnterFrame(e); });
}

OpenFLPlatform::~OpenFLPlatform() {
  if (auto stage = stage_.lock()) {
    for (const auto& [type, id] : listeners_) stage->removeEventListener(type, id);
  }
}

void OpenFLPlatform::listen(const char* type, framework::events::EventDispatcher::Listener listener) {
  // With the stage gone, the listener is neither registered nor recorded.
  if (auto stage = stage_.lock()) listeners_.emplace_back(type, stage->addEventListener(type, std::move(listener)));
}

void OpenFLPlatform::onEnterFrame(Event&) {
  if (!vyx) return;
  int32_t t = framework::getTimer();
  // The clock wraps; the difference is taken modulo 2^32 without signed overflow.
  auto elapsed = static_cast<int32_t>(static_cast<uint32_t>(t) - static_cast<uint32_t>(lastTime));
  // Elapsed milliseconds become seconds. Across a clock wrap, lastTime 2147483000 and t
  // -2147483296 give 2147484000 - 2147483000 = 1000 as unsigned, so 1.0 second.
  vyx->update(elapsed / 1000.0);
  vyx->render();
  // t was read before update, so the next delta runs from this frame's start and includes update
  // and render time.
  lastTime = t;
}

void OpenFLPlatform::resize() {
  if (!vyx || !bitmap || stage_.expired()) return;
  framework::display::Stage& stage = stageOf(stage_);
  double width = vyx->get_width();
  double height = vyx->get_height();
  double sx = stage.get_stageWidth() / width;
  double sy = stage.get_stageHeight() / height;
  // Taking the smaller ratio fits the whole frame. For example, an engine of 320x240 on a 1280x720
  // stage gives sx 4 and sy 3, so s is 3 and the bitmap becomes 960x720. Lines below then centre
  // it at x 160, y 0.
  double s = std::isnan(sx) ? sx : std::min(sx, sy);
  bitmap->set_width(width * s);
  bitmap->set_height(height * s);
  bitmap->x = (stage.get_stageWidth() - bitmap->get_width()) * 0.5;
  bitmap->y = (stage.get_stageHeight() - bitmap->get_height()) * 0.5;
}

void OpenFLPlatform::connect(VYX& engine) {
  vyx = &engine;
  // The bitmap data gets the engine's size at connect, and render writes its full rect, so frames
  // are expected to keep that size.
  bitmapData = std::make_shared<framework::display::BitmapData>(engine.get_width(), engine.get_height(), false);
  bitmap = std::make_shared<framework::display::Bitmap>(bitmapData, false);
  container->addChild(bitmap);

  // The input listeners capture the engine pointer itself and stay registered until this platform
  // is destroyed.
  VYX* e = &engine;
  listen(KeyboardEvent::KEY_DOWN, [e](Event& event) {
    auto& key = static_cast<KeyboardEvent&>(event);
    e->keyboard->keyDown(key.keyCode);
    // Char codes up to 31 are control characters and produce only the key-down. For example, a
    // code of 13 sends no key press.
    if (key.charCode > 31) e->keyboard->keyPress(key.charCode);
  });
  listen(KeyboardEvent::KEY_UP, [e](Event& event) { e->keyboard->keyUp(static_cast<KeyboardEvent&>(event).keyCode); });
  listen(MouseEvent::MOUSE_MOVE, [e](Event& event) {
    auto& mouse = static_cast<MouseEvent&>(event);
    using tools::MathTools;
    // The stage's fractional local coordinates are truncated with saturation into int32; Mouse
    // then wraps them.
    e->mouse->moveTo(MathTools::truncateSaturated(mouse.localX), MathTools::truncateSaturated(mouse.localY));
  });
  // Every stage mouse-down and mouse-up is reported as the left button.
  listen(MouseEvent::MOUSE_DOWN, [e](Event&) { e->mouse->push(input::MouseButton::LEFT); });
  listen(MouseEvent::MOUSE_UP, [e](Event&) { e->mouse->release(input::MouseButton::LEFT); });
  if (autosize) {
    listen(Event::RESIZE, [this](Event&) { resize(); });
    // The bitmap exists by now, so the first fit happens immediately rather than at the first
    // stage resize.
    resize();
  }
  // Without this reset, the first frame's elapsed time would count from 0 rather than from
  // connect.
  lastTime = framework::getTimer();
}

void OpenFLPlatform::render(VYX& engine) {
  if (!vyx || !bitmapData) return;
  // The copy is bracketed by lock and unlock on the bitmap data. The frame is in the ARGB format
  // requested in the constructor.
  bitmapData->lock();
  const Bytes& frame = engine.frameBuffer->getFrame();
  bitmapData->setPixels(bitmapData->get_rect(), std::span<const uint8_t>(*frame));
  bitmapData->unlock();
}

}  // namespace vyx::platforms::openfl
