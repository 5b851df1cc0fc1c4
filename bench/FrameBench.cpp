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

// Formats 0 to 4 (RGB, format 3, packs three bytes per pixel) over palettes of 15 colours, of 32
// (the largest that takes the small-table vector code) and of 255.
void BM_GetFrame(benchmark::State& state) {
  auto format = static_cast<vyx::PixelFormat>(state.range(0));
  std::vector<int32_t> colours = kColours;
  for (int32_t i = static_cast<int32_t>(colours.size()); i < state.range(1); ++i) colours.push_back(i * 0x010305);
  vyx::FrameBuffer fb(std::make_shared<const vyx::Palette>(colours), 160, 144, format);
  for (size_t i = 0; i < fb.indexBuffer->size(); ++i) {
    (*fb.indexBuffer)[i] = static_cast<uint8_t>(i * 7 % (colours.size() + 2));
  }
  state.SetLabel(vyx::FrameBuffer::vectorCode());
  for (auto _ : state) benchmark::DoNotOptimize(fb.getFrame()->data());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(fb.pixelsBuffer->size()));
}
BENCHMARK(BM_GetFrame)->ArgsProduct({{0, 1, 2, 3, 4}, {15, 32, 255}})->ArgNames({"format", "colours"});

// The same bytes as one frame of four-byte (arg 4) or three-byte (arg 3) pixels.
void BM_PlainCopy(benchmark::State& state) {
  const size_t size = 160 * 144 * static_cast<size_t>(state.range(0));
  std::vector<uint8_t> from(size, 7), to(size);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size());
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(from.size()));
}
BENCHMARK(BM_PlainCopy)->Arg(4)->Arg(3)->ArgName("bytesPerPixel");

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
