/*
 * Tests the VYX engine: palette size limits, screen size from a resolution, where the pixel format
 * comes from, frame and fps bookkeeping in render and update, and poweroff through the exit hook.
 * It also checks what construction has built by the time the platform connects, and the defaults
 * used by the asset factory methods. Engines come from makeEngine or are built directly over a
 * HeadlessPlatform that records what it receives.
 */
#include <gtest/gtest.h>

#include "support/Engine.h"
#include "support/Errors.h"
#include "vyx/Runtime.h"
#include "vyx/devtools/Console.h"
#include "vyx/rom/Rom.h"

using testing_support::gamePalette;
using testing_support::makeEngine;
using testing_support::PlainScene;
using vyx::PixelFormat;
using vyx::Resolution;

namespace {
// Builds an engine with no platform and a palette of `colours` copies of one colour, and returns
// the thrown message or "(no error)".
std::string constructionError(size_t colours) {
  return testing_support::errorOf([&] {
    vyx::VYX engine(nullptr, vyx::ResolutionPresets::GAMEBOY, std::vector<int32_t>(colours, 0x102030),
                    vyx::classOf<PlainScene>());
  });
}
}  // namespace

TEST(VYX, PaletteSizeLimits) {
  // Palettes of 2 to 255 colours are accepted; 1 and 256 are refused.
  EXPECT_EQ(constructionError(1),
            "Too few colors. I mean.. how you'r gonna display anything if you have only one color?!");
  EXPECT_EQ(constructionError(256), "Too many colors (>=256)");
  EXPECT_EQ(constructionError(2), "(no error)");
  EXPECT_EQ(constructionError(255), "(no error)");
}

TEST(VYX, ScreenSizeFromResolution) {
  // 20 × 18 tiles of 8 pixels give a 160 × 144 screen.
  auto a = makeEngine(nullptr, Resolution::TILES(8, 20, 18));
  EXPECT_EQ(a->get_width(), 160);
  EXPECT_EQ(a->get_height(), 144);
  auto b = makeEngine(nullptr, Resolution::PIXELS(100, 50, 8));
  EXPECT_EQ(b->get_width(), 100);
  EXPECT_EQ(b->get_height(), 50);
  // hTiles and vTiles count whole tiles only: 100 / 8 gives 12 and 50 / 8 gives 6.
  EXPECT_EQ(b->hTiles, 12);
  EXPECT_EQ(b->vTiles, 6);
  EXPECT_EQ(b->tileSize, 8);
}

TEST(VYX, PixelFormatComesFromThePlatformWhenThereIsOne) {
  auto platform = std::make_shared<vyx::platforms::HeadlessPlatform>(PixelFormat::BGRA);
  // The platform's BGRA wins over the RGB passed in; with no platform, the format is RGBA.
  vyx::VYX withPlatform(platform, vyx::ResolutionPresets::GAMEBOY, gamePalette(), vyx::classOf<PlainScene>(),
                        PixelFormat::RGB);
  EXPECT_EQ(withPlatform.frameBuffer->pixelFormat, PixelFormat::BGRA);
  // The platform is connected exactly once, and to this engine.
  EXPECT_EQ(platform->connected, &withPlatform);
  EXPECT_EQ(platform->connectCount, 1);
  EXPECT_EQ(makeEngine()->frameBuffer->pixelFormat, PixelFormat::RGBA);

  auto none = std::make_shared<vyx::platforms::HeadlessPlatform>();
  // A platform with no pixel format makes construction throw vyx::Error.
  none->pixelFormat.reset();
  EXPECT_THROW(vyx::VYX(none, vyx::ResolutionPresets::GAMEBOY, gamePalette(), vyx::classOf<PlainScene>()), vyx::Error);
}

TEST(VYX, RenderDrawsTheScenePresentsAndCountsFrames) {
  auto platform = std::make_shared<vyx::platforms::HeadlessPlatform>(PixelFormat::ARGB);
  vyx::VYX engine(platform, vyx::ResolutionPresets::GAMEBOY, gamePalette(), vyx::classOf<PlainScene>());
  // With the scene removed, render still presents to the platform and counts the frame.
  engine._scene.reset();
  engine.render();  // no scene: still presented and counted
  EXPECT_EQ(platform->renderCount, 1);
  EXPECT_EQ(engine.frameCount, 1);
  engine.setScene(vyx::classOf<PlainScene>());
  engine.render();
  // 160 × 144 pixels at four bytes each.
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
  // This update finds 1.0 gathered, so it stores the four renders as lastFps, zeroes frameCount
  // and drops its own 0.25.
  engine->update(0.25);
  EXPECT_EQ(engine->lastFps, 4);
  EXPECT_EQ(engine->frameCount, 0);
  EXPECT_DOUBLE_EQ(engine->fpsMeasureTime, 0.0);
  engine->render();
  engine->update(0.75);
  // The check comes before dt is added, so 0.75 + 0.5 reaches 1.25 without a measurement.
  engine->update(0.5);
  EXPECT_DOUBLE_EQ(engine->fpsMeasureTime, 1.25);
  // 1.25 is measured here: one second is taken off, leaving 0.25, and this update's 0.125 is not
  // added.
  engine->update(0.125);
  EXPECT_EQ(engine->lastFps, 1);
  EXPECT_DOUBLE_EQ(engine->fpsMeasureTime, 0.25);
}

TEST(VYX, PoweroffEndsThroughTheExitHook) {
  auto engine = makeEngine();
  int status = -1;
  vyx::Exit::setHook([&](int s) { status = s; });
  // poweroff exits with status 0 through the hook; the hook is cleared afterwards so later tests
  // exit normally.
  engine->poweroff();
  vyx::Exit::setHook(nullptr);
  EXPECT_EQ(status, 0);
}

namespace {
// Records what the engine has built when the platform is connected.
class ProbePlatform : public vyx::platforms::HeadlessPlatform {
 public:
  // Runs the headless connect, then records whether the console and its tilemap command already
  // exist and whether a scene is set.
  void connect(vyx::VYX& engine) override {
    HeadlessPlatform::connect(engine);
    consoleReady = engine.console != nullptr && engine.console->commands.contains(u"tilemap");
    sceneAtConnect = engine.get_scene() != nullptr;
  }
  bool consoleReady = false;
  // Starts true, so a false reading proves connect saw no scene.
  bool sceneAtConnect = true;
};
}  // namespace

TEST(VYX, ConstructionBuildsFontConsoleThenConnectsThenShowsTheSplash) {
  auto platform = std::make_shared<ProbePlatform>();
  auto rom = vyx::rom::Rom::empty();
  auto old = std::make_shared<vyx::tiles::Tileset>(8, 1, 1);
  // A "font:default" tileset already in the rom is replaced during construction, not reused.
  rom->tilesets.set("font:default", old);
  vyx::VYX engine(platform, vyx::ResolutionPresets::GAMEBOY, gamePalette(), vyx::classOf<PlainScene>(), std::nullopt,
                  rom);
  EXPECT_TRUE(platform->consoleReady);
  EXPECT_FALSE(platform->sceneAtConnect);
  EXPECT_EQ(engine.rom, rom);
  auto font = engine.rom->tilesets.get("font:default");
  ASSERT_NE(font, old);
  // The default font is 96 glyphs in a 16 × 6 grid. Its character list starts at code 32, so index
  // 33 is 'A', and codes 94, 96 and 127 map to an arrow, a check mark and a shade.
  EXPECT_EQ(font->get_numTiles(), 96);
  EXPECT_EQ(font->hTiles, 16);
  EXPECT_EQ(font->vTiles, 6);
  EXPECT_EQ(engine.fonts.get("font:default"), engine.defaultFont);
  const auto& chars = engine.defaultFont->characters;
  ASSERT_EQ(chars.size(), 96u);
  EXPECT_EQ(chars[33], u'A');
  EXPECT_EQ(chars[94 - 32], u'\u2191');
  EXPECT_EQ(chars[96 - 32], u'\u2713');
  EXPECT_EQ(chars[127 - 32], u'\u2593');
  // The first scene is the splash, set without adding to the history.
  EXPECT_EQ(engine.get_scene()->classPath(), "vyx.extra.Splash");
  EXPECT_TRUE(engine._sceneHistory.empty());

  auto bare = makeEngine();
  // With no rom given, the engine's rom holds a single tileset.
  EXPECT_EQ(bare->rom->tilesets.size(), 1u);
}

TEST(VYX, FactoriesApplyDefaultsOnlyToLeftOutArguments) {
  auto engine = makeEngine(nullptr, Resolution::PIXELS(100, 50, 8));
  auto text = engine->createDefaultTextmap();
  // The default textmap rounds the screen up to whole tiles, 13 × 7 for 100 × 50 pixels, and
  // colours text with the palette's brightest index alone.
  EXPECT_EQ(text->hTiles, 13);
  EXPECT_EQ(text->vTiles, 7);
  EXPECT_EQ(*text->colorMap, (std::vector<int32_t>{engine->palette->get_brightestIndex()}));
  // Sizes that are given are used as passed, even zero.
  auto zero = engine->createDefaultTextmap(0, 0);
  EXPECT_EQ(zero->hTiles, 0);
  auto big = engine->createTileset("big", 4, 4, 16);
  EXPECT_EQ(big->tileSize, 16);
  EXPECT_EQ(engine->rom->tilesets.get("big"), big);
  // With no name, the tile size defaults to 8 and the tileset is not stored, so the rom's count
  // stays at two.
  auto unnamed = engine->createTileset(std::nullopt, 4, 4);
  EXPECT_EQ(unnamed->tileSize, 8);
  EXPECT_EQ(engine->rom->tilesets.size(), 2u);
  auto map = engine->createTilemap("m", big);
  // The default map size follows the tileset's tile size: 100 / 16 rounds up to 7 and 50 / 16 to
  // 4.
  EXPECT_EQ(map->hTiles, 7);  // ceil(100 / 16)
  EXPECT_EQ(map->vTiles, 4);
  EXPECT_EQ(engine->rom->tilemaps.get("m"), map);
  auto textmap = engine->createTextmap(engine->defaultFont);
  // With no colour map given, a textmap gets every palette index.
  EXPECT_EQ(*textmap->colorMap, engine->palette->getIndecies());
  auto canvas = engine->createGraphics();
  EXPECT_EQ(canvas->width, 100);
  EXPECT_EQ(canvas->height, 50);
  // An explicit width of 0 is kept.
  EXPECT_EQ(engine->createGraphics(0)->width, 0);
  auto f1 = engine->createFont("f", big, u"ab");
  auto f2 = engine->createFont("f", big, u"cd");
  // Creating a font under a name already in use replaces it with a new object.
  EXPECT_EQ(engine->fonts.get("f"), f2);
  EXPECT_NE(f1, f2);
}
