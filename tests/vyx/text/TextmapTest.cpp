/*
 * Checks how Textmap turns a Font's characters into tile numbers, writes them with textAt and
 * textCentered, and what render then draws. Glyph t is filled with the value t, so rowOf reads
 * tile numbers straight from the cells and each rendered pixel names its glyph. Rows outside the
 * map and columns past its right edge are skipped silently. A negative column throws, and errorOf
 * turns that into the message.
 */
#include "vyx/text/Textmap.h"

#include <gtest/gtest.h>

#include <functional>

#include "support/Errors.h"
#include "vyx/Error.h"
#include "vyx/text/Font.h"
#include "vyx/tiles/MapFixtures.h"

using testing_support::frameOf;
using testing_support::Rows;
using testing_support::rowsOf;
using vyx::FrameBuffer;
using vyx::makeBytes;
using vyx::text::Font;
using vyx::text::Textmap;
using vyx::tiles::Tileset;

using testing_support::errorOf;

namespace {

// count glyphs of the given size; glyph t (from 1) holds the value t at every pixel.
std::shared_ptr<Tileset> glyphs(int count, int size = 2) {
  auto set = std::make_shared<Tileset>(size, 16, 16);
  for (int t = 1; t <= count; ++t) set->pushTile(makeBytes(static_cast<size_t>(size * size), static_cast<uint8_t>(t)));
  return set;
}

const std::u16string LETTERS = u"ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// Tile numbers of row y, one per column.
std::vector<int32_t> rowOf(const Textmap& map, int32_t y) {
  std::vector<int32_t> out;
  for (const auto& cell : map.map[static_cast<size_t>(y)]) out.push_back(cell.index);
  return out;
}

// The tile numbers of text in LETTERS (A is 1), padded with pad to the map's width.
std::vector<int32_t> numbers(int32_t from, std::u16string_view text, int32_t width = 20, int32_t pad = 0) {
  std::vector<int32_t> out(static_cast<size_t>(width), pad);
  // from plus the text length must stay within width; numbers(18, u"AB") is all 0 except 1 and 2
  // at columns 18 and 19.
  for (size_t i = 0; i < text.size(); ++i) out[static_cast<size_t>(from) + i] = text[i] - u'A' + 1;
  return out;
}

}  // namespace

TEST(Font, StoresItsValuesAndChecksNothing) {
  auto set = glyphs(1);
  Font font("score_font", set, u"Sx0123456789");
  EXPECT_EQ(font.name, "score_font");
  EXPECT_EQ(font.tileset, set);
  EXPECT_EQ(font.characters, u"Sx0123456789");
  EXPECT_EQ(font.firstTileIndex, 0);
  // A null tileset and a repeated character are both accepted, and the fourth argument sets
  // firstTileIndex.
  EXPECT_EQ(Font("f", nullptr, u"AA", 7).firstTileIndex, 7);
}

TEST(Textmap, CharacterMapCountsFromTheFirstTileIndex) {
  struct Case {
    std::u16string characters;
    int32_t first;
    int32_t a, b;
  };
  // Character i maps to first + i + 1, and a repeat keeps its last position, so in "ABA" A is 3
  // and B is 2. C is not in the font, so its cell stays 0.
  for (const auto& c : {Case{u"AB", 0, 1, 2}, Case{u"AB", 4, 5, 6}, Case{u"ABA", 0, 3, 2}}) {
    Textmap map(glyphs(3), 4, 1, c.characters, c.first);
    map.textAt(0, 0, u"ABC");
    EXPECT_EQ(rowOf(map, 0), (std::vector<int32_t>{c.a, c.b, 0, 0})) << c.first;
    EXPECT_EQ(map._charMap.at(u'A'), c.a);
  }
}

TEST(Textmap, RepeatedCharacterDrawsWithItsLastOccurrence) {
  Textmap map(glyphs(3), 2, 1, u"ABA");
  map.textAt(0, 0, u"AB");
  FrameBuffer fb = frameOf(4, 2, 0);
  map.render(fb);
  // Because of the repeat, A draws glyph 3 and B draws glyph 2, each 2 pixels wide and 2 high.
  EXPECT_EQ(rowsOf(fb), (Rows{"3322", "3322"}));
}

TEST(Textmap, WritesAndCentresWithinTheRowGolden) {
  // 5 x 3 cells of 2-pixel glyphs A, B, C (values 1, 2, 3) through the colour map [10, 11, 12].
  auto colours = std::make_shared<std::vector<int32_t>>(std::vector<int32_t>{10, 11, 12});
  Textmap map(glyphs(3), 5, 3, u"ABC", 0, colours);
  map.fill(3);
  map.textAt(3, 0, u"ABAB");  // longer than the row: the rest is dropped
  map.textAt(0, 3, u"AAAA");  // rows outside the map change nothing
  map.textAt(0, -1, u"AAAA");
  EXPECT_EQ(errorOf([&] { map.textAt(-1, 1, u"A"); }), "Out of tile map bounds (col: -1, line: 1, size: 5 x 3)");
  // The start column is (5 − 2) / 2 = 1. The default arguments clear column 0 and the cells after
  // the text.
  map.textCentered(2, u"AB");
  map.textAt(1, 1, u"BxA", false);  // x is not in the font: an empty cell
  EXPECT_EQ(errorOf([&] { map.textCentered(3, u"A"); }), "Out of tile map bounds (col: 0, line: 3, size: 5 x 3)");
  map.textCentered(3, u"A", false);
  // (5 − 6) / 2 truncates to 0, so nothing lies left of the text and the outside row passes
  // without an error.
  map.textCentered(-1, u"ABCDEF");

  // Background 35 prints as 'z' and shows where cells hold 0; colours 10, 11 and 12 print as 'a',
  // 'b' and 'c'.
  FrameBuffer fb = frameOf(10, 6, 35);
  map.render(fb);
  EXPECT_EQ(rowsOf(fb), (Rows{
                            "ccccccaabb",
                            "ccccccaabb",
                            "ccbbzzaacc",
                            "ccbbzzaacc",
                            "zzaabbzzzz",
                            "zzaabbzzzz",
                        }));
}

TEST(Textmap, TextAtFillsOrKeepsTheRestOfTheRow) {
  Textmap map(glyphs(26), 20, 18, LETTERS);
  map.fill(9);
  map.textAt(0, 0, u"ABCDEFG");
  EXPECT_EQ(rowOf(map, 0), numbers(0, u"ABCDEFG"));
  map.fill(9);
  map.textAt(0, 0, u"ABCDEFG", false);
  EXPECT_EQ(rowOf(map, 0), numbers(0, u"ABCDEFG", 20, 9));

  map.fill(9);
  map.textAt(18, 0, u"ABCD");
  // Only two letters fit from column 18. Columns 0 … 17 keep 9 because textAt starts at its given
  // column.
  EXPECT_EQ(rowOf(map, 0), numbers(18, u"AB", 20, 9));

  map.textAt(0, 1, u"");
  // Empty text with the default fill still clears row 1 from column 0.
  EXPECT_EQ(rowOf(map, 1), numbers(0, u""));
  map.textAt(0, 2, u"", false);
  EXPECT_EQ(rowOf(map, 2), numbers(0, u"", 20, 9));
  map.textAt(-1, 2, u"", false);  // writes nothing, so nothing fails
}

TEST(Textmap, TextAtOutsideTheMap) {
  Textmap map(glyphs(26), 20, 18, LETTERS);
  map.fill(9);
  // Column 20 is just past the right edge. None of these calls throws or changes a cell.
  for (auto [x, y] : {std::pair{20, 0}, {0, 18}, {0, -1}, {25, -4}}) map.textAt(x, y, u"ABC");
  for (int y = 0; y < 18; ++y) EXPECT_EQ(rowOf(map, y), numbers(0, u"", 20, 9));
  EXPECT_EQ(errorOf([&] { map.textAt(-1, 0, u"A"); }), "Out of tile map bounds (col: -1, line: 0, size: 20 x 18)");
  EXPECT_EQ(errorOf([&] { map.textAt(INT32_MIN, 0, u"A"); }),
            "Out of tile map bounds (col: -2147483648, line: 0, size: 20 x 18)");
  EXPECT_EQ(rowOf(map, 0), numbers(0, u"", 20, 9));
}

TEST(Textmap, WrittenCellsLoseTheirFlags) {
  Textmap map(glyphs(26), 20, 18, LETTERS);
  map.set(0, 0, 5, true, true, true);
  map.set(1, 0, 5, true, false, false);
  map.textAt(0, 0, u"A");
  for (int c : {0, 1}) {
    const auto* cell = map.get(c, 0);
    EXPECT_FALSE(cell->flipX || cell->flipY || cell->rot90cw) << c;
  }
}

TEST(Textmap, TextCenteredPlacement) {
  Textmap map(glyphs(26), 20, 18, LETTERS);
  map.fill(9);
  map.textCentered(0, u"ABC");
  EXPECT_EQ(rowOf(map, 0), numbers(8, u"ABC"));
  map.fill(9);
  map.textCentered(0, u"ABC", false, false);
  EXPECT_EQ(rowOf(map, 0), numbers(8, u"ABC", 20, 9));
  map.textCentered(1, u"ABCDE");
  EXPECT_EQ(rowOf(map, 1), numbers(7, u"ABCDE"));

  const std::u16string twenty = LETTERS.substr(0, 20);
  map.textCentered(2, twenty);
  EXPECT_EQ(rowOf(map, 2), numbers(0, twenty));
  // 21 letters give (20 − 21) / 2 = 0 and lose their last letter; 22 letters give −1 and throw.
  map.textCentered(3, LETTERS.substr(0, 21));
  EXPECT_EQ(rowOf(map, 3), numbers(0, twenty));
  EXPECT_EQ(errorOf([&] { map.textCentered(4, LETTERS.substr(0, 22)); }),
            "Out of tile map bounds (col: -1, line: 4, size: 20 x 18)");
}

TEST(Textmap, CloneIsAPlainTileMap) {
  Textmap map(glyphs(26), 4, 2, LETTERS);
  map.textAt(0, 1, u"AB");
  std::shared_ptr<vyx::tiles::Tilemap> copy = map.clone();
  // The copy is a Tilemap but not a Textmap, and it keeps the cells, such as B as tile 2.
  EXPECT_EQ(dynamic_cast<Textmap*>(copy.get()), nullptr);
  EXPECT_EQ(copy->get(1, 1)->index, 2);
}
