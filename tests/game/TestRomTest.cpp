/*
 * Checks that the code-built test ROM holds each game sprite, tileset, tilemap and font with the
 * sizes the game expects, and that an engine made on that ROM keeps these assets and its own
 * default font, at 160 by 144.
 */
#include <gtest/gtest.h>

#include "game/TestRom.h"

TEST(TestRom, HoldsTheGameAssetsWithTheirSizes) {
  auto rom = testing_support::make();
  struct Case {
    const char* name;
    int32_t w, h;
    size_t frames;
  };
  // Each expected frame count is the length of that sprite's colour list in sprites(); big_laser's
  // seven colours give seven frames.
  for (const Case& c : {Case{"mega_tank", 112, 30, 1}, Case{"rockets", 16, 16, 3}, Case{"laser", 16, 16, 4},
                        Case{"big_laser", 13, 32, 7}, Case{"tank_bullet", 5, 7, 1}, Case{"select", 12, 12, 1},
                        Case{"button", 16, 17, 2}, Case{"logo", 96, 58, 1}}) {
    auto s = rom->sprites.get(c.name);
    ASSERT_NE(s, nullptr) << c.name;
    EXPECT_EQ(s->width, c.w) << c.name;
    EXPECT_EQ(s->height, c.h) << c.name;
    EXPECT_EQ(s->frames->size(), c.frames) << c.name;
  }
  EXPECT_EQ(rom->tilesets.get("tiles")->get_numTiles(), 8);
  EXPECT_EQ(rom->tilesets.get("score_font")->get_numTiles(), 12);
  EXPECT_EQ(rom->tilesets.get("ui_bg")->get_numTiles(), 28);
  // make() builds one tile per font character, so this count must equal the character count
  // checked below.
  EXPECT_EQ(rom->tilesets.get("font:russian")->get_numTiles(), 162);
  auto ui = rom->tilemaps.get("ui_bg");
  ASSERT_NE(ui, nullptr);
  EXPECT_EQ(ui->hTiles, 20);
  EXPECT_EQ(ui->vTiles, 18);
  auto font = rom->fonts.get("russian");
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->characters.size(), 162u);
  EXPECT_EQ(font->tileset, rom->tilesets.get("font:russian"));
}

TEST(TestRom, AnEngineOnItKeepsTheGameAssetsBesideItsDefaultFont) {
  auto engine = testing_support::makeEngineWithTestRom();
  EXPECT_NE(engine->rom->sprites.get("mega_tank"), nullptr);
  // make() sets only "font:russian", so this tileset comes from the engine.
  EXPECT_NE(engine->rom->tilesets.get("font:default"), nullptr);
  EXPECT_EQ(engine->get_width(), 160);
  EXPECT_EQ(engine->get_height(), 144);
}
