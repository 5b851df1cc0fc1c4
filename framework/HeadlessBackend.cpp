/*
 * Drives the application without a display. Each call looks up the current application's window
 * stage and acts on it only when there is one, so nothing happens before the window exists.
 * Injected input becomes an event object sent through the stage's guarded dispatch. A frame runs
 * the posted tasks and then enter-frame. The picture is composed fresh from the stage on each
 * read.
 */
#include "framework/HeadlessBackend.h"

#include "framework/Application.h"
#include "framework/display/Composer.h"
#include "framework/events/KeyboardEvent.h"
#include "framework/events/MouseEvent.h"

namespace framework {

namespace {

// Null when there is no current application or it has no window yet, and every injector below then
// does nothing.
display::Stage* currentStage() {
  Application* app = Application::current();
  return app && app->window ? app->window->stage.get() : nullptr;
}

// The event is built only when a stage exists, so input sent before the window is made is dropped,
// not queued.
template <class E, class... Args>
void send(Args&&... args) {
  if (display::Stage* stage = currentStage()) {
    E event(std::forward<Args>(args)...);
    stage->sendGuarded(event);
  }
}

}  // namespace

int32_t HeadlessBackend::getTimer() {
  // Counts reads so a test can check how often the code under test consulted the clock.
  ++clockReads;
  return time;
}

void HeadlessBackend::advance(int32_t ms) {
  // Adding in unsigned arithmetic makes overflow wrap without undefined behaviour: INT32_MAX
  // advanced by 1 becomes INT32_MIN.
  time = static_cast<int32_t>(static_cast<uint32_t>(time) + static_cast<uint32_t>(ms));
}

void HeadlessBackend::openWindow(Window&) {}

int HeadlessBackend::exec(Application&) {
  // Posted tasks run only through runFrames, so with framesPerExec at 0 nothing posted before exec
  // runs here.
  runFrames(framesPerExec);
  return exitCode;
}

void HeadlessBackend::keyDown(int32_t keyCode, int32_t charCode) {
  send<events::KeyboardEvent>(events::KeyboardEvent::KEY_DOWN, keyCode, charCode);
}

void HeadlessBackend::keyUp(int32_t keyCode) { send<events::KeyboardEvent>(events::KeyboardEvent::KEY_UP, keyCode, 0); }

void HeadlessBackend::mouseMove(double x, double y) { send<events::MouseEvent>(events::MouseEvent::MOUSE_MOVE, x, y); }

void HeadlessBackend::mouseDown(double x, double y) { send<events::MouseEvent>(events::MouseEvent::MOUSE_DOWN, x, y); }

void HeadlessBackend::mouseUp(double x, double y) { send<events::MouseEvent>(events::MouseEvent::MOUSE_UP, x, y); }

void HeadlessBackend::setStageSize(int32_t width, int32_t height) {
  if (display::Stage* stage = currentStage()) {
    stage->setSize(width, height);
    events::Event event(events::Event::RESIZE);
    stage->sendGuarded(event);
  }
}

void HeadlessBackend::runFrames(int32_t count) {
  Application* app = Application::current();
  if (!app) return;
  for (int32_t i = 0; i < count; ++i) {
    app->runPosted();
    app->enterFrame();
  }
}

vyx::ByteVector HeadlessBackend::picture() const {
  vyx::ByteVector out;
  if (display::Stage* stage = currentStage()) display::composePicture(*stage, out);
  return out;
}

uint32_t HeadlessBackend::pixelAt(int32_t x, int32_t y) const {
  display::Stage* stage = currentStage();
  // Bounds are checked before composing, so a pixel outside the stage costs no picture.
  if (!stage || x < 0 || y < 0 || x >= stage->get_stageWidth() || y >= stage->get_stageHeight()) return 0;
  // The whole stage is composed on every call, so reading n pixels composes the picture n times.
  vyx::ByteVector out = picture();
  const uint8_t* p = out.data() + (static_cast<size_t>(y) * static_cast<size_t>(stage->get_stageWidth()) + x) * 4;
  // Bytes are stored blue, green, red, alpha, so combining them least significant first gives
  // 0xAARRGGBB; the composer always writes alpha 0xFF.
  return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

}  // namespace framework
