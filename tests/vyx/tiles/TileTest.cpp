/*
 * Checks Tile, a square of palette indices over a shared byte buffer, and Tileset, which validates
 * tiles and appends them one buffer at a time or cut from a larger image. Tile numbers count from
 * 1, while get takes a zero-based position. Several tests check that a buffer handed to a tile
 * stays shared, while tiles cut from an image get their own bytes. Errors are compared as message
 * text through errorOf.
 */
#include "vyx/tiles/Tile.h"

#include <gtest/gtest.h>

#include <functional>
#include <numeric>

#include "support/Errors.h"
#include "vyx/Error.h"
#include "vyx/tiles/Tileset.h"

using vyx::Bytes;
using vyx::ByteVector;
using vyx::makeBytes;
using vyx::tiles::Tile;
using vyx::tiles::Tileset;

using testing_support::errorOf;

namespace {

// Bytes 0, 1, …, n − 1, so each byte's value equals its offset in the image.
ByteVector counting(size_t n) {
  ByteVector v(n);
  std::iota(v.begin(), v.end(), uint8_t{0});
  return v;
}

}  // namespace

TEST(Tile, NewTileIsZeroedAndFillKeepsLowByte) {
  Tile tile(8);
  ASSERT_EQ(tile.indecies->size(), 64u);
  EXPECT_EQ(*tile.indecies, ByteVector(64, 0));
  tile.fill(3);
  EXPECT_EQ(*tile.indecies, ByteVector(64, 3));
  // 259 is 256 + 3, so only the low byte 3 is stored.
  tile.fill(259);
  EXPECT_EQ(*tile.indecies, ByteVector(64, 3));
}

TEST(Tile, SizeZeroHasAnEmptyBuffer) {
  Tile tile(0);
  EXPECT_TRUE(tile.indecies->empty());
  tile.fill(1);
  tile.setIndex(0, 0, 1);
  EXPECT_TRUE(tile.indecies->empty());
  EXPECT_TRUE(Tile(-3).indecies->empty());
}

TEST(Tile, SharesTheGivenBufferBothWays) {
  Bytes buffer = makeBytes(16);
  Tile tile(4, buffer);
  tile.setIndex(1, 2, 7);
  // setIndex(x, y) writes at offset y * size + x, here 2 * 4 + 1 = 9.
  EXPECT_EQ((*buffer)[2 * 4 + 1], 7);
  (*buffer)[0] = 9;
  EXPECT_EQ((*tile.indecies)[0], 9);
  EXPECT_EQ(tile.indecies, buffer);
}

TEST(Tile, RefusesAShortBuffer) {
  for (size_t length : {0u, 15u}) {
    EXPECT_EQ(errorOf([&] { Tile(4, makeBytes(length)); }),
              "Invalid data sise for the tile (4 x 4 = 16 bytes expected)")
        << length;
  }
}

// A longer buffer is the tile's first 16 bytes and a tail that no operation of the tile touches.
TEST(Tile, TakesALongerBufferAndLeavesItsTail) {
  Bytes buffer = makeBytes(20, 3);
  Tile tile(4, buffer);
  tile.fill(9);
  tile.setIndex(3, 3, 5);
  // x = 4 is outside the 4-wide tile, so the tail byte at offset 16 stays 3.
  tile.setIndex(4, 3, 6);
  ByteVector expected(16, 9);
  expected[15] = 5;
  expected.insert(expected.end(), 4, 3);
  EXPECT_EQ(*buffer, expected);
  EXPECT_EQ(tile.indecies, buffer);
}

TEST(Tile, SetIndexOutsideTheTileChangesNothing) {
  Tile tile(2);
  for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {2, 0}, {0, 2}}) tile.setIndex(x, y, 5);
  EXPECT_EQ(*tile.indecies, ByteVector(4, 0));
  tile.setIndex(1, 1, 300);
  // 300 is stored as its low byte, 300 − 256 = 44.
  EXPECT_EQ(*tile.indecies, (ByteVector{0, 0, 0, 44}));
}

TEST(Tile, YankCopiesASquareOfTheImage) {
  Tile tile(2);
  tile.yank(counting(12), 4, 3, 1, 1);
  // The square at (1, 1) of the 4 x 3 image: row 1 gives offsets 5 and 6, and row 2 gives 9 and
  // 10.
  EXPECT_EQ(*tile.indecies, (ByteVector{5, 6, 9, 10}));
}

TEST(Tile, YankOutsideTheImageFailsKeepingEarlierRows) {
  Tile tile(2);
  tile.fill(99);
  // Row 0 reads bytes 9, 10; row 1 would read past the 12-byte image.
  EXPECT_EQ(errorOf([&] { tile.yank(counting(12), 4, 3, 1, 2); }), "OutsideBounds");
  EXPECT_EQ(*tile.indecies, (ByteVector{9, 10, 99, 99}));
  EXPECT_EQ(errorOf([&] { tile.yank(counting(12), 4, 3, -1, 0); }), "OutsideBounds");
}

TEST(Tileset, NumbersCountFromOnePositionsFromZero) {
  Tileset set(2, 16, 16);
  EXPECT_EQ(set.get_numTiles(), 0);
  EXPECT_TRUE(set.getIndecies().empty());
  EXPECT_EQ(set.get(0), nullptr);
  for (int i = 0; i < 3; ++i) set.pushTile(makeBytes(4, static_cast<uint8_t>(i)));
  // Tile numbers count from 1 while get takes a position from 0, so number 3 is get(2) and get(3)
  // is null.
  EXPECT_EQ(set.getIndecies(), (std::vector<int32_t>{1, 2, 3}));
  EXPECT_EQ(set.get(-1), nullptr);
  EXPECT_EQ(set.get(3), nullptr);
  ASSERT_NE(set.get(2), nullptr);
  EXPECT_EQ((*set.get(2)->indecies)[0], 2);
  EXPECT_EQ(set.hTiles, 16);
  EXPECT_EQ(set.vTiles, 16);
}

TEST(Tileset, PushTileAppendsTheSharedBufferAndReturnsTheSetsTile) {
  Tileset set(8, 16, 6);
  Bytes bytes = makeBytes(64);
  auto tile = set.pushTile(bytes);
  ASSERT_EQ(set.get_numTiles(), 1);
  // The returned tile is the one stored in the set and still uses the caller's buffer, so filling
  // it changes those bytes.
  EXPECT_EQ(tile, set.tiles.back());
  tile->fill(4);
  EXPECT_EQ((*bytes)[63], 4);
  EXPECT_EQ(tile->size, 8);
}

TEST(Tileset, PushTileRefusesWrongSizes) {
  Tileset set(8, 16, 16);
  set.pushTile(makeBytes(64));
  for (size_t length : {63u, 65u, 0u}) {
    // Unlike the Tile constructor, pushTile refuses longer buffers too. A null buffer gets the
    // same message, and no refused push adds a tile.
    EXPECT_EQ(errorOf([&] { set.pushTile(makeBytes(length)); }),
              "Invalid data sise for the tile (8 x 8 = 64 bytes expected)");
  }
  EXPECT_EQ(errorOf([&] { set.pushTile(nullptr); }), "Invalid data sise for the tile (8 x 8 = 64 bytes expected)");
  EXPECT_EQ(set.get_numTiles(), 1);
}

TEST(Tileset, FromBytesChecksTheImageSize) {
  Tileset set(8, 16, 16);
  // 10 x 11 = 110 bytes are expected for the given width and height. On a mismatch nothing is
  // added.
  EXPECT_EQ(errorOf([&] { set.fromBytes(ByteVector(100), 10, 11); }), "Invalid data size: expecting 110, got: 100");
  EXPECT_EQ(set.get_numTiles(), 0);
}

TEST(Tileset, FromBytesCutsWholeTilesRowByRowAfterExistingOnes) {
  Tileset set(8, 16, 16);
  set.pushTile(makeBytes(64, 77));
  // 20 x 12: one tile row of two columns; the right 4 columns and bottom 4 rows are unused.
  ByteVector image(20 * 12);
  for (int y = 0; y < 12; ++y) {
    for (int x = 0; x < 20; ++x)
      image[static_cast<size_t>(y * 20 + x)] = static_cast<uint8_t>(x < 16 && y < 8 ? 1 + x / 8 : 9);
  }
  // 20 / 8 gives two tile columns and 12 / 8 gives one tile row, so two tiles follow the existing
  // one and hTiles stays 16.
  set.fromBytes(image, 20, 12);
  ASSERT_EQ(set.get_numTiles(), 3);
  EXPECT_EQ(*set.get(0)->indecies, ByteVector(64, 77));
  EXPECT_EQ(*set.get(1)->indecies, ByteVector(64, 1));
  EXPECT_EQ(*set.get(2)->indecies, ByteVector(64, 2));
  EXPECT_EQ(set.hTiles, 16);

  // Each tile owns its buffer.
  image.assign(image.size(), 0);
  // Zeroing the image does not reach tile 1, and a second cut appends two more tiles, for five in
  // all.
  EXPECT_EQ(*set.get(1)->indecies, ByteVector(64, 1));
  set.fromBytes(image, 20, 12);
  EXPECT_EQ(set.get_numTiles(), 5);
  EXPECT_EQ(*set.get(4)->indecies, ByteVector(64, 0));
}

TEST(Tileset, GlyphSheetTileNumbersFollowRowsAndColumns) {
  // A 128 x 48 sheet on tile size 8: the glyph at (column c, row r) is position 16 r + c.
  ByteVector sheet(128 * 48);
  for (int y = 0; y < 48; ++y) {
    for (int x = 0; x < 128; ++x) sheet[static_cast<size_t>(y * 128 + x)] = static_cast<uint8_t>(16 * (y / 8) + x / 8);
  }
  Tileset set(8, 16, 6);
  set.fromBytes(sheet, 128, 48);
  // 128 / 8 = 16 columns and 48 / 8 = 6 rows give 96 tiles, numbered across each row before moving
  // down.
  ASSERT_EQ(set.get_numTiles(), 96);
  for (int p = 0; p < 96; ++p) EXPECT_EQ(*set.get(p)->indecies, ByteVector(64, static_cast<uint8_t>(p))) << p;
}
