#include "framework/sdl/SdlBackend.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "framework/Application.h"
#include "framework/Backend.h"
#include "support/Errors.h"

// SDL's video start with a display named but not answering leaves an allocation of the D-Bus
// library to process exit; the leak check of a sanitizer build skips that library. (The name is
// the leak checker's own hook.)
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

namespace {

// Sets or unsets one environment variable for the life of the object.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      setenv(name, value->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// Opens a small hidden window over a new SDL backend: the error ("No display" ones marked so), or
// "(no error)" once the application has its window.
std::string openHiddenWindow() {
  auto backend = std::make_shared<framework::sdl::SdlBackend>();
  framework::setBackend(backend);
  std::string error;
  {
    framework::Application app;
    framework::WindowAttributes attributes;
    attributes.width = 160;
    attributes.height = 144;
    attributes.frameRate = 60;
    attributes.hidden = true;
    try {
      error = testing_support::errorOf([&] { app.createWindow(attributes); });
    } catch (const framework::NoDisplay& e) {
      error = std::string("NoDisplay: ") + e.what();
    }
    if (error == "(no error)" && !app.window) error = "no window";
    if (error != "(no error)" && app.window) error += ", yet a window";
  }
  backend->shutdown();
  framework::setBackend(nullptr);
  return error;
}

// Without a display the window fails clearly, unless the user chose a video driver that draws into
// memory on purpose.
TEST(SdlWindow, OpensOnlyWhereItCanBeSeenUnlessADriverWasChosen) {
  struct Case {
    std::optional<std::string> videoDriver;
    bool opens;
  };
  const Case cases[] = {{std::nullopt, false}, {"", false}, {"offscreen", true}, {"dummy", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.videoDriver.value_or("(unset)"));
    ScopedEnv display("DISPLAY", std::nullopt);
    ScopedEnv wayland("WAYLAND_DISPLAY", std::nullopt);
    ScopedEnv driver("SDL_VIDEODRIVER", c.videoDriver);
    EXPECT_EQ(openHiddenWindow(),
              c.opens ? "(no error)"
                      : "NoDisplay: No display: DISPLAY is not set, so the window cannot be shown (start the game "
                        "from a desktop session)");
  }
}

// A display that is named but does not answer is told apart from none at all.
TEST(SdlWindow, ANamedDisplayThatDoesNotAnswerIsNamed) {
  const std::string name = ":7391";  // no X server listens there
  ScopedEnv display("DISPLAY", name);
  ScopedEnv wayland("WAYLAND_DISPLAY", std::nullopt);
  ScopedEnv driver("SDL_VIDEODRIVER", std::nullopt);
  EXPECT_EQ(openHiddenWindow(),
            "NoDisplay: No display: " + name +
                " (DISPLAY) does not answer, so the window cannot be shown (is its server running?)");
}

}  // namespace
