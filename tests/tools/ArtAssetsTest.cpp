// Holds the artwork sources of the assets ROM to the sizes, frames, colours and tile counts that the
// game and the ROM's size depend on.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tools/ArtSource.h"
#include "vyx/data/CommodorKernalFontData.h"

namespace tools {
namespace {

using Tile = std::vector<uint8_t>;

// Loaded once, on the first call, and shared by every test after it; a static local whose
// initialisation throws is tried again on the next call.
const std::vector<ArtSource>& sources() {
  static const std::vector<ArtSource> all = ArtSource::loadFolder(std::string(VYX_SOURCE_DIR) + "/assets/art");
  return all;
}

// A linear search on kind and name together, so names need only be unique within a kind for this
// lookup. No match throws, which fails the calling test instead of returning a reference to
// nothing.
const ArtSource& find(ArtKind kind, const std::string& name) {
  for (const auto& art : sources()) {
    if (art.kind == kind && art.name == name) return art;
  }
  throw std::runtime_error("no art source " + name);
}

// The cells of frame 0 on the grid, row by row from the top, each row from the left.
std::vector<Tile> cells(const ArtSource& art) {
  std::vector<Tile> out;
  const auto& image = art.frames.at(0).pixels;
  // Integer division drops any partial row or column of cells at the right or bottom edge. For
  // example, the 96 × 8 score_font on an 8 × 8 grid gives one row of 12 cells.
  for (int row = 0; row < art.height / art.gridHeight; ++row) {
    for (int col = 0; col < art.width / art.gridWidth; ++col) {
      Tile tile;
      for (int y = 0; y < art.gridHeight; ++y) {
        // The offset of line y of the cell in the flat frame. For row 1, column 2 and y 3 of a
        // 160-wide picture on an 8 × 8 grid, that is (1 · 8 + 3) · 160 + 2 · 8 = 1776.
        size_t start = (size_t(row) * art.gridHeight + y) * art.width + size_t(col) * art.gridWidth;
        tile.insert(tile.end(), image.begin() + start, image.begin() + start + art.gridWidth);
      }
      out.push_back(tile);
    }
  }
  return out;
}

bool blank(const Tile& t) {
  return std::all_of(t.begin(), t.end(), [](uint8_t v) { return v == 0; });
}

// What the tile set builder keeps: blank cells dropped, and with `dedupe` every repeat too.
std::vector<Tile> tileSet(const ArtSource& art, bool dedupe) {
  // Kept tiles stay in order of first appearance, so a tile's index here plus one is its number in
  // a map. The repeat check is a linear find, so the whole cut is quadratic in the cell count.
  std::vector<Tile> kept;
  for (const Tile& t : cells(art)) {
    if (blank(t)) continue;
    if (dedupe && std::find(kept.begin(), kept.end(), t) != kept.end()) continue;
    kept.push_back(t);
  }
  return kept;
}

struct Expected {
  ArtKind kind;
  std::string name;
  int32_t width, height, frames, durationMs;
  std::set<int> colours;
};

// Both ends are inclusive and the numbers are added to `more`; range(2, 11, {0, 14, 15}) is {0, 2,
// 3, …, 11, 14, 15}.
std::set<int> range(int from, int to, std::set<int> more = {}) {
  for (int i = from; i <= to; ++i) more.insert(i);
  return more;
}

const std::vector<Expected>& table() {
  static const std::vector<Expected> t = {
      {ArtKind::Tileset, "tiles", 64, 8, 1, 100, range(2, 11, {0, 14, 15})},
      {ArtKind::Tileset, "score_font", 96, 8, 1, 100, {0, 9, 10}},
      {ArtKind::Tilemap, "ui_bg", 160, 144, 1, 100, range(0, 6)},
      {ArtKind::Sprite, "big_laser", 13, 32, 7, 25, {0, 9, 10}},
      {ArtKind::Sprite, "button", 16, 17, 2, 100, {0, 3, 5, 6, 8, 11}},
      {ArtKind::Sprite, "logo", 96, 58, 1, 100, {0, 5, 8, 11, 12}},
      {ArtKind::Sprite, "tank_bullet", 5, 7, 1, 100, {0, 5, 8, 11}},
      {ArtKind::Sprite, "select", 12, 12, 1, 100, {0, 14, 15}},
      {ArtKind::Sprite, "laser", 16, 16, 4, 50, {0, 9, 10}},
      {ArtKind::Sprite, "rockets", 16, 16, 3, 100, range(2, 6, {0, 8, 9, 10, 11, 14, 15})},
      {ArtKind::Sprite, "mega_tank", 112, 30, 1, 100, {0, 5, 8, 11, 12}},
      {ArtKind::Font, "russian", 8, 1296, 1, 100, {0, 9, 10}},
  };
  return t;
}

// The expected order is built from code point runs. The counts are 61 for 0x21–0x5D, 3, 26, 5, 6,
// 1, 26, 6, 1, 26 and 1, which come to the 162 glyphs checked below.
std::u32string russianCharacters() {
  std::u32string s;
  for (char32_t c = 0x21; c <= 0x5D; ++c) s += c;
  s += U"\u2191_\u2713";
  for (char32_t c = U'a'; c <= U'z'; ++c) s += c;
  s += U"\u00A3|\u2190\u2592\u2593";
  for (char32_t c = 0x410; c <= 0x415; ++c) s += c;
  s += U'\u0401';
  for (char32_t c = 0x416; c <= 0x42F; ++c) s += c;
  for (char32_t c = 0x430; c <= 0x435; ++c) s += c;
  s += U'\u0451';
  for (char32_t c = 0x436; c <= 0x44F; ++c) s += c;
  s += U'\u2B24';
  return s;
}

TEST(ArtAssets, EveryAssetOfTheRomHasOneSource) {
  std::set<std::pair<int, std::string>> have, want;
  for (const auto& art : sources()) have.insert({int(art.kind), art.name});
  for (const auto& e : table()) want.insert({int(e.kind), e.name});
  // Comparing the counts as well as the sets catches two sources with the same kind and name,
  // which the set would fold into one.
  EXPECT_EQ(sources().size(), table().size());
  EXPECT_EQ(have, want);
}

TEST(ArtAssets, SizesFramesDurationsAndColoursFollowTheTable) {
  for (const auto& e : table()) {
    SCOPED_TRACE(e.name);
    const ArtSource& art = find(e.kind, e.name);
    EXPECT_EQ(art.width, e.width);
    EXPECT_EQ(art.height, e.height);
    ASSERT_EQ(int32_t(art.frames.size()), e.frames);
    std::set<int> used;
    for (const auto& frame : art.frames) {
      EXPECT_EQ(frame.durationMs, e.durationMs);
      // Colours are palette indices gathered over all frames. Only used colours are checked
      // against the table, so an allowed colour may go unused.
      used.insert(frame.pixels.begin(), frame.pixels.end());
      // every frame shows something
      EXPECT_TRUE(std::any_of(frame.pixels.begin(), frame.pixels.end(), [](uint8_t v) { return v != 0; }));
    }
    for (int c : used) EXPECT_TRUE(e.colours.count(c)) << "colour " << c << " is not the asset's";
    // Sprites are not cut into cells, so only the other kinds must keep the 8 × 8 grid.
    if (e.kind != ArtKind::Sprite) {
      EXPECT_EQ(art.gridWidth, 8);
      EXPECT_EQ(art.gridHeight, 8);
    }
  }
}

TEST(ArtAssets, TileSetsCutToTheirTileCounts) {
  EXPECT_EQ(tileSet(find(ArtKind::Tileset, "tiles"), true).size(), 8u);
  EXPECT_EQ(tileSet(find(ArtKind::Tileset, "score_font"), true).size(), 12u);
  // without de-duplication as well: every cell is its own tile, in picture order
  EXPECT_EQ(tileSet(find(ArtKind::Tileset, "tiles"), false).size(), 8u);
  EXPECT_EQ(tileSet(find(ArtKind::Tileset, "score_font"), false).size(), 12u);
}

TEST(ArtAssets, TheBackgroundGivesTwentyEightTilesAndAMapOfThem) {
  const ArtSource& ui = find(ArtKind::Tilemap, "ui_bg");
  std::vector<Tile> set = tileSet(ui, true);
  ASSERT_EQ(set.size(), 28u);
  std::vector<Tile> all = cells(ui);
  ASSERT_EQ(all.size(), 20u * 18u);
  std::set<int> numbers;
  for (const Tile& t : all) {
    auto at = std::find(set.begin(), set.end(), t);
    // Number 0 stands for a blank cell and tile k for k + 1. Equality with range(0, 28) needs
    // every kept tile to be placed somewhere and at least one blank cell.
    numbers.insert(at == set.end() ? 0 : int(at - set.begin()) + 1);
    // A cell that is missing from the set must be blank, since tileSet drops nothing else.
    EXPECT_EQ(at == set.end(), blank(t));
  }
  EXPECT_EQ(numbers, range(0, 28));
}

TEST(ArtAssets, TheBackgroundKeepsThePlayFieldClear) {
  // The background is drawn over the boss (from y 10), the units (rows 9 to 12) and the shots.
  const ArtSource& ui = find(ArtKind::Tilemap, "ui_bg");
  const auto& px = ui.frames[0].pixels;
  // Rows 10 to 111 must hold index 0 in every column.
  for (int y = 10; y < 112; ++y) {
    for (int x = 0; x < ui.width; ++x) ASSERT_EQ(px[size_t(y) * ui.width + x], 0) << x << ", " << y;
  }
}

TEST(ArtAssets, TheRussianFontHasOneGlyphForEachOfItsCharacters) {
  const ArtSource& font = find(ArtKind::Font, "russian");
  EXPECT_EQ(font.characters(), russianCharacters());
  std::vector<Tile> all = cells(font);
  ASSERT_EQ(all.size(), 162u);
  EXPECT_EQ(tileSet(font, false).size(), 162u);  // none blank
}

TEST(ArtAssets, TheRussianFontDrawsSharedCharactersInTheBuiltInFontsShapes) {
  // Tile k of the first 95 is the built-in font's glyph k + 1 (glyph 0 is the space).
  using Kernal = vyx::data::CommodorKernalFontData;
  const ArtSource& font = find(ArtKind::Font, "russian");
  std::vector<Tile> all = cells(font);
  for (int k = 0; k < 95; ++k) {
    int glyph = k + 1;
    // The built-in font's glyphs sit H_TILES to a row of its picture, so glyph 17 with 16 to a row
    // is at column 1, row 1.
    int left = Kernal::TILE_SIZE * (glyph % Kernal::H_TILES);
    int top = Kernal::TILE_SIZE * (glyph / Kernal::H_TILES);
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x) {
        // Only whether a pixel is set is compared, so the two fonts may draw in different colours.
        bool kernal = (*Kernal::DATA)[size_t(top + y) * Kernal::WIDTH + left + x] != 0;
        ASSERT_EQ(all[size_t(k)][size_t(y * 8 + x)] != 0, kernal) << "tile " << k << " at " << x << ", " << y;
      }
    }
  }
}

TEST(ArtAssets, TheRomBuiltFromTheSourcesHasItsSize) {
  // The magic, then one record a chunk: type, name length, name, payload size, payload.
  auto record = [](const std::string& name, size_t payload) { return 1 + 1 + name.size() + 4 + payload; };
  size_t size = 4;
  for (const auto& e : table()) {
    const ArtSource& art = find(e.kind, e.name);
    switch (art.kind) {
      case ArtKind::Tileset:
        size += record(art.name, 6 + tileSet(art, true).size() * 64);
        break;
      case ArtKind::Tilemap:
        size += record(art.name, 6 + tileSet(art, true).size() * 64);
        // A tile map adds two records under one name: its tile set, then the map itself, which
        // grows by 5 bytes a cell, so 20 × 18 cells add 1800 to the payload.
        size += record(art.name, 1 + art.name.size() + 8 + cells(art).size() * 5);
        break;
      case ArtKind::Sprite:
        size += record(art.name, 6 + art.frames.size() * (4 + size_t(art.width) * art.height));
        break;
      case ArtKind::Font:
        // Font tiles are not de-duplicated and go under the "font:" name. The second record, under
        // the bare name, is as long as the character data.
        size += record("font:" + art.name, 6 + tileSet(art, false).size() * 64);
        size += record(art.name, art.chars.size());
        break;
    }
  }
  EXPECT_EQ(size, 30191u);
}

}  // namespace
}  // namespace tools
