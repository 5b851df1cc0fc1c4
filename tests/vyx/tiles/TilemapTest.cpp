/*
 * Checks Tilemap, a grid of cells that each name a tile plus flip and rotation flags, drawn into a
 * FrameBuffer's index buffer with wrap-around scrolling. For each screen pixel, render adds the
 * scroll and wraps by the map's pixel size, then finds the cell and the pixel inside its tile.
 * Value 0 is skipped, and other values pass through the optional colour map; the optional index
 * map renumbers tiles first. The onScanline callback runs before each screen row, so it can change
 * the scroll, the maps or the cells mid-frame. Golden rows compare small frames as characters. Two
 * random tests compare every pixel with a rule built on readTilePixel, the same rule rulePixel
 * holds.
 */
#include "vyx/tiles/Tilemap.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "support/Errors.h"
#include "vyx/Error.h"
#include "vyx/tiles/MapFixtures.h"

using testing_support::bytesOf;
using testing_support::frameOf;
using testing_support::Rows;
using testing_support::rowsOf;
using testing_support::tilesetOf;
using vyx::FrameBuffer;
using vyx::makeBytes;
using vyx::tiles::Tilemap;
using vyx::tiles::Tileset;

using testing_support::errorOf;

namespace {

// Tile 1: the digits 1 … 9 row by row. Tile 2: 10 … 18 with two transparent pixels.
std::shared_ptr<Tileset> twoTiles() {
  return tilesetOf(3, {bytesOf({1, 2, 3, 4, 5, 6, 7, 8, 9}), bytesOf({10, 0, 12, 13, 14, 0, 16, 17, 18})});
}

// A 20 x 18 map of 8-pixel tiles; tile t (from 1) holds the value t at every pixel.
std::shared_ptr<Tileset> flatTiles(int count, int tileSize = 8) {
  auto set = std::make_shared<Tileset>(tileSize, 16, 16);
  for (int t = 1; t <= count; ++t)
    set->pushTile(makeBytes(static_cast<size_t>(tileSize * tileSize), static_cast<uint8_t>(t)));
  return set;
}

}  // namespace

TEST(Tilemap, NewMapHasEmptyCellsAndItsBounds) {
  Tilemap map(twoTiles(), 3, 2);
  ASSERT_EQ(map.map.size(), 2u);
  for (const auto& row : map.map) {
    ASSERT_EQ(row.size(), 3u);
    for (const auto& cell : row) {
      EXPECT_EQ(cell.index, 0);
      EXPECT_FALSE(cell.flipX || cell.flipY || cell.rot90cw);
    }
  }
  EXPECT_TRUE(map.inBounds(2, 1));
  // inBounds needs 0 ≤ x < columns and 0 ≤ y < rows, and get returns null wherever inBounds is
  // false.
  for (auto [x, y] : {std::pair{3, 0}, {0, 2}, {-1, 0}, {0, -1}}) {
    EXPECT_FALSE(map.inBounds(x, y)) << x << "," << y;
    EXPECT_EQ(map.get(x, y), nullptr);
  }
  // Pixel size is cells times tile size: 3 × 3 = 9 wide and 2 × 3 = 6 high.
  EXPECT_EQ(map.get_pixelWidth(), 9);
  EXPECT_EQ(map.get_pixelHeight(), 6);
  EXPECT_EQ(map.colorMap, nullptr);
  EXPECT_EQ(map.indexMap, nullptr);
  EXPECT_FALSE(map.onScanline);
  EXPECT_EQ(map.get_scrollX(), 0);
}

TEST(Tilemap, SetOutsideFailsAndChangesNothing) {
  Tilemap map(twoTiles(), 3, 2);
  // set throws for any cell outside the grid, naming the column, the line and the grid size.
  EXPECT_EQ(errorOf([&] { map.set(3, 1, 5); }), "Out of tile map bounds (col: 3, line: 1, size: 3 x 2)");
  EXPECT_EQ(errorOf([&] { map.set(-1, 0, 5); }), "Out of tile map bounds (col: -1, line: 0, size: 3 x 2)");
  for (const auto& row : map.map) {
    for (const auto& cell : row) EXPECT_EQ(cell.index, 0);
  }
}

TEST(Tilemap, SetFillAndClear) {
  Tilemap map(twoTiles(), 3, 2);
  map.set(0, 0, 4, true, true, true);
  Tilemap::Cell* cell = map.get(0, 0);
  EXPECT_TRUE(cell->flipX && cell->flipY && cell->rot90cw);
  // Omitted flags default to false, so this set clears the three flags the previous call set.
  map.set(0, 0, 4);
  EXPECT_EQ(cell->index, 4);  // get hands out the cell itself
  EXPECT_FALSE(cell->flipX || cell->flipY || cell->rot90cw);

  map.set(1, 1, 2, true, false, true);
  // fill changes only tile numbers and keeps the flags, while clear resets both the number and the
  // flags.
  map.fill(7);
  for (const auto& row : map.map) {
    for (const auto& c : row) EXPECT_EQ(c.index, 7);
  }
  EXPECT_TRUE(map.get(1, 1)->flipX && map.get(1, 1)->rot90cw);
  map.clear();
  EXPECT_EQ(map.get(1, 1)->index, 0);
  EXPECT_FALSE(map.get(1, 1)->flipX || map.get(1, 1)->rot90cw);
}

TEST(Tilemap, ScrollSettersWrapAtBothEnds) {
  Tilemap map(flatTiles(1), 20, 18);
  // Pixel height is 18 × 8 = 144, so −2 wraps to 142, and the setter returns the stored value.
  EXPECT_EQ(map.set_scrollY(-2), 142);
  EXPECT_EQ(map.get_scrollY(), 142);
  struct Case {
    int32_t given, stored;
  };
  // With width 160, 479 − 320 = 159, and INT32_MIN % 160 is −128 in C++, which wraps to 32. Each
  // stored value lies in 0 … 159.
  for (Case c : {Case{165, 5}, {160, 0}, {-160, 0}, {-1, 159}, {479, 159}, {INT32_MIN, 32}}) {
    EXPECT_EQ(map.set_scrollX(c.given), c.stored) << c.given;
    EXPECT_EQ(map.get_scrollX(), c.stored);
  }
}

TEST(Tilemap, EachOrientationDrawsItsGolden) {
  struct Case {
    bool flipX, flipY, rot90cw;
    Rows golden;
  };
  // Flips are applied first and the clockwise turn after: flipY alone gives 789/456/123, and
  // turning that gives 147/258/369.
  const Case cases[] = {
      {false, false, false, {"123", "456", "789"}}, {false, false, true, {"741", "852", "963"}},
      {false, true, false, {"789", "456", "123"}},  {false, true, true, {"147", "258", "369"}},
      {true, false, false, {"321", "654", "987"}},  {true, false, true, {"963", "852", "741"}},
      {true, true, false, {"987", "654", "321"}},   {true, true, true, {"369", "258", "147"}},
  };
  for (const auto& c : cases) {
    Tilemap map(twoTiles(), 1, 1);
    map.set(0, 0, 1, c.flipX, c.flipY, c.rot90cw);
    FrameBuffer fb = frameOf(3, 3, 0);
    map.render(fb);
    EXPECT_EQ(rowsOf(fb), c.golden) << c.flipX << c.flipY << c.rot90cw;
    for (int py = 0; py < 3; ++py) {
      // With no colour map, readTilePixel gives the same value as the rendered pixel.
      for (int px = 0; px < 3; ++px) EXPECT_EQ(map.readTilePixel(0, 0, px, py), c.golden[py][px] - '0');
    }
  }
}

TEST(Tilemap, ScrolledByNegativeAndOverflowingOffsetsRepeatsTheMap) {
  // 3 x 2 cells of 3 pixels (9 x 6) on an 11 x 7 screen; 'z' is the untouched background.
  Tilemap map(twoTiles(), 3, 2);
  map.set(0, 0, 1);
  map.set(1, 0, 1, false, false, true);
  map.set(2, 0, 1, false, true, false);
  map.set(0, 1, 2, true, false, false);
  map.set(2, 1, 2, true, true, true);
  // A 9-pixel width turns −2 into 7, and a 6-pixel height turns 8 into 2. Screen (0, 0) then reads
  // map pixel (7, 2) in cell (2, 0). That cell is tile 1 flipped vertically, so its row 2 reads 1
  // 2 3 and its pixel 1 is 2.
  EXPECT_EQ(map.set_scrollX(-2), 7);
  EXPECT_EQ(map.set_scrollY(8), 2);
  map.visible = false;  // the scene tests visibility, not the map
  FrameBuffer fb = frameOf(11, 7, 35);
  map.render(fb);
  EXPECT_EQ(rowsOf(fb), (Rows{
                            "23789963123",
                            "ziczazzzczi",
                            "ehzedzzzzeh",
                            "dgihgzzzadg",
                            "89123741789",
                            "56456852456",
                            "23789963123",
                        }));
}

TEST(Tilemap, FullScreenScrollShowsTheRightMapPixels) {
  // Tile 1 holds its pixel column + 1, tile 2 its pixel column + 11; map column 0 is tile 1.
  auto set = std::make_shared<Tileset>(8, 16, 16);
  for (int base : {1, 11}) {
    auto t = makeBytes(64);
    for (int i = 0; i < 64; ++i) (*t)[static_cast<size_t>(i)] = static_cast<uint8_t>(base + i % 8);
    set->pushTile(t);
  }
  Tilemap map(set, 20, 18);
  map.fill(2);
  for (int r = 0; r < 18; ++r) map.set(0, r, 1);
  map.set_scrollX(4);
  FrameBuffer fb = frameOf(160, 144, 0);
  map.render(fb);
  const auto& px = *fb.indexBuffer;
  EXPECT_EQ(px[0], 5);    // pixel column 4 of map column 0
  EXPECT_EQ(px[4], 11);   // map column 1 starts
  EXPECT_EQ(px[159], 4);  // 163 - 160: pixel column 3 of map column 0 again
  EXPECT_EQ(px[143 * 160 + 159], 4);
  // Every pixel of row 0 must match map x = (x + 4) mod 160, read from tile 1 in map column 0 and
  // from tile 2 elsewhere.
  for (int x = 0; x < 160; ++x) {
    int wx = (x + 4) % 160;
    EXPECT_EQ(px[static_cast<size_t>(x)], wx < 8 ? 1 + wx % 8 : 11 + wx % 8) << x;
  }
}

TEST(Tilemap, SmallerMapRepeatsAcrossTheScreen) {
  Tilemap map(flatTiles(90), 10, 9);
  for (int r = 0; r < 9; ++r) {
    for (int c = 0; c < 10; ++c) map.set(c, r, r * 10 + c + 1);
  }
  FrameBuffer fb = frameOf(160, 144, 0);
  map.render(fb);
  for (int y = 0; y < 144; ++y) {
    for (int x = 0; x < 160; ++x) {
      // An 80 × 72 pixel map covers the 160 × 144 screen twice across and twice down, so pixel (x,
      // y) shows cell (x / 8 mod 10, y / 8 mod 9).
      ASSERT_EQ((*fb.indexBuffer)[static_cast<size_t>(y * 160 + x)], (y / 8 % 9) * 10 + x / 8 % 10 + 1)
          << x << "," << y;
    }
  }
}

TEST(Tilemap, ColourMapShorterThanTheValuesWritesIndexZero) {
  // Pixel values 0, 1 / 2, 3 through the colour map [10, 257]: 0 stays transparent, 1 -> 10,
  // 2 -> 257's low byte, 3 is past the end and writes 0.
  auto colours = std::make_shared<std::vector<int32_t>>(std::vector<int32_t>{10, 257});
  Tilemap map(tilesetOf(2, {bytesOf({0, 1, 2, 3})}), 1, 1, colours);
  map.set(0, 0, 1);
  FrameBuffer fb = frameOf(2, 2, 35);
  map.render(fb);
  EXPECT_EQ(rowsOf(fb), (Rows{"za", "10"}));

  // The list is shared: a change shows at the next render.
  (*colours)[0] = 0;
  colours->push_back(20);
  fb.fill(35);
  map.render(fb);
  // Value 1 now writes index 0 rather than leaving the pixel, since only the tile value 0 counts
  // as transparent. Value 3 finds the new entry 20 ('k').
  EXPECT_EQ(rowsOf(fb), (Rows{"z0", "1k"}));

  map.colorMap = nullptr;
  map.render(fb);
  // Without a colour map, the raw tile values 1, 2 and 3 are written.
  EXPECT_EQ(rowsOf(fb), (Rows{"z1", "23"}));
}

TEST(Tilemap, EmptyAndUnknownTileNumbersLeaveThePixel) {
  Tilemap map(twoTiles(), 4, 1);
  map.set(0, 0, 0);
  map.set(1, 0, -1);
  map.set(2, 0, 3);
  map.set(3, 0, 2);
  FrameBuffer fb = frameOf(12, 1, 35);
  map.render(fb);
  // Numbers 0, −1 and 3 (past the two tiles) draw nothing. Tile 2's first row 10, 0, 12 draws 'a',
  // leaves 'z' and draws 'c'.
  EXPECT_EQ(rowsOf(fb), (Rows{"zzzzzzzzzazc"}));
}

TEST(Tilemap, IndexMapRenumbersTiles) {
  auto set = flatTiles(3, 1);
  Tilemap map(set, 4, 1);
  for (int c = 0; c < 4; ++c) map.set(c, 0, c + 1);
  map.indexMap = std::make_shared<std::vector<int32_t>>(std::vector<int32_t>{3, 1});
  FrameBuffer fb = frameOf(4, 1, 35);
  map.render(fb);
  // 1 -> 3, 2 -> 1, 3 has no entry, 4 is beyond the set before the map applies.
  EXPECT_EQ(rowsOf(fb), (Rows{"31zz"}));
  // Cell 2 holds number 3, which has no entry in the two-entry index map, so readTilePixel gives
  // 0.
  EXPECT_EQ(map.readTilePixel(2, 0, 0, 0), 0);
  (*map.indexMap)[1] = 9;  // names no tile
  fb.fill(35);
  map.render(fb);
  // Number 2 now maps to 9, which is past the three tiles, so only cell 0 draws.
  EXPECT_EQ(rowsOf(fb), (Rows{"3zzz"}));
}

TEST(Tilemap, ScanlineRunsBeforeEachRowAndCanShear) {
  Tilemap map(flatTiles(90, 1), 10, 9);
  for (int r = 0; r < 9; ++r) {
    for (int c = 0; c < 10; ++c) map.set(c, r, r * 10 + c + 1);
  }
  std::vector<int32_t> seen;
  map.onScanline = [&](int32_t y) {
    seen.push_back(y);
    // The callback for row y runs before that row is drawn, so setting the scroll to y shifts row
    // y by y columns.
    map.set_scrollX(y);
  };
  // With a pixel height of 9, −1 wraps to 8, so screen row y reads map row (y + 8) mod 9.
  map.set_scrollY(-1);
  FrameBuffer fb = frameOf(12, 5, 0);
  map.render(fb);
  EXPECT_EQ(seen, (std::vector<int32_t>{0, 1, 2, 3, 4}));
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 12; ++x) {
      int r = (y + 8) % 9, c = (x + y) % 10;
      EXPECT_EQ((*fb.indexBuffer)[static_cast<size_t>(y * 12 + x)], r * 10 + c + 1) << x << "," << y;
    }
  }
}

TEST(Tilemap, ScanlineRunsOnRowsThatDrawNothing) {
  Tilemap bare(nullptr, 2, 2);
  std::vector<int32_t> seen;
  bare.onScanline = [&](int32_t y) { seen.push_back(y); };
  FrameBuffer fb = frameOf(3, 3, 0);
  // With no tile set nothing is drawn, yet the callback still runs once per screen row.
  bare.render(fb);
  EXPECT_EQ(seen, (std::vector<int32_t>{0, 1, 2}));
}

TEST(Tilemap, ScanlineMayReplaceItself) {
  Tilemap map(flatTiles(1), 1, 1);
  int calls = 0;
  map.onScanline = [&](int32_t) {
    ++calls;
    map.onScanline = nullptr;
  };
  FrameBuffer fb = frameOf(2, 3, 0);
  map.render(fb);
  // render reads onScanline again before each row, so clearing it in the first call stops the
  // other two calls.
  EXPECT_EQ(calls, 1);
}

TEST(Tilemap, CloneCopiesCellsAndSharesTileSetAndColours) {
  auto colours = std::make_shared<std::vector<int32_t>>(std::vector<int32_t>{5});
  Tilemap map(twoTiles(), 3, 2, colours);
  map.set(1, 1, 2, true, false, true);
  map.indexMap = std::make_shared<std::vector<int32_t>>(std::vector<int32_t>{2});
  map.set_scrollX(3);
  map.set_scrollY(5);
  map.onScanline = [](int32_t) {};
  map.visible = false;

  // clone copies the grid size, the cells, the tile set and the colour map. The copy starts with
  // no index map, no callback, scroll 0 and visible true. Its cells are separate, so setting one
  // leaves the original at 2.
  auto copy = map.clone();
  EXPECT_EQ(copy->tileset, map.tileset);
  EXPECT_EQ(copy->colorMap, colours);
  EXPECT_EQ(copy->indexMap, nullptr);
  EXPECT_FALSE(copy->onScanline);
  EXPECT_EQ(copy->get_scrollX(), 0);
  EXPECT_EQ(copy->get_scrollY(), 0);
  EXPECT_TRUE(copy->visible);
  EXPECT_EQ(copy->hTiles, 3);
  EXPECT_EQ(copy->vTiles, 2);
  const auto* cell = copy->get(1, 1);
  EXPECT_EQ(cell->index, 2);
  EXPECT_TRUE(cell->flipX && !cell->flipY && cell->rot90cw);
  copy->set(1, 1, 1);
  EXPECT_EQ(map.get(1, 1)->index, 2);
}

TEST(Tilemap, DegenerateMapsFailOrDrawNothingSafely) {
  FrameBuffer fb = frameOf(4, 2, 35);
  // No columns, no rows, tile size 0: the wrap fails.
  EXPECT_EQ(errorOf([&] { Tilemap(twoTiles(), 0, 3).render(fb); }), "Mod by 0 Error.");
  EXPECT_EQ(errorOf([&] { Tilemap(twoTiles(), 3, 0).render(fb); }), "Mod by 0 Error.");
  EXPECT_EQ(errorOf([&] { Tilemap(std::make_shared<Tileset>(0, 1, 1), 2, 2).render(fb); }), "Mod by 0 Error.");
  EXPECT_EQ(errorOf([&] { Tilemap(twoTiles(), 0, 3).set_scrollX(1); }), "Mod by 0 Error.");
  EXPECT_EQ(errorOf([&] { Tilemap(twoTiles(), 3, 0).set_scrollY(1); }), "Mod by 0 Error.");

  // An empty frame buffer never fails.
  FrameBuffer none = frameOf(0, 0, 0);
  // A 0 × 0 frame passes even with a 0 × 0 map, although that map throws against a non-empty frame
  // above.
  Tilemap(twoTiles(), 0, 0).render(none);

  // Negative counts build no cells (and allocate nothing) but keep the given numbers.
  Tilemap negative(twoTiles(), -5, -7);
  EXPECT_TRUE(negative.map.empty());
  EXPECT_EQ(negative.hTiles, -5);
  EXPECT_FALSE(negative.inBounds(0, 0));
  EXPECT_EQ(errorOf([&] { negative.set(0, 0, 1); }), "Out of tile map bounds (col: 0, line: 0, size: -5 x -7)");
  EXPECT_EQ(Tilemap(twoTiles(), 3, -1).map.size(), 0u);
  // A map with no cells fails to render in the same way as the zero-sized maps.
  EXPECT_EQ(errorOf([&] { negative.render(fb); }), "Mod by 0 Error.");

  // A map without a tile set (a ROM map whose set is missing) draws nothing.
  Tilemap bare(nullptr, 2, 2);
  bare.fill(1);
  // Without a tile set the pixel width is 0, yet render does not throw as the zero-sized maps do;
  // it leaves every pixel as it was.
  EXPECT_EQ(bare.get_pixelWidth(), 0);
  bare.render(fb);
  EXPECT_EQ(bare.readTilePixel(0, 0, 0, 0), 0);
  EXPECT_EQ(rowsOf(fb), (Rows{"zzzz", "zzzz"}));
}

TEST(Tilemap, ShortTileBuffersAndShortFrameBuffersStayInBounds) {
  // A tile of size 2 in a set of size 3: positions past its 4 bytes read 0 (transparent).
  auto set = std::make_shared<Tileset>(3, 16, 16);
  set->tiles.push_back(std::make_shared<vyx::tiles::Tile>(2, makeBytes(4, 5)));
  Tilemap map(set, 1, 1);
  map.set(0, 0, 1, false, false, true);
  FrameBuffer fb = frameOf(3, 3, 35);
  map.render(fb);
  EXPECT_EQ(rowsOf(fb), (Rows{"z55", "zz5", "zz5"}));

  // An index buffer shorter than the frame: nothing is written past its end.
  map.set(0, 0, 1);
  fb.indexBuffer = makeBytes(4, 35);
  map.render(fb);
  // The first four frame pixels all take the tile's value 5, and the rest of the frame has no
  // bytes to write to.
  EXPECT_EQ(*fb.indexBuffer, (vyx::ByteVector{5, 5, 5, 5}));
  fb.indexBuffer = makeBytes(0);
  map.render(fb);
  EXPECT_TRUE(fb.indexBuffer->empty());
}

TEST(Tilemap, RenderMatchesThePixelByPixelRule) {
  // Random 8-pixel and 5-pixel tiles (about a quarter transparent, some all 0, some all
  // opaque), every flag combination, colour and index maps, scrolls that do not line up, and
  // screens wider and narrower than the map: each frame pixel must be the one that the
  // per-pixel rule gives through readTilePixel.
  std::mt19937 random(1234);
  for (int32_t ts : {8, 5}) {
    auto set = std::make_shared<Tileset>(ts, 16, 16);
    for (int t = 0; t < 12; ++t) {
      auto bytes = makeBytes(static_cast<size_t>(ts * ts));
      for (auto& b : *bytes) b = t == 0 ? 0 : t == 1 ? 1 + random() % 20 : random() % 4 == 0 ? 0 : random() % 20;
      set->pushTile(bytes);
    }
    // A short tile: its missing positions read 0.
    set->tiles.push_back(std::make_shared<vyx::tiles::Tile>(2, makeBytes(4, 7)));
    for (int round = 0; round < 12; ++round) {
      const int32_t h = 1 + static_cast<int32_t>(random() % 5), v = 1 + static_cast<int32_t>(random() % 4);
      Tilemap map(set, h, v);
      for (int32_t r = 0; r < v; ++r) {
        for (int32_t c = 0; c < h; ++c) {
          auto f = random();
          map.set(c, r, static_cast<int32_t>(random() % 15), f & 1, f & 2, f & 4);
        }
      }
      // 300 & 0xFF = 44, and pixel values past 4 find no entry and write 0.
      if (round % 3 == 1) map.colorMap = std::make_shared<std::vector<int32_t>>(std::vector<int32_t>{3, 0, 9, 300});
      // The entries include 13 (the short tile) and 99, which is past every tile.
      if (round % 4 == 3) map.indexMap = std::make_shared<std::vector<int32_t>>(std::vector<int32_t>{2, 13, 0, 5, 99});
      map.set_scrollX(static_cast<int32_t>(random() % 1000) - 500);
      map.set_scrollY(static_cast<int32_t>(random() % 1000) - 500);

      const int32_t width = 1 + static_cast<int32_t>(random() % 50), height = 1 + static_cast<int32_t>(random() % 30);
      FrameBuffer fb = frameOf(width, height, 35);
      map.render(fb);
      for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
          // The setters wrap the scroll into 0 … pixel size − 1, so these sums stay non-negative
          // and % gives a map pixel.
          const int32_t mx = (x + map.get_scrollX()) % map.get_pixelWidth();
          const int32_t my = (y + map.get_scrollY()) % map.get_pixelHeight();
          const int32_t c = mx / ts, r = my / ts;
          int32_t want = 35;
          const int32_t n = map.get(c, r)->index;
          // The range check tests the cell's own number against the set, before any index map.
          // readTilePixel then applies the index map, the flags and the short-tile reads.
          const int32_t value = n >= 1 && n <= set->get_numTiles() ? map.readTilePixel(c, r, mx % ts, my % ts) : 0;
          if (value != 0) {
            want = !map.colorMap                                            ? value
                   : value - 1 < static_cast<int32_t>(map.colorMap->size()) ? (*map.colorMap)[value - 1] & 0xFF
                                                                            : 0;
          }
          ASSERT_EQ((*fb.indexBuffer)[static_cast<size_t>(y * width + x)], want)
              << "ts " << ts << " round " << round << " at " << x << "," << y;
        }
      }
    }
  }
}

namespace {

// The palette index the per-pixel rule gives for screen pixel (x, y), or -1 where the pixel is
// left as it was.
int32_t rulePixel(const Tilemap& map, int32_t x, int32_t y) {
  const int32_t ts = map.tileset->tileSize;
  const int32_t mx = (x + map.get_scrollX()) % map.get_pixelWidth();
  const int32_t my = (y + map.get_scrollY()) % map.get_pixelHeight();
  const int32_t c = mx / ts, r = my / ts;
  const int32_t n = map.get(c, r)->index;
  const int32_t value = n >= 1 && n <= map.tileset->get_numTiles() ? map.readTilePixel(c, r, mx % ts, my % ts) : 0;
  if (value == 0) return -1;
  if (!map.colorMap) return value;
  // A value past the colour map's end writes 0 rather than leaving the pixel as it was.
  return value - 1 < static_cast<int32_t>(map.colorMap->size()) ? (*map.colorMap)[static_cast<size_t>(value - 1)] & 0xFF
                                                                : 0;
}

}  // namespace

TEST(Tilemap, RenderFollowsTheRuleWhileScanlinesChangeTheMap) {
  // A full screen over random tiles with every flag combination, values small and large (past 31
  // and past the colour map), and a callback that changes the scroll, the colour map, the index
  // map and the cells between rows: each row must show what the rule gives for the map as the
  // callback left it.
  std::mt19937 random(77);
  auto set = std::make_shared<Tileset>(8, 16, 16);
  for (int t = 0; t < 20; ++t) {
    auto bytes = makeBytes(64);
    // Tiles 3, 7, 11, 15 and 19 carry values up to 59, past the 40-entry wide colour map; the
    // other tiles stay below 16.
    for (auto& b : *bytes) b = static_cast<uint8_t>(random() % 3 == 0 ? 0 : t % 4 == 3 ? random() % 60 : random() % 16);
    set->pushTile(bytes);
  }
  Tilemap map(set, 20, 18);
  for (int32_t r = 0; r < 18; ++r) {
    for (int32_t c = 0; c < 20; ++c) {
      auto f = random();
      // Numbers 0–21 include 0 and 21, and 21 is past the 20 tiles.
      map.set(c, r, static_cast<int32_t>(random() % 22), f & 1, f & 2, f & 4);
    }
  }
  std::vector<int32_t> colours;
  for (int32_t i = 0; i < 40; ++i) colours.push_back(200 + i);
  const auto wide = std::make_shared<std::vector<int32_t>>(colours);
  const auto narrow = std::make_shared<std::vector<int32_t>>(std::vector<int32_t>{3, 4, 5});
  const auto renumber = std::make_shared<std::vector<int32_t>>(std::vector<int32_t>{4, 3, 2, 1, 0, 25});
  map.set_scrollX(13);
  map.set_scrollY(150);

  FrameBuffer fb = frameOf(160, 144, 35);
  std::vector<int32_t> want(160 * 144, 35);
  map.onScanline = [&](int32_t y) {
    if (y % 5 == 0) map.set_scrollX(map.get_scrollX() + static_cast<int32_t>(random() % 30) - 15);
    // Every 7 rows the colour map changes: wide on multiples of 14, none on other multiples of 21,
    // and narrow otherwise, so row 0 gets wide.
    if (y % 7 == 0) map.colorMap = y % 14 == 0 ? wide : y % 21 == 0 ? nullptr : narrow;
    if (y % 11 == 0) map.indexMap = map.indexMap ? nullptr : renumber;
    if (y % 13 == 0)
      map.set(static_cast<int32_t>(random() % 20), static_cast<int32_t>(random() % 18), 1 + y % 20, y & 1, y & 2,
              y & 4);
    if (y == 90) map.set_scrollY(3);
    // The expected row is computed inside the callback after its changes. It matches only if
    // render draws row y with the state the callback just left.
    for (int32_t x = 0; x < 160; ++x) {
      const int32_t v = rulePixel(map, x, y);
      if (v >= 0) want[static_cast<size_t>(y * 160 + x)] = v;
    }
  };
  map.render(fb);
  for (int32_t y = 0; y < 144; ++y) {
    for (int32_t x = 0; x < 160; ++x) {
      ASSERT_EQ((*fb.indexBuffer)[static_cast<size_t>(y * 160 + x)], want[static_cast<size_t>(y * 160 + x)])
          << "at " << x << "," << y;
    }
  }
}

TEST(Tilemap, AnEmptyIndexMapDrawsNothing) {
  auto tiles = std::make_shared<Tileset>(8, 1, 1);
  tiles->pushTile(makeBytes(64, 5));
  Tilemap map(tiles, 1, 1);
  map.set(0, 0, 1);
  map.indexMap = std::make_shared<std::vector<int32_t>>();
  FrameBuffer fb(std::make_shared<vyx::Palette>(std::vector<int32_t>{1, 2, 3, 4, 5, 6}), 8, 8, vyx::PixelFormat::ARGB);
  fb.fill(1);
  map.render(fb);
  // With an empty index map no number has an entry, so every pixel keeps the fill value 1.
  EXPECT_TRUE(std::all_of(fb.indexBuffer->begin(), fb.indexBuffer->end(), [](uint8_t v) { return v == 1; }));
  EXPECT_EQ(map.readTilePixel(0, 0, 0, 0), 0);
}
