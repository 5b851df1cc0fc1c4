// The program's start: the application object with its meta data, the one window, the preloader
// of the built-in asset library, and, once it is loaded, the document that roots the display.
#pragma once

#include <optional>

#include "app/ManifestResources.h"
#include "framework/WindowAttributes.h"
#include "framework/display/Stage.h"

class ApplicationMain {
 public:
  static constexpr const char* CLASS_PATH = "ApplicationMain";
  // Attribute overrides by name, window attributes first, then context attributes.
  using Config = ManifestResources::Config;

  // The start-up without configuration.
  static void main();
  // Runs the application until its event loop ends, then ends the process with the loop's result.
  static void create(const std::optional<Config>& config = std::nullopt);
  // The preloader's completion: the root container, the document on it, then one "resize".
  static void start(framework::display::Stage& stage);

  // The window attributes before the command line has its say.
  static framework::WindowAttributes windowAttributes();

  // The process entry's body: main(); an error that escapes is printed as its call stack, its text,
  // then "Error : " and its text on standard output and gives 255 (the stack and the text once:
  // the stage's error handler has written them for errors of its handlers). No display to open the
  // window on is the one line of its text on standard error and gives 1.
  static int entry();

  ApplicationMain() = delete;
};
