#include "framework/sdl/XDisplayErrors.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <dlfcn.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace framework::sdl {

namespace {

// The status of a run whose display went away.
constexpr int DISPLAY_LOST = 1;

const char* displayName(const char* variable = "DISPLAY") {
  const char* name = std::getenv(variable);
  return name && *name ? name : "(unnamed)";
}

// Ends the process at once with one line on standard error. Nothing of SDL or of the X library
// may run after the X connection failed: closing the window or the input method meets the broken
// connection again, so no exit handler runs.
[[noreturn]] void endForLostDisplay(const char* line) {
  std::string text = std::string(line) + "\n";
  for (size_t written = 0; written < text.size();) {
    ssize_t n = ::write(STDERR_FILENO, text.data() + written, text.size() - written);
    if (n <= 0) break;
    written += static_cast<size_t>(n);
  }
  ::_exit(DISPLAY_LOST);
}

// The X server closed the connection (it went away, or was told to drop the client).
int onXConnectionLost(Display*) {
  char line[256];
  std::snprintf(line, sizeof line, "Lost the connection to the display %s; ending the program", displayName());
  endForLostDisplay(line);
}

using GetErrorText = int (*)(Display*, int, char*, int);
GetErrorText getErrorText = nullptr;

// The program's own window while its quit is torn down, 0 otherwise.
std::atomic<XID> quitWindow{0};

// A request failed, such as a drawing into a window destroyed from outside; the X library's own
// handler would call exit and so run SDL's shutdown against the same error.
int onXError(Display* display, XErrorEvent* error) {
  const XID window = quitWindow.load();
  if (window != 0 && error->resourceid == window) return 0;
  char reason[128] = "";
  if (getErrorText) getErrorText(display, error->error_code, reason, sizeof reason);
  char line[320];
  std::snprintf(line, sizeof line,
                "The display %s refused a request of the window (X error %d: %s, request %d); ending the program",
                displayName(), error->error_code, reason, error->request_code);
  endForLostDisplay(line);
}

}  // namespace

// The library stays loaded to the end of the process, so the handlers outlive SDL's unloading it.
void endOnXDisplayErrors() {
  static void* const xlib = dlopen("libX11.so.6", RTLD_LAZY | RTLD_LOCAL);
  if (!xlib) return;
  using SetIOErrorHandler = XIOErrorHandler (*)(XIOErrorHandler);
  using SetErrorHandler = XErrorHandler (*)(XErrorHandler);
  auto setIOErrorHandler = reinterpret_cast<SetIOErrorHandler>(dlsym(xlib, "XSetIOErrorHandler"));
  auto setErrorHandler = reinterpret_cast<SetErrorHandler>(dlsym(xlib, "XSetErrorHandler"));
  getErrorText = reinterpret_cast<GetErrorText>(dlsym(xlib, "XGetErrorText"));
  if (setIOErrorHandler) setIOErrorHandler(onXConnectionLost);
  if (setErrorHandler) setErrorHandler(onXError);
}

void beginQuit(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) {
    quitWindow.store(info.info.x11.window);
  }
}

// SDL's Wayland driver has the client library loaded, linked or opened; the program needs only
// this one call of it.
void endIfWaylandLost(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_WAYLAND) return;
  using GetError = int (*)(wl_display*);
  static void* const client = dlopen("libwayland-client.so.0", RTLD_LAZY | RTLD_NOLOAD);
  static const auto getError =
      client ? reinterpret_cast<GetError>(dlsym(client, "wl_display_get_error")) : GetError{nullptr};
  if (!getError || !info.info.wl.display || getError(info.info.wl.display) == 0) return;
  char line[256];
  std::snprintf(line, sizeof line, "Lost the connection to the display %s; ending the program",
                displayName("WAYLAND_DISPLAY"));
  endForLostDisplay(line);
}

void endQuit() { quitWindow.store(0); }

}  // namespace framework::sdl
