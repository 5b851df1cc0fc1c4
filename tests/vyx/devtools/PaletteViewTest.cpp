#include <gtest/gtest.h>

#include <algorithm>

#include "support/Tools.h"
#include "vyx/devtools/PaletteRender.h"
#include "vyx/devtools/PaletteView.h"

using testing_support::indexAt;
using vyx::input::Key;

namespace {
std::vector<int32_t> coloursOf(int n) {
  std::vector<int32_t> colours;
  for (int i = 0; i < n; ++i) colours.push_back((i * 0x2F1B3D + 0x10305) & 0xFFFFFF);
  return colours;
}

}  // namespace

TEST(PaletteRender, StripesInPaletteAndLuminanceOrder) {
  struct Probe {
    int32_t x, y;
    bool luminance;  // false: the stored index itself; true: entry `value` of the luminance order, 0 past its end
    int32_t value;
  };
  const struct {
    int colours;
    int32_t width, height;
    std::vector<Probe> probes;
  } cases[] = {
      // stripes of 10, the last 10 columns left over
      {15,
       160,
       144,
       {{0, 0, false, 1},
        {9, 71, false, 1},
        {10, 0, false, 2},
        {149, 0, false, 15},
        {150, 0, false, 16},
        {159, 71, false, 16},
        {0, 72, true, 0},
        {9, 143, true, 0},
        {10, 72, true, 1},
        {149, 143, true, 14},
        {150, 72, true, 15},
        {159, 143, true, 15}}},
      // no columns left over
      {16, 160, 144, {{159, 0, false, 16}, {150, 71, false, 16}, {159, 72, true, 15}, {149, 72, true, 14}}},
      // an odd height puts the extra row in the lower half
      {4, 8, 5, {{0, 1, false, 1}, {7, 1, false, 4}, {0, 2, true, 0}, {7, 4, true, 3}}},
      // more colours than columns: stripes of one pixel
      {200, 160, 4, {{0, 0, false, 1}, {159, 1, false, 160}, {0, 2, true, 0}, {159, 3, true, 159}}},
      // indices past 255 are stored as 255
      {300,
       400,
       2,
       {{253, 0, false, 254},
        {254, 0, false, 255},
        {255, 0, false, 255},
        {399, 0, false, 255},
        {299, 1, true, 299},
        {300, 1, true, 300},
        {399, 1, true, 399}}},
  };
  auto engine = testing_support::makeEngine();
  for (const auto& c : cases) {
    auto palette = std::make_shared<const vyx::Palette>(coloursOf(c.colours));
    vyx::FrameBuffer fb(palette, c.width, c.height, vyx::PixelFormat::ARGB);
    vyx::devtools::PaletteRender render(*engine, palette);
    fb.fill(77);
    render.render(fb);
    const auto first = *fb.indexBuffer;
    fb.fill(78);
    render.render(fb);
    EXPECT_EQ(*fb.indexBuffer, first) << c.colours;  // every pixel written, whatever was there
    const auto& order = palette->get_byLuminance();
    for (const auto& p : c.probes) {
      int32_t expected = p.value;
      if (p.luminance)
        expected = p.value < static_cast<int32_t>(order.size()) ? order[static_cast<size_t>(p.value)] : 0;
      EXPECT_EQ(indexAt(fb, p.x, p.y), expected) << c.colours << " colours at " << p.x << "," << p.y;
    }
  }
}

TEST(PaletteRender, GamePaletteLowerHalfRunsFromIndexSixToIndexTen) {
  auto engine = testing_support::makeEngine();
  vyx::devtools::PaletteRender render(*engine, engine->palette);
  render.render(*engine->frameBuffer);
  EXPECT_EQ(indexAt(*engine->frameBuffer, 0, 72), 6);
  EXPECT_EQ(indexAt(*engine->frameBuffer, 149, 143), 10);
  EXPECT_EQ(indexAt(*engine->frameBuffer, 150, 100), 0);
}

TEST(PaletteView, EscapeReturnsOtherKeysDoNothing) {
  auto engine = testing_support::makeEngine();
  auto under = engine->setScene(vyx::classOf<testing_support::PlainScene>());
  auto view = engine->setScene(vyx::classOf<vyx::devtools::PaletteView>());
  view->clearColorIndex = 3;
  for (int32_t key : {Key::ENTER, Key::SPACE, Key::LEFT, Key::BACKSPACE}) testing_support::stroke(*engine, key);
  testing_support::type(*engine, u"q ");
  EXPECT_EQ(engine->get_scene(), view);
  engine->render();
  EXPECT_EQ(std::count(engine->frameBuffer->indexBuffer->begin(), engine->frameBuffer->indexBuffer->end(), 3),
            2 * 10 * 72);  // the clear colour shows nowhere: only index 3's stripe in each half holds it
  testing_support::stroke(*engine, Key::ESCAPE);
  EXPECT_EQ(engine->get_scene(), under);
  EXPECT_EQ(engine->setScene(vyx::classOf<vyx::devtools::PaletteView>()), view);  // cached
}
