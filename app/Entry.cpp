// The process entry: the real window over SDL, then the program's start.
#include "app/ApplicationMain.h"
#include "framework/sdl/SdlBackend.h"

int main(int argc, char** argv) {
  framework::sdl::install(argc, argv);
  return ApplicationMain::entry();
}
