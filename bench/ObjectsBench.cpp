// A frame of sprite objects: 100 animated 16 x 16 objects with wrap-around, moving across a
// 160 x 144 frame buffer, updated and drawn once per iteration.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "vyx/FrameBuffer.h"
#include "vyx/Object.h"
#include "vyx/Palette.h"
#include "vyx/Sprite.h"
#include "vyx/graphics/Graphics.h"

namespace {

constexpr int32_t SCREEN_W = 160;
constexpr int32_t SCREEN_H = 144;
constexpr int OBJECTS = 100;

std::shared_ptr<vyx::FrameBuffer> makeScreen() {
  std::vector<int32_t> colors;
  for (int32_t i = 0; i < 15; ++i) colors.push_back(i * 0x111111);
  return std::make_shared<vyx::FrameBuffer>(std::make_shared<vyx::Palette>(colors), SCREEN_W, SCREEN_H,
                                            vyx::PixelFormat::ARGB);
}

// Four frames of a ring with a transparent middle and corners.
std::shared_ptr<vyx::Sprite> makeSprite() {
  auto sprite = std::make_shared<vyx::Sprite>(16, 16);
  for (int f = 0; f < 4; ++f) {
    auto data = vyx::makeBytes(16 * 16);
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 16; ++x) {
        int dx = 2 * x - 15, dy = 2 * y - 15;
        int d = dx * dx + dy * dy;
        if (d > 64 && d < 225) (*data)[static_cast<size_t>(y * 16 + x)] = static_cast<uint8_t>(1 + (x + y + f) % 5);
      }
    }
    sprite->addFrame(data, 50 + 25 * f);
  }
  return sprite;
}

std::vector<std::shared_ptr<vyx::Object>> makeObjects(bool indexMap) {
  auto sprite = makeSprite();
  auto map = std::make_shared<std::vector<int32_t>>(std::vector<int32_t>{3, 5, 7, 9, 11});
  std::vector<std::shared_ptr<vyx::Object>> objects;
  for (int i = 0; i < OBJECTS; ++i) {
    auto o = std::make_shared<vyx::Object>(sprite, indexMap ? map : nullptr);
    o->x = (i * 37) % SCREEN_W - 8 + 0.25 * (i % 4);  // some cross the left and right edges
    o->y = (i * 53) % SCREEN_H - 8 + 0.5 * (i % 2);
    o->playing = true;
    o->currentFrameIndex = i % 4;
    objects.push_back(o);
  }
  return objects;
}

void moveAll(const std::vector<std::shared_ptr<vyx::Object>>& objects) {
  for (const auto& o : objects) {
    o->x += 0.7;
    o->y -= 0.3;
    if (o->x > 1e6) o->x = 0;
    if (o->y < -1e6) o->y = 0;
  }
}

// The objects as children of one group, as the game holds its actors.
void BM_ObjectsInGroup(benchmark::State& state) {
  auto screen = makeScreen();
  vyx::Object group;
  auto objects = makeObjects(state.range(0) != 0);
  for (const auto& o : objects) group.add(o);
  for (auto _ : state) {
    moveAll(objects);
    group.update(1.0 / 60);
    group.render(*screen);
    benchmark::DoNotOptimize(screen->indexBuffer->data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ObjectsInGroup)->ArgName("indexMap")->Arg(0)->Arg(1);

// The same objects each updated and drawn on their own, as entries of a scene's lists.
void BM_ObjectsTopLevel(benchmark::State& state) {
  auto screen = makeScreen();
  auto objects = makeObjects(false);
  for (auto _ : state) {
    moveAll(objects);
    for (const auto& o : objects) o->update(1.0 / 60);
    for (const auto& o : objects) o->render(*screen);
    benchmark::DoNotOptimize(screen->indexBuffer->data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ObjectsTopLevel);

// A full-screen canvas redrawn by its callback every frame, as the game draws its particles.
void BM_FullScreenCanvas(benchmark::State& state) {
  auto screen = makeScreen();
  auto map = std::make_shared<std::vector<int32_t>>(std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  auto canvas = std::make_shared<vyx::graphics::Graphics>(SCREEN_W, SCREEN_H, map);
  int frame = 0;
  canvas->draw = [&frame](vyx::graphics::Graphics& g) {
    g.clear();
    for (int i = 0; i < 200; ++i) g.setPixel((i * 13 + frame) % SCREEN_W, (i * 7) % SCREEN_H, 1 + i % 10);
    for (int i = 0; i < 20; ++i) g.drawRect((i * 29 + frame) % SCREEN_W, (i * 17) % SCREEN_H, 2, 6, 3);
    ++frame;
  };
  for (auto _ : state) {
    canvas->render(*screen);
    benchmark::DoNotOptimize(screen->indexBuffer->data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FullScreenCanvas);

}  // namespace
