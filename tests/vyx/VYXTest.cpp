#include <gtest/gtest.h>

#include "support/Engine.h"
#include "vyx/Runtime.h"

using testing_support::gamePalette;
using testing_support::makeEngine;
using testing_support::PlainScene;
using vyx::PixelFormat;
using vyx::Resolution;

namespace {
std::string constructionError(size_t colours) {
  try {
    vyx::VYX engine(nullptr, vyx::ResolutionPresets::GAMEBOY, std::vector<int32_t>(colours, 0x102030),
                    vyx::classOf<PlainScene>());
  } catch (const vyx::Error& e) {
    return e.what();
  }
  return "";
}
}  // namespace

TEST(VYX, PaletteSizeLimits) {
  EXPECT_EQ(constructionError(1), "Too few colors. I mean.. how you'r gonna display anything if you have only one color?!");
  EXPECT_EQ(constructionError(256), "Too many colors (>=256)");
  EXPECT_EQ(constructionError(2), "");
  EXPECT_EQ(constructionError(255), "");
}

TEST(VYX, ScreenSizeFromResolution) {
  auto a = makeEngine(nullptr, Resolution::TILES(8, 20, 18));
  EXPECT_EQ(a->get_width(), 160);
  EXPECT_EQ(a->get_height(), 144);
  auto b = makeEngine(nullptr, Resolution::PIXELS(100, 50, 8));
  EXPECT_EQ(b->get_width(), 100);
  EXPECT_EQ(b->get_height(), 50);
  EXPECT_EQ(b->hTiles, 12);
  EXPECT_EQ(b->vTiles, 6);
  EXPECT_EQ(b->tileSize, 8);
}

TEST(VYX, PixelFormatComesFromThePlatformWhenThereIsOne) {
  auto platform = std::make_shared<vyx::platforms::HeadlessPlatform>(PixelFormat::BGRA);
  vyx::VYX withPlatform(platform, vyx::ResolutionPresets::GAMEBOY, gamePalette(), vyx::classOf<PlainScene>(),
                        PixelFormat::RGB);
  EXPECT_EQ(withPlatform.frameBuffer->pixelFormat, PixelFormat::BGRA);
  EXPECT_EQ(platform->connected, &withPlatform);
  EXPECT_EQ(platform->connectCount, 1);
  EXPECT_EQ(makeEngine()->frameBuffer->pixelFormat, PixelFormat::RGBA);

  auto none = std::make_shared<vyx::platforms::HeadlessPlatform>();
  none->pixelFormat.reset();
  EXPECT_THROW(vyx::VYX(none, vyx::ResolutionPresets::GAMEBOY, gamePalette(), vyx::classOf<PlainScene>()), vyx::Error);
}

TEST(VYX, RenderDrawsTheScenePresentsAndCountsFrames) {
  auto platform = std::make_shared<vyx::platforms::HeadlessPlatform>(PixelFormat::ARGB);
  vyx::VYX engine(platform, vyx::ResolutionPresets::GAMEBOY, gamePalette(), vyx::classOf<PlainScene>());
  engine.render();  // no scene yet: still presented and counted
  EXPECT_EQ(platform->renderCount, 1);
  EXPECT_EQ(engine.frameCount, 1);
  engine.setScene(vyx::classOf<PlainScene>());
  engine.render();
  ASSERT_EQ(platform->lastFrame.size(), 160u * 144u * 4u);
  // The darkest colour, 100820, in ARGB byte order.
  EXPECT_EQ(std::vector<uint8_t>(platform->lastFrame.begin(), platform->lastFrame.begin() + 4),
            (std::vector<uint8_t>{0x20, 0x08, 0x10, 0xFF}));
}

TEST(VYX, FpsCounterMeasuresOnceASecondAndDropsThatUpdatesTime) {
  auto engine = makeEngine();
  // 0.25 s frames are exact in binary: the fifth update finds 1.0 accumulated.
  for (int i = 0; i < 4; ++i) {
    engine->update(0.25);
    engine->render();
  }
  EXPECT_EQ(engine->lastFps, 0);
  engine->update(0.25);
  EXPECT_EQ(engine->lastFps, 4);
  EXPECT_EQ(engine->frameCount, 0);
  EXPECT_DOUBLE_EQ(engine->fpsMeasureTime, 0.0);
  engine->render();
  engine->update(0.75);
  engine->update(0.5);
  EXPECT_DOUBLE_EQ(engine->fpsMeasureTime, 1.25);
  engine->update(0.125);
  EXPECT_EQ(engine->lastFps, 1);
  EXPECT_DOUBLE_EQ(engine->fpsMeasureTime, 0.25);
}

TEST(VYX, PoweroffEndsThroughTheExitHook) {
  auto engine = makeEngine();
  int status = -1;
  vyx::Exit::setHook([&](int s) { status = s; });
  engine->poweroff();
  vyx::Exit::setHook(nullptr);
  EXPECT_EQ(status, 0);
}
