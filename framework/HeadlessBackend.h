// The backend without a display, for tests: a clock the test sets, events the test injects (sent
// to the stage at once, inside its guard), the stage size the test chooses, frames run on request,
// and the composed picture as bytes. Install it with framework::setBackend before the window is
// made.
#pragma once

#include <cstdint>

#include "framework/Backend.h"
#include "vyx/Bytes.h"

namespace framework {

class HeadlessBackend : public Backend {
 public:
  int32_t getTimer() override;
  void openWindow(Window& window) override;
  // Runs framesPerExec frames (none by default) and returns exitCode.
  int exec(Application& application) override;

  // The clock: set, or moved on with wrap-around past INT32_MAX.
  void setTime(int32_t ms) { time = ms; }
  void advance(int32_t ms);

  void keyDown(int32_t keyCode, int32_t charCode);
  void keyUp(int32_t keyCode);
  void mouseMove(double x, double y);
  void mouseDown(double x, double y);
  void mouseUp(double x, double y);
  // Resizes the stage and sends "resize".
  void setStageSize(int32_t width, int32_t height);

  // Each frame: the posted tasks, then "enterFrame".
  void runFrames(int32_t count);

  // The stage's picture now (see framework::display::composePicture), and one pixel of it as
  // 0xAARRGGBB (0 outside).
  vyx::ByteVector picture() const;
  uint32_t pixelAt(int32_t x, int32_t y) const;

  int32_t time = 0;
  int32_t clockReads = 0;
  int32_t framesPerExec = 0;
  int exitCode = 0;
};

}  // namespace framework
