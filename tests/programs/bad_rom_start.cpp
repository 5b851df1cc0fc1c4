// The program's start with the ROM text given as the first argument, over the headless backend: a
// process of its own, so that a test can read what it prints and its exit status.
#include <memory>
#include <string>

#include "Main.h"
#include "app/ApplicationMain.h"
#include "framework/HeadlessBackend.h"

int main(int argc, char** argv) {
  const std::string text = argc > 1 ? argv[1] : "";
  Main::setRomText(text);
  auto backend = std::make_shared<framework::HeadlessBackend>();
  backend->framesPerExec = 1;
  framework::setBackend(backend);
  return ApplicationMain::entry();
}
