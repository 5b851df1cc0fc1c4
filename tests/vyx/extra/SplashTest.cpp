/*
 * Drives the splash scene through a test engine and checks its picture and its hand-over. The top
 * and bottom bands are striped in a fixed colour order that rotates over time, with the logo
 * bitmap centred between them. The scene hands over after one second of its own clock, and time
 * spent in the console laid over it does not count. Band height depends on screen height.
 */
#include <gtest/gtest.h>

#include "support/Engine.h"
#include "vyx/data/SplashData.h"
#include "vyx/devtools/Console.h"
#include "vyx/extra/Splash.h"

using testing_support::makeEngine;
using testing_support::PlainScene;

namespace {
// Reads one palette index from the engine's frame buffer, rows laid out one after another at the
// 160-pixel width of the default screen.
uint8_t px(vyx::VYX& e, int x, int y) { return (*e.frameBuffer->indexBuffer)[static_cast<size_t>(y * 160 + x)]; }
// Colour indices in stripe order: on a band row, column x shows entry x mod 15 before any
// rotation.
const std::vector<int32_t> kByLuminance = {6, 5, 4, 7, 13, 14, 8, 3, 12, 9, 2, 11, 15, 1, 10};
}  // namespace

TEST(Splash, BandsLogoAndStripes) {
  auto engine = makeEngine();
  ASSERT_EQ(engine->get_scene()->classPath(), vyx::extra::Splash::CLASS_PATH);
  engine->render();
  // Rows 0 and 13 are the first and last rows of the top band, and rows 130 and 143 those of the
  // bottom band, so each band here is 14 rows high.
  for (int y : {0, 13, 130, 143}) {
    for (int x = 0; x < 160; ++x) ASSERT_EQ(px(*engine, x, y), kByLuminance[x % 15]) << x << "," << y;
  }
  EXPECT_EQ(px(*engine, 0, 14), 6);  // below the band: the clear colour
  EXPECT_EQ(px(*engine, 0, 129), 6);
  const auto& logo = *vyx::data::SplashData::DATA;
  for (int y = 0; y < 29; ++y) {
    for (int x = 0; x < 30; ++x) {
      // The 30×29 logo sits at (65, 57). A set logo byte shows index 10 and a clear one the clear
      // colour 6.
      ASSERT_EQ(px(*engine, 65 + x, 57 + y), logo[static_cast<size_t>(y * 30 + x)] ? 10 : 6) << x << "," << y;
    }
  }
  // One rotation every 2.0 / 15 × 0.2 s: column 1 then shows what column 0 showed.
  double period = 2.0 / 15 * 0.2;
  engine->update(period);
  engine->update(0.0);
  engine->render();
  // After one rotation each column shows what its left neighbour showed, so column 0 takes entry
  // 14 by wrapping round.
  EXPECT_EQ(px(*engine, 1, 0), kByLuminance[0]);
  EXPECT_EQ(px(*engine, 0, 0), kByLuminance[14]);
}

TEST(Splash, HandsOverAfterOneSecondOfItsOwnTime) {
  auto engine = makeEngine();
  auto splash = engine->get_scene();
  for (int i = 0; i < 4; ++i) engine->update(0.25);  // the clock reaches 1.0
  EXPECT_EQ(engine->get_scene(), splash);
  // Time spent in the console over the splash does not count.
  engine->keyboard->keyPress(96);
  ASSERT_EQ(engine->get_scene(), engine->console);
  for (int i = 0; i < 8; ++i) engine->update(0.25);
  // Back on the splash, its own clock still stands at 1.0 even though 2 s passed while the console
  // was on top.
  engine->popScene();
  ASSERT_EQ(engine->get_scene(), splash);
  engine->update(0.25);  // the one-second event fires in this update
  EXPECT_EQ(engine->get_scene()->classPath(), PlainScene::CLASS_PATH);
  // The splash stays in the scene history after handing over.
  EXPECT_EQ(engine->_sceneHistory.back(), splash);
}

TEST(Splash, BandHeightOnSmallScreens) {
  // Pairs of screen height and the expected band height in rows.
  const std::pair<int32_t, int32_t> cases[] = {{10, 2}, {39, 3}, {40, 4}};
  for (auto [height, band] : cases) {
    auto engine = makeEngine(nullptr, vyx::Resolution::PIXELS(100, height, 8));
    engine->render();
    // Column 3 lies left of the logo.
    auto at = [&](int y) { return (*engine->frameBuffer->indexBuffer)[static_cast<size_t>(y * 100 + 3)]; };
    // Column 3 at the last row of the top band and at the first row of the bottom band both carry
    // stripe entry 3.
    EXPECT_EQ(at(band - 1), kByLuminance[3]) << height;
    EXPECT_EQ(at(height - band), kByLuminance[3]) << height;
    // Row `band` is clear only when the two bands leave a gap between them.
    if (height > 2 * band) {
      EXPECT_EQ(at(band), 6) << height;
    }
  }
}
