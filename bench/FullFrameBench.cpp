// One whole frame of the kind the game draws: a full-screen 20 × 18 tile map with flip and
// rotation flags and a colour map, a full-screen text map over it, and 100 animated 16 × 16
// objects with wrap-around, updated and drawn into a 160 × 144 frame buffer.
#include <benchmark/benchmark.h>

#include "vyx/FrameBuffer.h"
#include "vyx/Object.h"
#include "vyx/Palette.h"
#include "vyx/Sprite.h"
#include "vyx/Utf16.h"
#include "vyx/data/CommodorKernalFontData.h"
#include "vyx/text/Textmap.h"
#include "vyx/tiles/Tilemap.h"

namespace {

struct Frame {
  std::shared_ptr<vyx::FrameBuffer> screen;
  std::shared_ptr<vyx::tiles::Tilemap> map;
  std::shared_ptr<vyx::text::Textmap> text;
  vyx::Object group;
  std::vector<std::shared_ptr<vyx::Object>> objects;

  Frame() {
    std::vector<int32_t> colours;
    for (int32_t i = 0; i < 15; ++i) colours.push_back(i * 0x111111);
    screen =
        std::make_shared<vyx::FrameBuffer>(std::make_shared<vyx::Palette>(colours), 160, 144, vyx::PixelFormat::ARGB);

    auto tiles = std::make_shared<vyx::tiles::Tileset>(8, 16, 16);
    for (int t = 0; t < 28; ++t) {
      auto bytes = vyx::makeBytes(64);
      for (int i = 0; i < 64; ++i) (*bytes)[static_cast<size_t>(i)] = static_cast<uint8_t>((i * 5 + t) % 8);
      tiles->pushTile(bytes);
    }
    map = std::make_shared<vyx::tiles::Tilemap>(
        tiles, 20, 18, std::make_shared<std::vector<int32_t>>(std::vector<int32_t>{2, 3, 4, 5, 6, 7, 8}));
    for (int r = 0; r < 18; ++r) {
      for (int c = 0; c < 20; ++c) map->set(c, r, (r * 20 + c) % 29, c % 2 == 1, r % 3 == 0, (r + c) % 4 == 0);
    }

    using Glyphs = vyx::data::CommodorKernalFontData;
    auto glyphs = std::make_shared<vyx::tiles::Tileset>(8, 16, 6);
    glyphs->fromBytes(*Glyphs::DATA, Glyphs::WIDTH, Glyphs::HEIGHT);
    std::u16string chars;
    for (char16_t c = 32; c < 128; ++c) chars += c;
    text =
        std::make_shared<vyx::text::Textmap>(glyphs, 20, 18, chars, 0, std::make_shared<std::vector<int32_t>>(1, 10));
    for (int r = 0; r < 18; ++r) text->textAt(0, r, u"SCORE 0123456789 ABC");

    auto sprite = std::make_shared<vyx::Sprite>(16, 16);
    for (int f = 0; f < 4; ++f) {
      auto data = vyx::makeBytes(256);
      for (int i = 0; i < 256; ++i)
        (*data)[static_cast<size_t>(i)] = static_cast<uint8_t>((i + f) % 3 == 0 ? 0 : 1 + i % 9);
      sprite->addFrame(data, 50);
    }
    for (int i = 0; i < 100; ++i) {
      auto o = std::make_shared<vyx::Object>(sprite);
      o->x = (i * 37) % 160 - 8;
      o->y = (i * 53) % 144 - 8;
      o->playing = true;
      objects.push_back(o);
      group.add(o);
    }
  }

  // Out of line, so that an instruction count can be taken on it alone
  // (valgrind --tool=callgrind --toggle-collect='*Frame::run*').
  [[gnu::noinline]] void run() {
    for (auto& o : objects) o->x += 0.7;
    group.update(1.0 / 60);
    screen->fill(6);
    map->render(*screen);
    text->render(*screen);
    group.render(*screen);
  }
};

void BM_FullFrame(benchmark::State& state) {
  Frame frame;
  for (auto _ : state) {
    frame.run();
    benchmark::DoNotOptimize(frame.screen->indexBuffer->data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FullFrame)->Unit(benchmark::kMicrosecond);
// A fixed count of frames, for profiles: collected instructions / 1000 are those of one frame.
BENCHMARK(BM_FullFrame)->Name("BM_FullFrame/1000frames")->Iterations(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {
void BM_FullFrameParts(benchmark::State& state) {
  Frame frame;
  const int part = static_cast<int>(state.range(0));
  for (auto _ : state) {
    switch (part) {
      case 0:
        frame.map->render(*frame.screen);
        break;
      case 1:
        frame.text->render(*frame.screen);
        break;
      case 2:
        frame.group.update(1.0 / 60);
        frame.group.render(*frame.screen);
        break;
    }
    benchmark::DoNotOptimize(frame.screen->indexBuffer->data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FullFrameParts)->DenseRange(0, 2)->ArgName("map_text_objects")->Unit(benchmark::kMicrosecond);
}  // namespace
