// The root of a window's display list: its size in whole pixels, its background colour, the
// per-frame, input and resize events, and the error guard around every call the framework makes
// into the program.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>

#include "framework/display/DisplayObjectContainer.h"
#include "framework/events/EventDispatcher.h"

namespace framework {
class Window;
}

namespace framework::display {

class Stage : public DisplayObjectContainer {
 public:
  // color is 0xRRGGBB.
  Stage(int32_t width, int32_t height, uint32_t color, Window* window = nullptr);

  int32_t get_stageWidth() const { return stageWidth_; }
  int32_t get_stageHeight() const { return stageHeight_; }
  Stage* get_stage() const override { return const_cast<Stage*>(this); }
  Window* get_window() const { return window_; }

  // Takes a new size; sends no event (the backends send "resize" through sendGuarded).
  void setSize(int32_t width, int32_t height);

  // Runs fn. An error that escapes it goes to handleError; a guard inside a guard leaves the error
  // to the outer one, so it is reported once.
  void guard(const std::function<void()>& fn);
  // Sends the event to the stage inside the guard.
  void sendGuarded(events::Event& event);

  // Publishes "uncaughtError" on uncaughtErrorEvents; unless a listener prevents its default,
  // writes the error's call stack and its text as lines on standard output and throws the error on.
  void handleError(const std::exception_ptr& error);

  uint32_t color;
  events::EventDispatcher uncaughtErrorEvents;

 private:
  int32_t stageWidth_;
  int32_t stageHeight_;
  Window* window_;
};

}  // namespace framework::display
