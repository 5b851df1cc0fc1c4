#include "framework/sdl/SdlBackend.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "framework/Application.h"
#include "support/Errors.h"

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
    auto backend = std::make_shared<framework::sdl::SdlBackend>();
    framework::setBackend(backend);
    {
      framework::Application app;
      framework::WindowAttributes attributes;
      attributes.width = 160;
      attributes.height = 144;
      attributes.frameRate = 60;
      attributes.hidden = true;
      if (c.opens) {
        EXPECT_NO_THROW(app.createWindow(attributes));
        EXPECT_TRUE(app.window);
      } else {
        EXPECT_EQ(testing_support::errorOf([&] { app.createWindow(attributes); }),
                  "No display found: the window cannot be shown (is DISPLAY set?)");
        EXPECT_FALSE(app.window);
      }
    }
    backend->shutdown();
    framework::setBackend(nullptr);
  }
}

}  // namespace
