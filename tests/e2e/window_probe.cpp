// A small program over the binding in the real window: a fixed test picture, every keyboard event
// of the engine written on standard output (and, at the first frame, the renderer's name), Escape
// powers off. With "--measure=SECONDS" it shows the picture for that long and prints the start-up,
// CPU and frame pacing figures instead.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "framework/Application.h"
#include "framework/WindowArguments.h"
#include "framework/display/MovieClip.h"
#include "framework/sdl/SdlBackend.h"
#include "vyx/Error.h"
#include "vyx/Resolution.h"
#include "vyx/Scene.h"
#include "vyx/SceneClass.h"
#include "vyx/VYX.h"
#include "vyx/platforms/openfl/OpenFLPlatform.h"

namespace {

// Quadrants of four palette colours, and two marker pixels in the top-left corner.
class ProbeScene : public vyx::Scene {
 public:
  static constexpr const char* CLASS_PATH = "probe.ProbeScene";
  using vyx::Scene::Scene;
  std::string classPath() const override { return CLASS_PATH; }
  // Fills quadrants by index: the top half gets 1 or 2 and the bottom half 3 or 4, left then
  // right. For the Game Boy preset, pixel (100, 20) gets 1 + 1 = 2. The two markers are written
  // after the fill so that they overwrite it.
  void render(vyx::FrameBuffer& fb) override {
    for (int32_t y = 0; y < fb.frameHeight; ++y) {
      for (int32_t x = 0; x < fb.frameWidth; ++x) {
        fb.setIndex(x, y, (y < fb.frameHeight / 2 ? 1 : 3) + (x < fb.frameWidth / 2 ? 0 : 1));
      }
    }
    fb.setIndex(0, 0, 5);
    fb.setIndex(1, 0, 6);
  }
};

const std::vector<int32_t> PALETTE = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0x000000, 0x808080};

// A steady clock, so pacing gaps are unaffected by changes to the wall clock.
double monotonicMs() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// User plus system CPU time of this process, in seconds.
double cpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6 + usage.ru_stime.tv_sec + usage.ru_stime.tv_usec / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
  double measureSeconds = 0;
  for (int i = 1; i < argc; ++i) {
    // atof gives 0 for a value that is not a number, which leaves measuring off.
    if (std::strncmp(argv[i], "--measure=", 10) == 0) measureSeconds = std::atof(argv[i] + 10);
  }
  framework::setCommandLine(argc, argv);
  auto backend = std::make_shared<framework::sdl::SdlBackend>();
  framework::setBackend(backend);
  try {
    framework::Application app;
    framework::WindowAttributes attributes;
    attributes.width = 640;
    attributes.height = 576;
    attributes.frameRate = 60;
    attributes.resizable = true;
    attributes.title = "probe";
    attributes.context.background = 0xFFFFFF;
    framework::parseWindowArguments(attributes);
    auto window = app.createWindow(attributes);

    auto root = std::make_shared<framework::display::MovieClip>();
    window->stage->addChild(root);
    auto binding = std::make_shared<vyx::platforms::openfl::OpenFLPlatform>(*root);
    vyx::VYX engine(binding, vyx::ResolutionPresets::GAMEBOY, PALETTE, vyx::classOf<ProbeScene>());
    engine.setScene(std::make_shared<ProbeScene>(engine));
    // The names are indexed by the event kind's value. Only a keyDown of code 27 powers off;
    // keyPress and keyUp of the same key are just printed.
    engine.keyboard->listen([&engine](const vyx::input::KeyboardEvent& e) {
      static const char* names[] = {"keyDown", "keyPress", "keyUp"};
      std::printf("%s %d\n", names[static_cast<int>(e.kind)], e.code);
      std::fflush(stdout);
      if (e.kind == vyx::input::KeyboardEvent::Kind::KEY_DOWN && e.code == 27) engine.poweroff();
    });

    std::vector<double> presents;
    double start = 0;
    // Runs at each present. The first one prints the wall-clock time in nanoseconds and the
    // renderer name, and starts the measured span. When measuring, every present past the span
    // pushes an SDL_QUIT so that exec returns.
    backend->onPresented = [&] {
      double now = monotonicMs();
      if (presents.empty()) {
        timespec ts{};
        clock_gettime(CLOCK_REALTIME, &ts);
        std::printf("firstFrame %lld\n", static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec);
        std::printf("renderer %s\n", backend->rendererName().c_str());
        std::fflush(stdout);
        start = now;
      }
      presents.push_back(now);
      if (measureSeconds > 0 && now - start >= measureSeconds * 1000) {
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
      }
    };
    double cpuAtFirst = 0;
    // The CPU baseline is read from a posted task rather than here, so the figure counts CPU time
    // only from when that task runs.
    app.post([&] { cpuAtFirst = cpuSeconds(); });
    int status = app.exec();
    // At least two presents are needed: with one, the span is 0 and the CPU percentage would
    // divide by it.
    if (measureSeconds > 0 && presents.size() > 1) {
      double maxGap = 0;
      for (size_t i = 1; i < presents.size(); ++i) maxGap = std::max(maxGap, presents[i] - presents[i - 1]);
      double span = presents.back() - presents.front();
      // Frames whose present falls within the measured seconds after the first one.
      size_t inWindow = 0;
      // Presents pushed while the quit is pending fall outside the span and are not counted; 2
      // seconds at 60 Hz counts about 120.
      for (double t : presents) inWindow += (t - presents.front()) < measureSeconds * 1000 ? 1 : 0;
      // CPU seconds since the baseline divided by the span: 0.3 s over 2 s prints 15 %.
      std::printf("frames %zu in %.3f s, max gap %.2f ms, cpu %.2f %% of one core\n", inWindow, span / 1000, maxGap,
                  100.0 * (cpuSeconds() - cpuAtFirst) / (span / 1000));
    }
    return status;
  } catch (const std::exception& e) {
    // Any standard exception from setup or the loop ends the program with status 255 and its
    // message on standard output.
    std::printf("Error : %s\n", e.what());
    return 255;
  }
}
