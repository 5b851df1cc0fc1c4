/*
 * Starts the program. create registers the built-in asset library and opens one window from
 * default attributes, which the configuration and then the command line can override. It then
 * starts the preloader, whose completion drives a Preloader display; that display's own completion
 * calls start, which roots the document on the stage. entry wraps main and turns an escaping error
 * into exit code 1 or 255.
 */
#include "app/ApplicationMain.h"

#include <cstdio>
#include <exception>
#include <memory>
#include <string>

#include "app/DocumentClass.h"
#include "framework/Application.h"
#include "framework/Backend.h"
#include "framework/Preloader.h"
#include "framework/WindowArguments.h"
#include "framework/display/MovieClip.h"
#include "framework/events/Event.h"
#include "vyx/ErrorReport.h"
#include "vyx/Runtime.h"

namespace {
// Each field of the configuration that names a window attribute, or else a context attribute,
// replaces it; the window-argument parser knows both sets of names.
void applyConfig(const ApplicationMain::Config& config, framework::WindowAttributes& attributes) {
  // Each pair is written as a command-line flag, so the parser treats it like a typed argument:
  // {"width","800"} becomes "--window-width=800".
  std::vector<std::string> args;
  for (const auto& [name, value] : config) args.push_back("--window-" + name + "=" + value);
  framework::parseWindowArguments(args, attributes);
}

// The flush pushes the line out before the process returns its code.
void printError(const std::string& text) {
  std::fputs(("Error : " + text + "\n").c_str(), stdout);
  std::fflush(stdout);
}
}  // namespace

void ApplicationMain::main() { create(std::nullopt); }

// x, y, element and context type are left empty (nullopt), so no value is set for them here.
framework::WindowAttributes ApplicationMain::windowAttributes() {
  framework::WindowAttributes a;
  a.allowHighDPI = false;
  a.alwaysOnTop = false;
  a.borderless = false;
  a.element = std::nullopt;
  a.frameRate = 60;
  a.fullscreen = false;
  a.height = 576;
  a.hidden = false;
  a.maximized = false;
  a.minimized = false;
  a.parameters = {};
  a.resizable = true;
  a.title = "game";
  a.width = 640;
  a.x = std::nullopt;
  a.y = std::nullopt;
  a.context.antialiasing = 0;
  a.context.background = 0xFFFFFF;
  a.context.colorDepth = 32;
  a.context.depth = true;
  a.context.hardware = true;
  a.context.stencil = true;
  a.context.type = std::nullopt;
  a.context.vsync = false;
  return a;
}

void ApplicationMain::create(const std::optional<Config>& config) {
  framework::Application app;
  // init runs first because it fills the preload lists read below. It clears them first, so a
  // second create does not add the library twice.
  ManifestResources::init(config);

  app.meta = {{"build", "1"},
              {"company", "VYX team"},
              {"file", "game"},
              {"name", "game"},
              {"packageName", "org.example.vyx.game"},
              {"version", "1.0.0"}};

  auto attributes = windowAttributes();
  // Overrides apply only while the application has no window. The command line is parsed after the
  // configuration, so for a name given in both, the command line's value replaces it.
  if (!app.window) {
    if (config) applyConfig(*config, attributes);
    framework::parseWindowArguments(attributes);
  }
  auto window = app.createWindow(attributes);

  // The display and the stage are captured by shared_ptr, so each stays alive for as long as the
  // handler that uses it.
  auto display = std::make_shared<framework::Preloader>(app);
  app.preloader->onProgress = [display](int32_t loaded, int32_t total) { display->update(loaded, total); };
  app.preloader->onComplete = [display] { display->start(); };
  std::shared_ptr<framework::display::Stage> stage = window->stage;
  display->onComplete = [stage] { ApplicationMain::start(*stage); };

  // A library already registered is handed over as an object; otherwise only its name is given,
  // for the preloader to look up.
  for (const auto& library : ManifestResources::preloadLibraries) app.preloader->addLibrary(library);
  for (const auto& name : ManifestResources::preloadLibraryNames) app.preloader->addLibraryName(name);
  app.preloader->load();

  const int result = app.exec();
  vyx::Exit::exit(result);
}

void ApplicationMain::start(framework::display::Stage& stage) {
  stage.guard([&stage] {
    // If child 0 is not a container, the cast gives null, and a new MovieClip is added and used as
    // the root.
    auto current = std::dynamic_pointer_cast<framework::display::DisplayObjectContainer>(stage.getChildAt(0));
    if (!current) {
      current = std::make_shared<framework::display::MovieClip>();
      stage.addChild(current);
    }
    DocumentClass::create(*current);

    // The resize is dispatched after the document is created, so listeners it added during boot
    // receive it.
    framework::events::Event resize(framework::events::Event::RESIZE);
    stage.dispatchEvent(resize);

    // The fullscreen event is sent only when a window exists and is already fullscreen.
    if (auto* window = stage.get_window(); window && window->get_fullscreen()) {
      framework::events::FullScreenEvent fullScreen(framework::events::Event::FULLSCREEN, false, false, true, true);
      stage.dispatchEvent(fullScreen);
    }
  });
}

int ApplicationMain::entry() {
  try {
    main();
  } catch (const framework::NoDisplay& e) {
    std::fprintf(stderr, "%s\n", e.what());
    std::fflush(stderr);
    return 1;
  } catch (...) {
    // Unless a stage's handler wrote them already, the stack and the text first, as for every error.
    const std::exception_ptr error = std::current_exception();
    vyx::printReport(error);
    printError(vyx::textOf(error));
    return 255;
  }
  return 0;
}
