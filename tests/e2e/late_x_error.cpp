// A request to the window that the X server takes only after the window is gone, and whose error
// comes back as SDL closes its connection, as SDL's own wake-up message can at a quit: a second
// connection sends the window a message without flushing it, the program quits, and the second
// connection is closed from inside SDL's closing of its own, the last X call of its shutdown. The
// quit must still end with status 0 and print nothing.
//   late_x_error              the quit, with the late error
//   late_x_error --lost       the same message while running: a failure, one line and status 1
//   late_x_error --after-quit the message to the window once the quit has ended: a failure too
//   late_x_error --reopen     a window opened, quit and opened again, the second one destroyed from
//                             outside and sent the message: a failure too, although X gives the
//                             second window the first one's id (both ids on standard output);
//                             status 4 when X gave it another id, which tests nothing
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "framework/Application.h"
#include "framework/Backend.h"
#include "framework/sdl/SdlBackend.h"

// XESetCloseDisplay, last: the header defines min and max as macros.
#include <X11/Xlibint.h>
#undef min
#undef max

namespace {

Display* other = nullptr;

// At exit it runs after the backend's own exit handler, registered later; in a quit with the late
// error it has run already, inside SDL's closing of its connection.
void closeOther() {
  if (other) XCloseDisplay(other);
  other = nullptr;
}

// Closes the second connection while SDL closes its own.
int closeOtherWithSdl(Display*, XExtCodes*) {
  closeOther();
  return 0;
}

void closeOtherWhenSdlCloses(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  if (XExtCodes* codes = XAddExtension(info.info.x11.display)) {
    XESetCloseDisplay(info.info.x11.display, codes->extension, closeOtherWithSdl);
  }
}

void sendToWindow(Window window) {
  XClientMessageEvent message{};
  message.type = ClientMessage;
  message.window = window;
  message.format = 8;
  message.message_type = XInternAtom(other, "VYX_LATE", False);
  XSendEvent(other, window, False, NoEventMask, reinterpret_cast<XEvent*>(&message));
}

// The X id of the window the application opens, 0 when it is not an X11 window; its SDL window in
// sdlWindow.
Window openWindow(framework::Application& application, SDL_Window** sdlWindow = nullptr) {
  framework::WindowAttributes attributes;
  attributes.width = 160;
  attributes.height = 144;
  attributes.title = "late_x_error";
  application.createWindow(attributes);
  for (Uint32 id = 1; id < 64; ++id) {
    SDL_Window* window = SDL_GetWindowFromID(id);
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) {
      if (sdlWindow) *sdlWindow = window;
      return info.info.x11.window;
    }
  }
  return 0;
}

// Not a quit: the window destroyed under the running program, then sent the message.
int destroyAndSend(Window window) {
  XDestroyWindow(other, window);
  XSync(other, False);
  sendToWindow(window);
  XSync(other, False);
  std::fprintf(stderr, "the error was not reported\n");
  return 3;
}

}  // namespace

int main(int argc, char** argv) {
  const char* mode = argc > 1 ? argv[1] : "";
  framework::sdl::install(argc, argv);
  other = XOpenDisplay(nullptr);
  if (!other) {
    std::fprintf(stderr, "no display\n");
    return 2;
  }
  std::atexit(closeOther);
  const bool reopen = std::strcmp(mode, "--reopen") == 0;
  if (reopen || std::strcmp(mode, "--after-quit") == 0) {
    Window first = 0;
    {
      framework::Application application;
      first = openWindow(application);
      dynamic_cast<framework::sdl::SdlBackend&>(framework::backend()).shutdown();
    }
    if (!first) {
      std::fprintf(stderr, "no X11 window\n");
      return 2;
    }
    if (!reopen) {
      sendToWindow(first);
      XSync(other, False);
      std::fprintf(stderr, "the error was not reported\n");
      return 3;
    }
    framework::Application application;
    const Window second = openWindow(application);
    if (!second) {
      std::fprintf(stderr, "no X11 window\n");
      return 2;
    }
    std::printf("first window 0x%lx, second window 0x%lx\n", first, second);
    std::fflush(stdout);
    if (second != first) return 4;
    return destroyAndSend(second);
  }
  framework::Application application;
  SDL_Window* sdlWindow = nullptr;
  const Window window = openWindow(application, &sdlWindow);
  if (!window) {
    std::fprintf(stderr, "no X11 window\n");
    return 2;
  }
  if (std::strcmp(mode, "--lost") == 0) return destroyAndSend(window);
  closeOtherWhenSdlCloses(sdlWindow);
  sendToWindow(window);
  std::exit(0);
}
