// One binding frame headless (the engine's getFrame and setPixels into the bitmap data), next to a
// plain copy of the same frame's bytes.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>

#include "framework/Application.h"
#include "framework/Backend.h"
#include "framework/HeadlessBackend.h"
#include "framework/display/MovieClip.h"
#include "vyx/Resolution.h"
#include "vyx/Scene.h"
#include "vyx/SceneClass.h"
#include "vyx/VYX.h"
#include "vyx/platforms/openfl/OpenFLPlatform.h"

namespace {

// The scene overrides only its class path, which is enough for the engine to start.
class StillScene : public vyx::Scene {
 public:
  using vyx::Scene::Scene;
  std::string classPath() const override { return "bench.StillScene"; }
};

const std::vector<int32_t> PALETTE = {0xFFD19D, 0xAEB5BD, 0x4D80C9, 0x054494, 0x511E43, 0x100820, 0x823E2C, 0xE93841};

struct Bound {
  // The headless backend is installed before the window is created. The root is added to the stage
  // before the binding is built over it.
  Bound() {
    framework::setBackend(std::make_shared<framework::HeadlessBackend>());
    framework::WindowAttributes a;
    a.width = 640;
    a.height = 576;
    window = app.createWindow(a);
    window->stage->addChild(root);
    binding = std::make_shared<vyx::platforms::openfl::OpenFLPlatform>(*root);
    engine = std::make_unique<vyx::VYX>(binding, vyx::ResolutionPresets::GAMEBOY, PALETTE, vyx::classOf<StillScene>());
    // Every pixel gets a palette index from 1 to 8 in turn (pixel 9 gets 2), so index 0 never
    // appears.
    for (int32_t i = 0; i < engine->get_width() * engine->get_height(); ++i) {
      engine->frameBuffer->setIndex(i % engine->get_width(), i / engine->get_width(), 1 + i % 8);
    }
  }
  // The destructor body runs before the members are destroyed, so the backend is cleared while the
  // engine and window still exist.
  ~Bound() { framework::setBackend(nullptr); }
  framework::Application app;
  std::shared_ptr<framework::Window> window;
  std::shared_ptr<framework::display::MovieClip> root = std::make_shared<framework::display::MovieClip>();
  std::shared_ptr<vyx::platforms::openfl::OpenFLPlatform> binding;
  std::unique_ptr<vyx::VYX> engine;
};

void BM_BindingFrame(benchmark::State& state) {
  Bound b;
  for (auto _ : state) {
    b.binding->render(*b.engine);
    benchmark::DoNotOptimize(b.binding->bitmapData->pixels().data());
  }
  // Each iteration counts as 160 × 144 pixels of 4 bytes, which is 92160 bytes.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 160 * 144 * 4);
}
BENCHMARK(BM_BindingFrame);

void BM_PlainFrameCopy(benchmark::State& state) {
  Bound b;
  // The frame is fetched once, outside the loop, so only the memcpy is timed.
  const vyx::Bytes& frame = b.engine->frameBuffer->getFrame();
  std::vector<uint8_t> target(frame->size());
  for (auto _ : state) {
    std::memcpy(target.data(), frame->data(), frame->size());
    benchmark::DoNotOptimize(target.data());
    // ClobberMemory keeps the copy from being dropped as unused.
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 160 * 144 * 4);
}
BENCHMARK(BM_PlainFrameCopy);

}  // namespace
