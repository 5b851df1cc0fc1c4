// What runs the application: the millisecond clock, the window and the event loop. The headless
// backend (HeadlessBackend.h) is the default; the SDL backend replaces it through
// framework::sdl::install() (framework/sdl/SdlBackend.h).
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>

namespace framework {

class Application;
class Window;

// No display to show a window on (none named, or the named one does not answer): the user's
// surroundings, not a fault of the program, so it carries no call stack. what() is one line.
class NoDisplay : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Backend {
 public:
  virtual ~Backend() = default;

  // Whole milliseconds since the backend started; wraps past INT32_MAX.
  virtual int32_t getTimer() = 0;
  // Makes the real window for an attribute record whose sizes and frame rate are valid; may set
  // the stage to the size the window really got. Fails with NoDisplay when there is no display,
  // else with a vyx::Error.
  virtual void openWindow(Window& window) = 0;
  // Runs the event loop until it ends; the loop's result.
  virtual int exec(Application& application) = 0;
};

void setBackend(std::shared_ptr<Backend> backend);
// The backend in use; a headless one when none was set.
Backend& backend();

// The backend's millisecond clock.
int32_t getTimer();

}  // namespace framework
