// An application on a fresh headless backend with one window of the given size.
#pragma once

#include <memory>

#include "framework/Application.h"
#include "framework/Backend.h"
#include "framework/HeadlessBackend.h"

namespace testing_support {

struct HeadlessApp {
  // The backend member is built before this body runs. setBackend is called before createWindow so
  // the window and its stage live on the headless backend.
  explicit HeadlessApp(int32_t width = 640, int32_t height = 576, int32_t background = 0xFFFFFF) {
    framework::setBackend(backend);
    framework::WindowAttributes attributes;
    attributes.width = width;
    attributes.height = height;
    attributes.context.background = background;
    window = app.createWindow(attributes);
    stage = window->stage;
  }
  // The backend is cleared so the next fixture starts without this one's.
  ~HeadlessApp() { framework::setBackend(nullptr); }

  std::shared_ptr<framework::HeadlessBackend> backend = std::make_shared<framework::HeadlessBackend>();
  framework::Application app;
  std::shared_ptr<framework::Window> window;
  std::shared_ptr<framework::display::Stage> stage;
};

}  // namespace testing_support
