// A request to the window that the X server takes only after the window is gone, and whose error
// comes back once SDL has shut down, as SDL's own wake-up message can at a quit: a second
// connection sends the window a message without flushing it, the program quits (status 0), and the
// connection is closed after SDL's shutdown, so the error arrives as the process ends. The quit
// must still end with status 0 and print nothing.
//   late_x_error          the quit, with the late error
//   late_x_error --lost   the same message while running: a failure, one line and status 1
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "framework/Application.h"
#include "framework/sdl/SdlBackend.h"

namespace {

Display* other = nullptr;

// Runs after the backend's own exit handler, registered later: SDL is shut down by then.
void closeOther() {
  if (other) XCloseDisplay(other);
  other = nullptr;
}

void sendToWindow(Window window) {
  XClientMessageEvent message{};
  message.type = ClientMessage;
  message.window = window;
  message.format = 8;
  message.message_type = XInternAtom(other, "VYX_LATE", False);
  XSendEvent(other, window, False, NoEventMask, reinterpret_cast<XEvent*>(&message));
}

}  // namespace

int main(int argc, char** argv) {
  const bool lost = argc > 1 && std::strcmp(argv[1], "--lost") == 0;
  framework::sdl::install(argc, argv);
  other = XOpenDisplay(nullptr);
  if (!other) {
    std::fprintf(stderr, "no display\n");
    return 2;
  }
  std::atexit(closeOther);
  framework::Application application;
  framework::WindowAttributes attributes;
  attributes.width = 160;
  attributes.height = 144;
  attributes.title = "late_x_error";
  application.createWindow(attributes);
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(SDL_GetWindowFromID(1), &info) || info.subsystem != SDL_SYSWM_X11) {
    std::fprintf(stderr, "no X11 window\n");
    return 2;
  }
  const Window window = info.info.x11.window;
  if (lost) {
    // Not a quit: the window destroyed under the running program.
    XDestroyWindow(other, window);
    XSync(other, False);
    sendToWindow(window);
    XSync(other, False);
    std::fprintf(stderr, "the error was not reported\n");
    return 3;
  }
  sendToWindow(window);
  std::exit(0);
}
