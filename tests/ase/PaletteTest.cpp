/*
 * Checks Palette, a view over a PaletteChunk that is filled from a colour list such as DB32, left
 * empty, or wrapped around a chunk read from bytes; getRGBA and getARGB look entries up by palette
 * index.
 */
#include <gtest/gtest.h>

#include "ase/AseTestSupport.h"
#include "ase/Palette.h"
#include "ase/chunks/Chunk.h"
#include "vyx/Error.h"

using ase::Palette;
using testing_support::chunkBytes;
using testing_support::hex;
using testing_support::hexOf;

TEST(Palette, DB32) {
  ASSERT_EQ(Palette::DB32.size(), 32u);
  Palette palette(nullptr, Palette::DB32);
  EXPECT_EQ(palette.chunk->paletteSize, 32);
  EXPECT_EQ(palette.get_firstIndex(), 0);
  EXPECT_EQ(palette.get_lastIndex(), 31);
  EXPECT_EQ(palette.getRGBA(0), 255);
  // Colours are packed RGBA with alpha in the low byte. Entry 0 is 0x000000FF, which is 255, and
  // getARGB moves that byte to the top to give 0xFF000000, which as int32_t is -16777216.
  EXPECT_EQ(palette.getARGB(0), -16777216);
  EXPECT_EQ(palette.getARGB(1), static_cast<int32_t>(0xFF222034));
  EXPECT_EQ(palette.getRGBA(21), -1);
  EXPECT_EQ(palette.getRGBA(31), static_cast<int32_t>(0x8A6F30FF));
  EXPECT_EQ(palette.getRGBA(16), 0x306082FF);
  for (int32_t i = 0; i < 32; ++i) EXPECT_EQ(palette.getRGBA(i), Palette::DB32[static_cast<size_t>(i)]);
}

TEST(Palette, EmptyPalette) {
  Palette palette;
  EXPECT_EQ(palette.get_firstIndex(), 0);
  EXPECT_EQ(palette.get_lastIndex(), -1);
  EXPECT_FALSE(palette.getEntry(0));
  EXPECT_EQ(hexOf(*palette.chunk->toBytes()),
            hexOf(chunkBytes(0x2019, hex("00 00 00 00 00 00 00 00 FF FF FF FF 00 00 00 00 00 00 00 00"))));
  EXPECT_THROW(palette.getRGBA(0), vyx::Error);
}

TEST(Palette, WrapsAChunkFromAFile) {
  auto body = hex("20 00 00 00 10 00 00 00 11 00 00 00 00 00 00 00 00 00 00 00 00 00 12 34 56 78 00 00 01 02 03 00");
  auto chunk =
      std::dynamic_pointer_cast<ase::chunks::PaletteChunk>(ase::chunks::Chunk::fromBytes(chunkBytes(0x2019, body)));
  // When a chunk is given, the list is not added: the entries stay the two read at indices 16 and
  // 17.
  Palette palette(chunk, std::vector<int32_t>{1, 2, 3});
  EXPECT_EQ(palette.get_firstIndex(), 16);
  EXPECT_FALSE(palette.getEntry(0));
  EXPECT_EQ(palette.getRGBA(16), 0x12345678);
  EXPECT_EQ(palette.getARGB(16), 0x78123456);
  // getRGBA keeps only the low byte of alpha, so 256 shows as 00.
  chunk->entries.at(17).alpha = 256;
  EXPECT_EQ(palette.getRGBA(17), 0x01020300);
  EXPECT_EQ(palette.chunk->entries.size(), 2u);
}
