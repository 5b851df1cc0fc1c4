#include "framework/sdl/SdlBackend.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "framework/Application.h"
#include "framework/WindowArguments.h"
#include "framework/display/Composer.h"
#include "framework/events/KeyboardEvent.h"
#include "framework/events/MouseEvent.h"
#include "framework/sdl/DeadKeys.h"
#include "framework/sdl/SdlAudio.h"
#include "framework/sdl/SdlKeys.h"
#include "framework/sdl/XDisplayErrors.h"
#include "vyx/Error.h"

namespace framework::sdl {

namespace {

SdlBackend* active = nullptr;

void shutdownAtExit() {
  if (active) active->shutdown();
}

bool absolute(const char* path) { return path && path[0] == '/'; }

// A relative WAYLAND_DISPLAY names a socket in XDG_RUNTIME_DIR, which libwayland takes only as an
// absolute path: without one the display cannot be reached.
bool waylandReachable() {
  const char* name = std::getenv("WAYLAND_DISPLAY");
  return name && *name && (absolute(name) || absolute(std::getenv("XDG_RUNTIME_DIR")));
}

// Why no window could be shown: no display named, a named one that does not answer, or a Wayland
// display that cannot be reached.
std::string noDisplayReason() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if (x11 && *x11) {
    return std::string("No display: ") + x11 +
           " (DISPLAY) does not answer, so the window cannot be shown (is its server running?)";
  }
  if (wayland && *wayland && !waylandReachable()) {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    const std::string missing = runtime && *runtime
                                    ? std::string("with XDG_RUNTIME_DIR ") + runtime + ", which is no absolute path"
                                    : std::string("without XDG_RUNTIME_DIR");
    return std::string("No display: DISPLAY is not set and ") + wayland + " (WAYLAND_DISPLAY) cannot be reached " +
           missing + ", so the window cannot be shown (start the game from a desktop session)";
  }
  if (wayland && *wayland) {
    return std::string("No display: ") + wayland +
           " (WAYLAND_DISPLAY) does not answer, so the window cannot be shown (is its server running?)";
  }
  return "No display: DISPLAY is not set, so the window cannot be shown (start the game from a desktop session)";
}

// SDL's last error, or that it gave none.
std::string sdlReason() {
  const char* error = SDL_GetError();
  return error && *error ? error : "SDL gave no reason";
}

[[noreturn]] void fail(const std::string& what) { throw vyx::Error(what + ": " + sdlReason()); }

uint32_t windowFlags(const WindowAttributes& a) {
  uint32_t flags = 0;
  if (a.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (a.borderless) flags |= SDL_WINDOW_BORDERLESS;
  if (a.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  if (a.hidden) flags |= SDL_WINDOW_HIDDEN;
  if (a.maximized) flags |= SDL_WINDOW_MAXIMIZED;
  if (a.minimized) flags |= SDL_WINDOW_MINIMIZED;
  if (a.alwaysOnTop) flags |= SDL_WINDOW_ALWAYS_ON_TOP;
  if (a.allowHighDPI) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
  return flags;
}

// SDL falls back on drivers that draw into memory only when it finds no display.
bool showsWindows(const char* driver) {
  return driver && std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0;
}

// A driver named by the user is taken as it is, also one that shows nothing.
bool videoDriverChosen() {
  const char* chosen = std::getenv("SDL_VIDEODRIVER");
  return chosen && *chosen;
}

// SDL's Wayland driver looks for a display in XDG_RUNTIME_DIR also when the environment names
// none, and libwayland writes a line of its own where it cannot reach one. So the video start tries
// Wayland only where its display can be reached (WAYLAND_DISPLAY an absolute path, or a name with
// XDG_RUNTIME_DIR an absolute folder), and SDL's other drivers alone, in its order, elsewhere; a
// driver the user chose is left as it is.
void skipUnreachableWayland() {
  if (videoDriverChosen() || waylandReachable()) {
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    return;
  }
  std::string drivers;
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
    const char* name = SDL_GetVideoDriver(i);
    if (!name || std::strcmp(name, "wayland") == 0) continue;
    drivers += (drivers.empty() ? "" : ",") + std::string(name);
  }
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, drivers.c_str(), SDL_HINT_OVERRIDE);
}

// Without a GPU's device node, OpenGL is Mesa rasterising on the CPU: starting it takes hundreds
// of milliseconds only for it to be dropped below, so the accelerated renderers are not tried
// first (only after the software one, where it cannot draw to the window, as on Wayland).
bool hasGpuDevice() {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("renderD", 0) == 0 || name.rfind("card", 0) == 0) return true;
  }
  return std::filesystem::exists("/dev/nvidia0", error);
}

// An "accelerated" OpenGL renderer that rasterises on the CPU (as under Xvfb) costs several times
// what the plain software renderer does for one scaled picture.
bool rasterisesOnTheCpu(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name || std::strncmp(info.name, "opengl", 6) != 0)
    return false;
  using GetString = const unsigned char* (*)(unsigned int);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = getString ? getString(0x1F01) : nullptr;  // GL_RENDERER
  if (!name) return false;
  std::string text(reinterpret_cast<const char*>(name));
  return text.find("llvmpipe") != std::string::npos || text.find("softpipe") != std::string::npos ||
         text.find("Software") != std::string::npos;
}

// The renderer for the window. A driver named in SDL_RENDER_DRIVER comes first, as SDL takes it
// (in any case, whatever hardware asks, and kept also where it rasterises on the CPU). Then an
// accelerated one where a GPU draws (hardware asked for), else the software one, which draws into
// the window's own surface; where the driver has no such surface (Wayland), an accelerated one,
// also one that rasterises on the CPU. Null when none can be made; failures then names each one
// tried with SDL's reason.
SDL_Renderer* createRenderer(SDL_Window* window, bool hardware, std::string& failures) {
  struct Driver {
    int index;
    std::string name;
    bool accelerated;
    bool tried = false;
  };
  std::vector<Driver> drivers;
  int software = -1;
  for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
    SDL_RendererInfo info{};
    if (SDL_GetRenderDriverInfo(i, &info) != 0 || !info.name) continue;
    if (info.flags & SDL_RENDERER_SOFTWARE) software = static_cast<int>(drivers.size());
    drivers.push_back({i, info.name, (info.flags & SDL_RENDERER_ACCELERATED) != 0});
  }
  auto failed = [&](const std::string& name, const std::string& reason) {
    failures += (failures.empty() ? "" : ", ") + name + " (" + reason + ")";
  };
  // Each driver once: null for one tried before (and not given back).
  auto attempt = [&](Driver& driver) -> SDL_Renderer* {
    if (driver.tried) return nullptr;
    driver.tried = true;
    SDL_ClearError();
    SDL_Renderer* renderer = SDL_CreateRenderer(window, driver.index, 0);
    if (!renderer) failed(driver.name, sdlReason());
    return renderer;
  };
  SDL_Renderer* renderer = nullptr;
  if (const char* chosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER); chosen && *chosen) {
    auto named = std::find_if(drivers.begin(), drivers.end(),
                              [&](const Driver& driver) { return SDL_strcasecmp(driver.name.c_str(), chosen) == 0; });
    if (named == drivers.end()) {
      failed(chosen, "SDL has no renderer of that name");
    } else if ((renderer = attempt(*named))) {
      return renderer;
    }
  }
  if (hardware && hasGpuDevice()) {
    for (Driver& driver : drivers) {
      if (!driver.accelerated || !(renderer = attempt(driver))) continue;
      if (!rasterisesOnTheCpu(renderer)) return renderer;
      SDL_DestroyRenderer(renderer);
      renderer = nullptr;
      driver.tried = false;  // may still be the only one that draws to this window
      break;
    }
  }
  if (software >= 0 && (renderer = attempt(drivers[static_cast<size_t>(software)]))) return renderer;
  for (Driver& driver : drivers) {
    if (driver.accelerated && (renderer = attempt(driver))) return renderer;
  }
  failures = failures.empty() ? "SDL has no renderer" : "tried " + failures;
  return nullptr;
}

// VYX_FRAME_TRACE asks for a line on standard error when a frame is presented: the first one only,
// or every one with "all". Each line carries the wall clock in milliseconds, so that a launcher can
// take the time from exec.
enum class FrameTrace { OFF, FIRST, ALL };

FrameTrace frameTrace() {
  const char* value = std::getenv("VYX_FRAME_TRACE");
  if (!value || !*value) return FrameTrace::OFF;
  return std::strcmp(value, "all") == 0 ? FrameTrace::ALL : FrameTrace::FIRST;
}

void traceFrame(uint64_t frame) {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  std::fprintf(stderr, "frame %llu presented at %.3f ms\n", static_cast<unsigned long long>(frame),
               static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6);
}

double nowMs() {
  return static_cast<double>(SDL_GetPerformanceCounter()) * 1000.0 / static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace

void install(int argc, char** argv) {
  setCommandLine(argc, argv);
  setBackend(std::make_shared<SdlBackend>());
}

SdlBackend::~SdlBackend() { shutdown(); }

std::string SdlBackend::rendererName() const {
  SDL_RendererInfo info{};
  if (!renderer_ || SDL_GetRendererInfo(renderer_, &info) != 0 || !info.name) return "";
  return info.name;
}

int32_t SdlBackend::getTimer() { return static_cast<int32_t>(SDL_GetTicks()); }

void SdlBackend::openWindow(Window& window) {
  if (window_) throw vyx::Error("The window is already open");
  if (!initialised_) {
    endOnXDisplayErrors();
    skipUnreachableWayland();
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER) != 0) fail("Could not initialise the video");
    initialised_ = true;
    if (!active) std::atexit(shutdownAtExit);
    active = this;
    if (!showsWindows(SDL_GetCurrentVideoDriver()) && !videoDriverChosen()) {
      shutdown();
      throw NoDisplay(noDisplayReason());
    }
  }
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
  // The software renderer draws into the window's own surface, not into a GL texture.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  const WindowAttributes& a = window.attributes;
  int x = a.x ? *a.x : static_cast<int>(SDL_WINDOWPOS_UNDEFINED);
  int y = a.y ? *a.y : static_cast<int>(SDL_WINDOWPOS_UNDEFINED);
  window_ = SDL_CreateWindow(a.title.c_str(), x, y, a.width, a.height, windowFlags(a));
  if (!window_) {
    fail("Could not create the window of " + std::to_string(a.width) + " x " + std::to_string(a.height) +
         " pixels with the " + SDL_GetCurrentVideoDriver() + " video driver");
  }
  std::string failures;
  renderer_ = createRenderer(window_, a.context.hardware, failures);
  if (!renderer_) {
    SDL_DestroyWindow(window_);
    window_ = nullptr;
    throw vyx::Error("Could not create the renderer: " + failures);
  }
  owner_ = &window;
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  if (w > 0 && h > 0) window.stage->setSize(w, h);
}

void SdlBackend::shutdown() {
  // Once, also when an exit starts inside it.
  if (shuttingDown_) return;
  shuttingDown_ = true;
  if (window_) beginQuit(window_);
  if (audioOpen_) SdlAudio::close();
  audioOpen_ = false;
  for (auto& [key, entry] : textures_) SDL_DestroyTexture(entry.texture);
  textures_.clear();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  renderer_ = nullptr;
  if (window_) SDL_DestroyWindow(window_);
  window_ = nullptr;
  owner_ = nullptr;
  if (initialised_) SDL_Quit();
  initialised_ = false;
  endQuit();
  if (active == this) active = nullptr;
  shuttingDown_ = false;
}

int SdlBackend::exec(Application& application) {
  if (!window_ || !application.window) throw vyx::Error("There is no window to run");
  struct Shutdown {
    SdlBackend* backend;
    ~Shutdown() { backend->shutdown(); }
  } atEnd{this};
  // The audio device opens once the first frame is shown: finding one can take long, and nothing
  // plays before the first frame.
  auto openAudio = [this] {
    SdlAudio::open();  // silent without a device
    audioOpen_ = true;
    // Exit handlers run in reverse order of registration and of static construction: this one,
    // registered after the audio's statics exist, closes the device before they are destroyed.
    static bool afterAudio = false;
    if (!afterAudio) std::atexit(shutdownAtExit);
    afterAudio = true;
  };

  const double interval = 1000.0 / application.window->attributes.frameRate;
  double deadline = nowMs();
  std::vector<SDL_Event> poll;
  for (;;) {
    application.runPosted();
    double now = nowMs();
    while (now < deadline) {
      // Rounded up: waking a little late never drifts, as deadlines are absolute.
      double wait = std::ceil(deadline - now);
      int timeout = wait > 1000 ? 1000 : static_cast<int>(wait);
      poll.resize(1);
      if (SDL_WaitEventTimeout(poll.data(), timeout) && !handlePoll(poll, application)) return 0;
      now = nowMs();
    }
    poll.clear();
    if (!handlePoll(poll, application)) return 0;
    application.enterFrame();
    present(application);
    if (!audioOpen_) openAudio();
    deadline += interval;
    // After a stall the next frame comes one interval on, not in a burst to catch up.
    if (nowMs() > deadline + interval) deadline = nowMs() + interval;
  }
}

bool SdlBackend::handlePoll(std::vector<SDL_Event>& events, Application& application) {
  // The events already queued join the first: a key-down and its text arrive in one poll.
  SDL_Event event;
  while (SDL_PollEvent(&event)) events.push_back(event);
  for (const Input& input : inputsOf(events)) {
    const SDL_Event& source = events[input.event];
    if (input.kind == Input::OTHER) {
      if (source.type == SDL_QUIT) {
        endIfWaylandLost(window_);
        return false;
      }
      handle(source, application);
    } else if (application.window) {
      if (source.type == SDL_KEYDOWN && isConsoleKey(source.key.keysym.sym, source.key.keysym.scancode)) {
        clearPendingDeadKey();
      }
      events::KeyboardEvent e(
          input.kind == Input::KEY_DOWN ? events::KeyboardEvent::KEY_DOWN : events::KeyboardEvent::KEY_UP,
          input.codes.keyCode, input.codes.charCode);
      application.window->stage->sendGuarded(e);
    }
  }
  return true;
}

void SdlBackend::handle(const SDL_Event& event, Application& application) {
  if (!application.window) return;
  display::Stage& stage = *application.window->stage;
  switch (event.type) {
    case SDL_MOUSEMOTION: {
      events::MouseEvent e(events::MouseEvent::MOUSE_MOVE, event.motion.x, event.motion.y);
      stage.sendGuarded(e);
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (event.button.button != SDL_BUTTON_LEFT) break;
      events::MouseEvent e(
          event.type == SDL_MOUSEBUTTONDOWN ? events::MouseEvent::MOUSE_DOWN : events::MouseEvent::MOUSE_UP,
          event.button.x, event.button.y);
      stage.sendGuarded(e);
      break;
    }
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        stage.setSize(event.window.data1, event.window.data2);
        events::Event e(events::Event::RESIZE);
        stage.sendGuarded(e);
      }
      break;
    default:
      break;
  }
}

SDL_Texture* SdlBackend::textureFor(const std::shared_ptr<display::BitmapData>& data) {
  Texture& entry = textures_[data.get()];
  if (entry.texture && entry.data.lock() != data) {  // a new bitmap data at a freed one's address
    SDL_DestroyTexture(entry.texture);
    entry = Texture{};
  }
  if (!entry.texture) {
    entry.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                      data->get_width(), data->get_height());
    if (!entry.texture) fail("Could not create a texture");
    SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeNearest);
    entry.data = data;
  }
  if (entry.version != data->version()) {
    SDL_UpdateTexture(entry.texture, nullptr, data->pixels().data(), data->get_width() * 4);
    entry.version = data->version();
  }
  return entry.texture;
}

void SdlBackend::present(Application& application) {
  if (!renderer_ || !application.window) return;
  const display::Stage& stage = *application.window->stage;
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (it->second.data.expired()) {
      SDL_DestroyTexture(it->second.texture);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
  // Opaque bitmaps are drawn without blending, so a bitmap that covers the whole window hides the
  // background: clearing it first would only cost a pass over every pixel.
  draws_.clear();
  int outputWidth = 0, outputHeight = 0;
  SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight);
  bool covered = false;
  display::visitBitmaps(stage, [&](const display::Bitmap& bitmap, const geom::Rectangle& r) {
    // Also refuses NaN and anything a float cannot hold.
    constexpr double LIMIT = 1e9;
    if (!(r.width > 0 && r.width < LIMIT) || !(r.height > 0 && r.height < LIMIT) || !(std::abs(r.x) < LIMIT) ||
        !(std::abs(r.y) < LIMIT)) {
      return;
    }
    draws_.emplace_back(&bitmap, SDL_FRect{static_cast<float>(r.x), static_cast<float>(r.y),
                                           static_cast<float>(r.width), static_cast<float>(r.height)});
    covered = covered || (r.x == 0 && r.y == 0 && r.width == outputWidth && r.height == outputHeight);
  });
  if (!covered) {
    SDL_SetRenderDrawColor(renderer_, (stage.color >> 16) & 0xFF, (stage.color >> 8) & 0xFF, stage.color & 0xFF, 0xFF);
    SDL_RenderClear(renderer_);
  }
  for (const auto& [bitmap, dst] : draws_) SDL_RenderCopyF(renderer_, textureFor(bitmap->bitmapData), nullptr, &dst);
  SDL_RenderPresent(renderer_);
  ++presented_;
  static const FrameTrace trace = frameTrace();
  if (trace == FrameTrace::ALL || (trace == FrameTrace::FIRST && presented_ == 1)) traceFrame(presented_);
  if (onPresented) onPresented();
}

}  // namespace framework::sdl
