// A small assets ROM made in code with the names and sizes the game looks up, so positions and hit
// areas in tests are the real ones. Every tile and sprite frame is one solid colour (below), so a
// test can tell the pictures apart in the frame buffer.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "support/Engine.h"
#include "vyx/Sprite.h"
#include "vyx/VYX.h"
#include "vyx/rom/Rom.h"
#include "vyx/text/Font.h"
#include "vyx/tiles/Tilemap.h"
#include "vyx/tiles/Tileset.h"

namespace testing_support {

struct SpriteSpec {
  const char* name;
  int32_t width;
  int32_t height;
  int32_t duration;                  // milliseconds, every frame
  std::vector<uint8_t> frameColors;  // one frame per entry, filled with that colour
};

// The sprites of the game, with their real sizes, frame counts and durations.
inline const std::vector<SpriteSpec>& sprites() {
  static const std::vector<SpriteSpec> list = {
      {"big_laser", 13, 32, 25, {9, 10, 9, 10, 9, 10, 9}},
      {"button", 16, 17, 100, {3, 8}},
      {"logo", 96, 58, 100, {12}},
      {"tank_bullet", 5, 7, 100, {11}},
      {"select", 12, 12, 100, {15}},
      {"laser", 16, 16, 50, {9, 10, 9, 10}},
      {"rockets", 16, 16, 100, {2, 3, 4}},  // rocket, drone, fireball
      {"mega_tank", 112, 30, 100, {12}},
  };
  return list;
}

// Tile i of "tiles" (the eight purchase icons) is filled with ICON_COLOR + i.
constexpr uint8_t ICON_COLOR = 2;
constexpr int32_t ICON_COUNT = 8;
// Every glyph of "score_font" and of the font "russian".
constexpr uint8_t GLYPH_COLOR = 10;
constexpr int32_t SCORE_FONT_TILES = 12;
// Tile i of "ui_bg" is filled with i % 6 + 1.
constexpr int32_t UI_BG_TILES = 28;
// Rows of the "ui_bg" map that hold tiles (the others are empty): the top and the bottom panel.
constexpr int32_t UI_BG_TOP_ROWS = 3;
constexpr int32_t UI_BG_BOTTOM_ROWS = 4;

inline const std::u16string& russianCharacters() {
  static const std::u16string characters =
      u"!\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]\u2191_\u2713abcdefghijklmnopqrstuvwxyz"
      u"\u00A3|\u2190\u2592\u2593\u0410\u0411\u0412\u0413\u0414\u0415\u0401\u0416\u0417\u0418\u0419\u041A\u041B"
      u"\u041C\u041D\u041E\u041F\u0420\u0421\u0422\u0423\u0424\u0425\u0426\u0427\u0428\u0429\u042A\u042B\u042C"
      u"\u042D\u042E\u042F\u0430\u0431\u0432\u0433\u0434\u0435\u0451\u0436\u0437\u0438\u0439\u043A\u043B\u043C"
      u"\u043D\u043E\u043F\u0440\u0441\u0442\u0443\u0444\u0445\u0446\u0447\u0448\u0449\u044A\u044B\u044C\u044D"
      u"\u044E\u044F\u2B24";
  return characters;
}

inline std::shared_ptr<vyx::tiles::Tileset> solidTiles(int32_t count, uint8_t (*color)(int32_t)) {
  auto set = std::make_shared<vyx::tiles::Tileset>(8, 16, 16);
  for (int32_t i = 0; i < count; ++i) set->pushTile(vyx::makeBytes(64, color(i)));
  return set;
}

inline std::shared_ptr<vyx::Sprite> solidSprite(const SpriteSpec& spec) {
  auto sprite = std::make_shared<vyx::Sprite>(spec.width, spec.height);
  for (uint8_t c : spec.frameColors) {
    sprite->addFrame(vyx::makeBytes(static_cast<size_t>(spec.width) * spec.height, c), spec.duration);
  }
  return sprite;
}

// A fresh ROM each call: tests may change what they take from it.
inline std::shared_ptr<vyx::rom::Rom> make() {
  auto rom = vyx::rom::Rom::empty();
  rom->tilesets.set("tiles", solidTiles(ICON_COUNT, [](int32_t i) { return static_cast<uint8_t>(ICON_COLOR + i); }));
  rom->tilesets.set("score_font", solidTiles(SCORE_FONT_TILES, [](int32_t) { return GLYPH_COLOR; }));
  auto uiTiles = solidTiles(UI_BG_TILES, [](int32_t i) { return static_cast<uint8_t>(i % 6 + 1); });
  rom->tilesets.set("ui_bg", uiTiles);
  auto ui = std::make_shared<vyx::tiles::Tilemap>(uiTiles, 20, 18);
  for (int32_t row = 0; row < 18; ++row) {
    if (row >= UI_BG_TOP_ROWS && row < 18 - UI_BG_BOTTOM_ROWS) continue;
    for (int32_t col = 0; col < 20; ++col) ui->set(col, row, (row * 20 + col) % UI_BG_TILES + 1);
  }
  rom->tilemaps.set("ui_bg", ui);
  for (const auto& spec : sprites()) rom->sprites.set(spec.name, solidSprite(spec));
  const auto& characters = russianCharacters();
  auto fontTiles = solidTiles(static_cast<int32_t>(characters.size()), [](int32_t) { return GLYPH_COLOR; });
  rom->tilesets.set("font:russian", fontTiles);
  rom->fonts.set("russian", std::make_shared<vyx::text::Font>("russian", fontTiles, characters));
  return rom;
}

// The game's engine (160 × 144, the game's palette, no platform) on a fresh test ROM.
inline std::unique_ptr<vyx::VYX> makeEngineWithTestRom(std::shared_ptr<vyx::platforms::Platform> platform = nullptr) {
  return std::make_unique<vyx::VYX>(std::move(platform), vyx::ResolutionPresets::GAMEBOY,
                                    testing_support::gamePalette(), vyx::classOf<testing_support::PlainScene>(),
                                    std::nullopt, make());
}

}  // namespace testing_support
