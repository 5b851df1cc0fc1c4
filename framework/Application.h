// The application object: its meta data in order, its one window, its preloader and the event
// loop. One exists at a time (Application::current()). Tasks posted to it run, in order, at the
// start of the loop's next turn.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/Preloader.h"
#include "framework/Window.h"
#include "framework/WindowAttributes.h"

namespace framework {

class Application {
 public:
  Application();
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // The application alive now, or null.
  static Application* current();

  // Makes the window (once; later calls give the same window). The width and height must be 1 to
  // 16384 and the frame rate above 0, else a vyx::Error; so is a window the backend cannot make.
  std::shared_ptr<Window> createWindow(const WindowAttributes& attributes);

  // Runs the backend's event loop; its result.
  int exec();

  void post(std::function<void()> task);
  // Runs the tasks posted so far, each inside the stage's guard once there is a window.
  void runPosted();
  // One turn's per-frame event on the stage, guarded.
  void enterFrame();

  std::vector<std::pair<std::string, std::string>> meta;
  std::shared_ptr<Window> window;
  std::shared_ptr<Preloader> preloader;

 private:
  std::vector<std::function<void()>> posted_;
};

}  // namespace framework
