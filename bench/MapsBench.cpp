// One frame of a full-screen tile map and of a full-screen text map on the 160 x 144 screen.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "vyx/FrameBuffer.h"
#include "vyx/Palette.h"
#include "vyx/text/Textmap.h"
#include "vyx/tiles/Tilemap.h"

namespace {

constexpr int32_t TILE = 8, H_TILES = 20, V_TILES = 18, WIDTH = 160, HEIGHT = 144;

std::shared_ptr<vyx::FrameBuffer> screen() {
  std::vector<int32_t> colours;
  for (int32_t i = 0; i < 15; ++i) colours.push_back(i * 0x111111);
  auto palette = std::make_shared<const vyx::Palette>(colours);
  return std::make_shared<vyx::FrameBuffer>(palette, WIDTH, HEIGHT, vyx::PixelFormat::ARGB);
}

// 64 tiles of pixel values 0 … 17 (some past the 15-entry colour map), every cell with flags,
// scrolled so that no tile lines up with the screen.
std::shared_ptr<vyx::tiles::Tilemap> tileMap() {
  std::mt19937 random(7);
  auto set = std::make_shared<vyx::tiles::Tileset>(TILE, 16, 16);
  for (int t = 0; t < 64; ++t) {
    auto bytes = vyx::makeBytes(TILE * TILE);
    for (auto& b : *bytes) b = static_cast<uint8_t>(random() % 18);
    set->pushTile(bytes);
  }
  auto colours = std::make_shared<std::vector<int32_t>>();
  for (int32_t i = 1; i <= 15; ++i) colours->push_back(16 - i);
  auto map = std::make_shared<vyx::tiles::Tilemap>(set, H_TILES, V_TILES, colours);
  for (int32_t r = 0; r < V_TILES; ++r) {
    for (int32_t c = 0; c < H_TILES; ++c) {
      auto f = random();
      map->set(c, r, static_cast<int32_t>(1 + random() % 64), f & 1, f & 2, f & 4);
    }
  }
  map->set_scrollX(-3);
  map->set_scrollY(165);
  return map;
}

// A 96-glyph font of 1-bit glyphs laid out like a console font (strokes in the middle 6 x 6,
// blank border rows and columns), and every cell holding a printable character.
std::shared_ptr<vyx::text::Textmap> textMap() {
  std::mt19937 random(11);
  auto set = std::make_shared<vyx::tiles::Tileset>(TILE, 16, 6);
  std::u16string characters;
  for (int k = 0; k < 96; ++k) {
    auto bytes = vyx::makeBytes(TILE * TILE);
    for (int y = 1; y < 7; ++y) {
      for (int x = 1; x < 7; ++x) (*bytes)[static_cast<size_t>(y * TILE + x)] = random() % 5 < 2 ? 1 : 0;
    }
    set->pushTile(bytes);
    characters += static_cast<char16_t>(32 + k);
  }
  auto map = std::make_shared<vyx::text::Textmap>(set, H_TILES, V_TILES, characters, 0,
                                                  std::make_shared<std::vector<int32_t>>(std::vector<int32_t>{15}));
  for (int32_t row = 0; row < V_TILES; ++row) {
    std::u16string line;
    for (int32_t c = 0; c < H_TILES; ++c) line += static_cast<char16_t>(33 + (row * H_TILES + c) % 94);
    map->textAt(0, row, line);
  }
  return map;
}

void BM_TilemapFrame(benchmark::State& state) {
  auto fb = screen();
  auto map = tileMap();
  for (auto _ : state) {
    map->render(*fb);
    benchmark::DoNotOptimize(fb->indexBuffer->data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * WIDTH * HEIGHT);
}
BENCHMARK(BM_TilemapFrame);

void BM_TextmapFrame(benchmark::State& state) {
  auto fb = screen();
  auto map = textMap();
  for (auto _ : state) {
    map->render(*fb);
    benchmark::DoNotOptimize(fb->indexBuffer->data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * WIDTH * HEIGHT);
}
BENCHMARK(BM_TextmapFrame);

// The two together, as a scene draws them: the tile map, then the text over it.
void BM_MapsFrame(benchmark::State& state) {
  auto fb = screen();
  auto tiles = tileMap();
  auto text = textMap();
  for (auto _ : state) {
    tiles->render(*fb);
    text->render(*fb);
    benchmark::DoNotOptimize(fb->indexBuffer->data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_MapsFrame);

}  // namespace
