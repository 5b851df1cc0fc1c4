#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "FrameworkFixture.h"
#include "framework/display/Bitmap.h"
#include "framework/display/Sprite.h"

using namespace framework::display;

namespace {

// A 2 x 2 bitmap: red, green / blue, black.
std::shared_ptr<Bitmap> quad() {
  auto data = std::make_shared<BitmapData>(2, 2);
  std::vector<uint8_t> px = {0, 0, 255, 255, 0, 255, 0, 255, 255, 0, 0, 255, 0, 0, 0, 255};
  data->setPixels(data->get_rect(), px);
  return std::make_shared<Bitmap>(data);
}

constexpr uint32_t WHITE = 0xFFFFFFFF, RED = 0xFFFF0000, GREEN = 0xFF00FF00, BLUE = 0xFF0000FF, BLACK = 0xFF000000;

}  // namespace

TEST(Composer, ScalesByNearestSamplingAtPixelCentresWithFractionalEdges) {
  struct Case {
    double x, y, w, h;
    std::vector<std::pair<std::pair<int, int>, uint32_t>> pixels;
  };
  const Case cases[] = {
      // 4 x: each source pixel covers 4 x 4.
      {0, 0, 8, 8, {{{0, 0}, RED}, {{3, 3}, RED}, {{4, 0}, GREEN}, {{0, 4}, BLUE}, {{7, 7}, BLACK}, {{8, 0}, WHITE}}},
      // Offset by half a pixel: the centre of column 0 (0.5) is inside, that of column 2.5 + 3 is not.
      {0.5, 0, 3, 2, {{{0, 0}, RED}, {{1, 0}, RED}, {{2, 0}, GREEN}, {{3, 0}, WHITE}, {{2, 1}, BLACK}}},
      // Just short of a centre: not drawn.
      {0.6, 0.6, 1, 1, {{{0, 0}, WHITE}, {{1, 1}, BLACK}, {{2, 2}, WHITE}}},
      // Partly off the stage.
      {-2, -2, 4, 4, {{{0, 0}, BLACK}, {{1, 1}, BLACK}, {{2, 2}, WHITE}}},
  };
  for (const Case& c : cases) {
    testing_support::HeadlessApp h(10, 10);
    auto bitmap = quad();
    h.stage->addChild(bitmap);
    bitmap->x = c.x;
    bitmap->y = c.y;
    bitmap->set_width(c.w);
    bitmap->set_height(c.h);
    for (const auto& [at, colour] : c.pixels) {
      EXPECT_EQ(h.backend->pixelAt(at.first, at.second), colour)
          << "rect " << c.x << "," << c.y << " " << c.w << "x" << c.h << " at " << at.first << "," << at.second;
    }
  }
}

TEST(Composer, DrawsVisibleBitmapsInTreeOrderThroughTheirParents) {
  testing_support::HeadlessApp h(4, 4, 0x000080);
  auto parent = std::make_shared<Sprite>();
  h.stage->addChild(parent);
  auto back = quad();
  auto front = quad();
  auto hidden = quad();
  parent->addChild(back);
  parent->addChild(front);
  parent->addChild(hidden);
  parent->x = 1;
  parent->scaleX = 2;  // front's x of 0.5 lands at 2 on the stage
  front->x = 0.5;
  hidden->visible = false;
  EXPECT_EQ(h.backend->pixelAt(0, 0), 0xFF000080u);
  EXPECT_EQ(h.backend->pixelAt(1, 0), RED);  // back's first column, 2 wide
  EXPECT_EQ(h.backend->pixelAt(2, 0), RED);  // front over back
  EXPECT_EQ(h.backend->pixelAt(3, 0), RED);
  EXPECT_EQ(h.backend->pixelAt(3, 1), BLUE);
  parent->visible = false;
  EXPECT_EQ(h.backend->pixelAt(2, 0), 0xFF000080u);
  EXPECT_EQ(h.backend->picture().size(), 4u * 4 * 4);
}
