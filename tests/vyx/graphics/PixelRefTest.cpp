// Sprites and canvases drawn through the engine's row copies against a pixel-by-pixel reference
// of the same rules: value 0 is transparent, others go through the index map (entry v - 1, 0 past
// its end) or as they are; sprites repeat over their size and wrap or clip at the edges.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "TestScreen.h"
#include "vyx/Object.h"
#include "vyx/Sprite.h"
#include "vyx/graphics/Graphics.h"

namespace {

using testing_support::makeScreen;
using testing_support::picture;

// Size of every backdrop screen in these reference tests, 40 × 24.
constexpr int32_t FW = 40;
constexpr int32_t FH = 24;

// A fixed pattern of values 0 to 6 with runs of zeros and of non-zeros.
std::vector<uint8_t> pattern(size_t n, uint32_t seed) {
  std::vector<uint8_t> bytes(n);
  uint32_t s = seed;
  for (auto& b : bytes) {
    s = s * 1103515245u + 12345u;
    // r runs from 0 to 9: values 0 to 3 give an empty cell (four in ten), and 4 to 9 give the
    // values 1 to 6.
    const uint32_t r = (s >> 16) % 10;
    b = static_cast<uint8_t>(r < 4 ? 0 : r - 3);
  }
  return bytes;
}

// Cells are pre-filled with pattern values plus 20, so cells no drawing touches keep a value (20
// to 26) that no sprite or mapped value produces.
std::shared_ptr<vyx::FrameBuffer> backdrop() {
  auto screen = makeScreen(FW, FH);
  const auto bytes = pattern(static_cast<size_t>(FW * FH), 7);
  for (size_t i = 0; i < bytes.size(); ++i) (*screen->indexBuffer)[i] = static_cast<uint8_t>(bytes[i] + 20);
  return screen;
}

// With no map the value passes through; otherwise entry v - 1 is used, or 0 past the end. It is
// only called for v != 0, so v - 1 never underflows.
uint8_t mapped(uint8_t v, const std::vector<int32_t>* map) {
  if (!map) return v;
  return v <= map->size() ? static_cast<uint8_t>((*map)[v - 1]) : 0;
}

struct SpriteCase {
  // sw and sh give the sprite frame's size; areaW and areaH give the area the object covers, over
  // which the frame repeats.
  int32_t sw, sh, areaW, areaH;
  double x, y;
  // With wrap, cells past a screen edge reappear on the opposite side instead of being clipped.
  bool wrap;
  bool withMap;
};

// Each case is drawn once by the engine and once by the reference loop over identical backdrops,
// and the two screens are then compared as pictures.
TEST(PixelReference, SpritesMatchThePixelByPixelDrawing) {
  const SpriteCase cases[] = {
      {8, 8, 8, 8, 3, 2, false, false},      {8, 8, 8, 8, -3.5, -2, false, false}, {8, 8, 8, 8, 36, 20, false, false},
      {8, 8, 8, 8, 36, 20, true, false},     {8, 8, 8, 8, -5, -6, true, false},    {12, 12, 12, 12, 1, 1, false, false},
      {5, 7, 5, 7, 10.9, 3.2, false, false}, {9, 3, 9, 3, 31, 0, true, false},     {16, 4, 16, 4, 2, 5, false, false},
      {23, 5, 23, 5, 30, 2, true, false},    {3, 2, 3, 20, 6, 0, false, false},    {8, 8, 24, 8, -4, 4, false, false},
      {8, 8, 8, 8, 3, 2, false, true},       {12, 6, 12, 6, -2, 20, true, true},   {17, 9, 17, 9, 28, 19, false, true},
  };
  // Four entries, so values 5 and 6 fall past the map and draw 0.
  const auto map = std::make_shared<std::vector<int32_t>>(std::vector<int32_t>{11, 12, 13, 14});
  uint32_t seed = 1;
  for (const auto& c : cases) {
    const auto bytes = pattern(static_cast<size_t>(c.sw * c.sh), seed++);
    auto sprite = std::make_shared<vyx::Sprite>(c.sw, c.sh);
    // A single frame with duration 100, so the drawn frame is always this one.
    sprite->addFrame(vyx::makeBytes(bytes), 100);
    vyx::Object object(sprite, c.withMap ? map : nullptr);
    // Two cases (3×2 over 3×20 and 8×8 over 24×8) cover more than one frame, so the frame tiles.
    object.width = c.areaW;
    object.height = c.areaH;
    object.x = c.x;
    object.y = c.y;
    object.wrap = c.wrap;

    auto drawn = backdrop();
    object.render(*drawn);

    auto expected = backdrop();
    // Floors the position so that -3.5 starts at column -4, the same as the engine's floored
    // position.
    const auto fx = static_cast<int64_t>(std::floor(c.x));
    const auto fy = static_cast<int64_t>(std::floor(c.y));
    for (int64_t i = 0; i < c.areaH; ++i) {
      for (int64_t k = 0; k < c.areaW; ++k) {
        int64_t sx = fx + k;
        int64_t sy = fy + i;
        // A positive modulo: for example, column -5 gives ((-5 % 40) + 40) % 40 = 35.
        if (c.wrap) {
          sx = ((sx % FW) + FW) % FW;
          sy = ((sy % FH) + FH) % FH;
        } else if (sx < 0 || sy < 0 || sx >= FW || sy >= FH) {
          continue;
        }
        // The frame repeats over the area: area cell (k, i) takes frame cell (k mod sw, i mod sh).
        const uint8_t v = bytes[static_cast<size_t>((i % c.sh) * c.sw + (k % c.sw))];
        if (v != 0)
          (*expected->indexBuffer)[static_cast<size_t>(sy * FW + sx)] = mapped(v, c.withMap ? map.get() : nullptr);
      }
    }
    EXPECT_EQ(picture(*drawn), picture(*expected))
        << c.sw << "x" << c.sh << " over " << c.areaW << "x" << c.areaH << " at " << c.x << "," << c.y;
  }
}

struct CanvasCase {
  int32_t w, h;
  double x, y;
  // mapSize is the number of map entries, each mapping v to v. With 3 entries, values 4 to 6 draw
  // 0.
  size_t mapSize;
};

TEST(PixelReference, CanvasesMatchThePixelByPixelDrawing) {
  // Cases include canvases wider or taller than the screen and positions off every edge, some of
  // them fractional.
  const CanvasCase cases[] = {
      {FW, FH, 0, 0, 10}, {FW, FH, 0, 0, 3},       {7, 5, 3, 4, 10},   {70, 3, -5, 2, 10},
      {65, 2, 0, 1, 10},  {9, 30, 35.5, -3.2, 10}, {1, 1, 39, 23, 10}, {33, 6, -40, 0, 10},
  };
  uint32_t seed = 50;
  for (const auto& c : cases) {
    auto map = std::make_shared<std::vector<int32_t>>();
    for (size_t i = 0; i < c.mapSize; ++i) map->push_back(static_cast<int32_t>(i + 1));
    vyx::graphics::Graphics canvas(c.w, c.h, map);
    const auto bytes = pattern(static_cast<size_t>(c.w * c.h), seed++);
    // The pattern is written straight into the buffer, bypassing setPixel.
    std::copy(bytes.begin(), bytes.end(), canvas.buffer->begin());
    canvas.x = c.x;
    canvas.y = c.y;

    auto drawn = backdrop();
    canvas.render(*drawn);

    auto expected = backdrop();
    const auto fx = static_cast<int64_t>(std::floor(c.x));
    const auto fy = static_cast<int64_t>(std::floor(c.y));
    for (int64_t r = 0; r < c.h; ++r) {
      for (int64_t col = 0; col < c.w; ++col) {
        const int64_t sx = fx + col;
        const int64_t sy = fy + r;
        // Canvases never wrap; cells off screen are skipped.
        if (sx < 0 || sy < 0 || sx >= FW || sy >= FH) continue;
        const uint8_t v = bytes[static_cast<size_t>(r * c.w + col)];
        if (v != 0) (*expected->indexBuffer)[static_cast<size_t>(sy * FW + sx)] = mapped(v, map.get());
      }
    }
    EXPECT_EQ(picture(*drawn), picture(*expected)) << c.w << "x" << c.h << " at " << c.x << "," << c.y;
  }
}

}  // namespace
