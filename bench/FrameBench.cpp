// getFrame in every pixel format next to a plain copy of the same bytes, and a scene render.
#include <benchmark/benchmark.h>

#include <cstring>

#include "Main.h"
#include "vyx/FrameBuffer.h"
#include "vyx/Scene.h"
#include "vyx/SceneClass.h"
#include "vyx/VYX.h"

namespace {
const std::vector<int32_t> kColours(Main::PALETTE.begin(), Main::PALETTE.end());

void BM_GetFrame(benchmark::State& state) {
  auto format = static_cast<vyx::PixelFormat>(state.range(0));
  vyx::FrameBuffer fb(std::make_shared<const vyx::Palette>(kColours), 160, 144, format);
  for (size_t i = 0; i < fb.indexBuffer->size(); ++i) (*fb.indexBuffer)[i] = static_cast<uint8_t>(i % 17);
  for (auto _ : state) benchmark::DoNotOptimize(fb.getFrame()->data());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(fb.pixelsBuffer->size()));
}
BENCHMARK(BM_GetFrame)->DenseRange(0, 4)->ArgName("format");

void BM_PlainCopy(benchmark::State& state) {
  std::vector<uint8_t> from(160 * 144 * 4, 7), to(160 * 144 * 4);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size());
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(from.size()));
}
BENCHMARK(BM_PlainCopy);

class Plain : public vyx::Scene {
 public:
  static constexpr const char* CLASS_PATH = "bench.Plain";
  using vyx::Scene::Scene;
};

// A 16 × 16 block of one index, drawn straight into the index buffer.
class Block : public vyx::Renderable {
 public:
  explicit Block(int n) : x_(n * 7 % 144), y_(n * 13 % 128), index_(1 + n % 15) {}
  void render(vyx::FrameBuffer& fb) override {
    uint8_t* px = fb.indexBuffer->data();
    for (int y = y_; y < y_ + 16; ++y) std::memset(px + y * fb.frameWidth + x_, index_, 16);
  }

 private:
  int x_, y_, index_;
};

void BM_SceneRender(benchmark::State& state) {
  vyx::VYX engine(nullptr, vyx::ResolutionPresets::GAMEBOY, kColours, vyx::classOf<Plain>());
  Plain scene(engine);
  for (int i = 0; i < 20; ++i) scene.add(std::make_shared<Block>(i));
  for (auto _ : state) {
    scene.render(*engine.frameBuffer);
    benchmark::DoNotOptimize(engine.frameBuffer->indexBuffer->data());
  }
}
BENCHMARK(BM_SceneRender);
}  // namespace
