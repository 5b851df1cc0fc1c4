/*
 * Checks the built-in 8 × 8 font bitmap. It covers the sheet's size, that every byte is 0 or 1,
 * that cutting it into tiles goes row by row, and the shape of the A glyph. It also checks that
 * only the space is blank, that no two glyphs repeat, and which glyphs reach the bottom pixel row.
 * fontCharacters rebuilds the character order the default font uses, so tile k stands for code 32
 * + k apart from six replaced codes.
 */
#include "vyx/data/CommodorKernalFontData.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "vyx/tiles/Tileset.h"

namespace {

using Font = vyx::data::CommodorKernalFontData;

constexpr int GLYPHS = 96;

// The characters of the glyphs in sheet order, as the default font names them.
std::u16string fontCharacters() {
  std::u16string characters;
  for (char16_t code = 32; code < 128; ++code) characters.push_back(code);
  characters[94 - 32] = u'\u2191';
  characters[96 - 32] = u'\u2713';
  characters[123 - 32] = u'\u00A3';
  characters[125 - 32] = u'\u2190';
  characters[126 - 32] = u'\u2592';
  characters[127 - 32] = u'\u2593';
  return characters;
}

// Cuts the 128 × 48 sheet into 96 tiles using the font's own tile size and grid.
std::vector<std::shared_ptr<vyx::tiles::Tile>> cutSheet() {
  vyx::tiles::Tileset tileset(Font::TILE_SIZE, Font::H_TILES, Font::V_TILES);
  tileset.fromBytes(*Font::DATA, Font::WIDTH, Font::HEIGHT);
  return tileset.tiles;
}

// Pixels are stored row-major in tile.size × tile.size indices, and nonzero means ink.
bool rowHasInk(const vyx::tiles::Tile& tile, int y) {
  for (int x = 0; x < tile.size; ++x) {
    if ((*tile.indecies)[static_cast<size_t>(y * tile.size + x)] != 0) return true;
  }
  return false;
}

bool hasInk(const vyx::tiles::Tile& tile) {
  for (int y = 0; y < tile.size; ++y) {
    if (rowHasInk(tile, y)) return true;
  }
  return false;
}

}  // namespace

TEST(CommodorKernalFontData, SheetIsA16By6GridOf8By8GlyphsOfZerosAndOnes) {
  EXPECT_EQ(Font::WIDTH, 128);
  EXPECT_EQ(Font::HEIGHT, 48);
  EXPECT_EQ(Font::TILE_SIZE, 8);
  EXPECT_EQ(Font::H_TILES, 16);
  EXPECT_EQ(Font::V_TILES, 6);
  ASSERT_TRUE(Font::DATA);
  ASSERT_EQ(Font::DATA->size(), 6144u);
  for (size_t i = 0; i < Font::DATA->size(); ++i) {
    ASSERT_LE((*Font::DATA)[i], 1) << "byte " << i;
  }
}

TEST(CommodorKernalFontData, CutRowByRowGlyphKBecomesTileKPlusOneAndTile34IsA) {
  auto tiles = cutSheet();
  ASSERT_EQ(tiles.size(), static_cast<size_t>(GLYPHS));
  for (int k = 0; k < GLYPHS; ++k) {
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x) {
        // Glyph k sits in sheet row k / 16 and column k % 16; glyph 17, for example, starts at
        // byte 8 × 128 + 8 = 1032.
        size_t sheetByte = static_cast<size_t>((8 * (k / 16) + y) * 128 + 8 * (k % 16) + x);
        ASSERT_EQ((*tiles[k]->indecies)[static_cast<size_t>(y * 8 + x)], (*Font::DATA)[sheetByte])
            << "glyph " << k << " pixel " << x << "," << y;
      }
    }
  }

  const char* a[8] = {"...##...", "..####..", ".##..##.", ".##..##.", ".######.", ".##..##.", ".##..##.", "........"};
  // Tile numbers are one-based here, so tile 34 is tiles[33], character 32 + 33 = 'A'.
  const auto& tile34 = *tiles[34 - 1];
  ASSERT_EQ(fontCharacters()[34 - 1], u'A');
  for (int y = 0; y < 8; ++y) {
    std::string row;
    for (int x = 0; x < 8; ++x) row += (*tile34.indecies)[static_cast<size_t>(y * 8 + x)] ? '#' : '.';
    EXPECT_EQ(row, a[y]) << "row " << y;
  }
}

// Tile 0 is the space, the only glyph allowed to be all zeros; the pairwise loop compares 96 × 95
// / 2 = 4560 pairs.
TEST(CommodorKernalFontData, OnlyTheSpaceIsBlankAndNoTwoGlyphsAreAlike) {
  auto tiles = cutSheet();
  ASSERT_EQ(tiles.size(), static_cast<size_t>(GLYPHS));
  EXPECT_FALSE(hasInk(*tiles[0]));
  for (int k = 1; k < GLYPHS; ++k) EXPECT_TRUE(hasInk(*tiles[k])) << "glyph " << k << " is blank";
  for (int i = 0; i < GLYPHS; ++i) {
    for (int j = i + 1; j < GLYPHS; ++j) {
      EXPECT_NE(*tiles[i]->indecies, *tiles[j]->indecies) << "glyphs " << i << " and " << j << " are the same";
    }
  }
}

TEST(CommodorKernalFontData, OnlyDescendersLinesArrowAndShadesReachTheBottomRow) {
  // Exactly these twelve characters may have ink in pixel row 7; the set comparison and the count
  // of 12 together rule out both extras and omissions.
  const std::u16string allowed = u",;gjpqy_|\u2191\u2592\u2593";
  auto tiles = cutSheet();
  auto characters = fontCharacters();
  ASSERT_EQ(tiles.size(), characters.size());
  std::u16string reaching;
  for (size_t k = 0; k < tiles.size(); ++k) {
    if (rowHasInk(*tiles[k], 7)) reaching.push_back(characters[k]);
  }
  EXPECT_EQ(std::set<char16_t>(reaching.begin(), reaching.end()), std::set<char16_t>(allowed.begin(), allowed.end()));
  EXPECT_EQ(reaching.size(), 12u);
}
