// The one window of the application: the attributes it was made from and its stage.
#pragma once

#include <memory>

#include "framework/WindowAttributes.h"
#include "framework/display/Stage.h"

namespace framework {

class Application;

class Window {
 public:
  Window(Application& application, const WindowAttributes& attributes);

  Application& get_application() const { return *application_; }
  bool get_fullscreen() const { return attributes.fullscreen; }

  WindowAttributes attributes;
  std::shared_ptr<display::Stage> stage;

 private:
  Application* application_;
};

}  // namespace framework
