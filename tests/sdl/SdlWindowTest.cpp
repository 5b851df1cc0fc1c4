#include "framework/sdl/SdlBackend.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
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
// "(no error)" once the application has its window, followed by " on " and SDL's video driver.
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
    if (error == "(no error)") error += std::string(" on ") + SDL_GetCurrentVideoDriver();
  }
  backend->shutdown();
  framework::setBackend(nullptr);
  return error;
}

// Without a display the window fails clearly, unless the user chose a video driver that draws into
// memory on purpose, which it then gets, whatever the opens before it tried. A Wayland display
// named relative to XDG_RUNTIME_DIR cannot be reached without it, and is not tried.
TEST(SdlWindow, OpensOnlyWhereItCanBeSeenUnlessADriverWasChosen) {
  const std::string missing =
      "NoDisplay: No display: DISPLAY is not set, so the window cannot be shown (start the game from a desktop "
      "session)";
  const std::string runtime = testing::TempDir() + "vyx-runtime";
  std::filesystem::create_directories(runtime);
  struct Case {
    std::optional<std::string> videoDriver, wayland, runtime;
    std::string result;
  };
  const Case cases[] = {
      {std::nullopt, std::nullopt, std::nullopt, missing},
      {"", std::nullopt, std::nullopt, missing},
      {"offscreen", std::nullopt, std::nullopt, "(no error) on offscreen"},
      {std::nullopt, std::nullopt, runtime, missing},
      {"dummy", std::nullopt, std::nullopt, "(no error) on dummy"},
      {std::nullopt, "wayland-9", std::nullopt,
       "NoDisplay: No display: DISPLAY is not set and wayland-9 (WAYLAND_DISPLAY) cannot be reached without "
       "XDG_RUNTIME_DIR, so the window cannot be shown (start the game from a desktop session)"},
      {"offscreen", "wayland-9", std::nullopt, "(no error) on offscreen"},
      {std::nullopt, "wayland-9", "run",
       "NoDisplay: No display: DISPLAY is not set and wayland-9 (WAYLAND_DISPLAY) cannot be reached with "
       "XDG_RUNTIME_DIR run, which is no absolute path, so the window cannot be shown (start the game from a "
       "desktop session)"},
      {std::nullopt, "wayland-9", runtime,
       "NoDisplay: No display: wayland-9 (WAYLAND_DISPLAY) does not answer, so the window cannot be shown (is "
       "its server running?)"},
      {std::nullopt, runtime + "/wayland-9", std::nullopt,
       "NoDisplay: No display: " + runtime +
           "/wayland-9 (WAYLAND_DISPLAY) does not answer, so the window cannot be shown (is its server running?)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("SDL_VIDEODRIVER " + c.videoDriver.value_or("(unset)") + ", WAYLAND_DISPLAY " +
                 c.wayland.value_or("(unset)") + ", XDG_RUNTIME_DIR " + c.runtime.value_or("(unset)"));
    ScopedEnv display("DISPLAY", std::nullopt);
    ScopedEnv wayland("WAYLAND_DISPLAY", c.wayland);
    ScopedEnv runtimeDir("XDG_RUNTIME_DIR", c.runtime);
    ScopedEnv driver("SDL_VIDEODRIVER", c.videoDriver);
    EXPECT_EQ(openHiddenWindow(), c.result);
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
