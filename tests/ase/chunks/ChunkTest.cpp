// Chunk headers, the chunk reader's dispatch and the writing convention.
#include <gtest/gtest.h>

#include "ase/AseTestSupport.h"
#include "ase/chunks/CelChunk.h"
#include "ase/chunks/LayerChunk.h"
#include "ase/chunks/OldPaleteChunk.h"
#include "ase/chunks/UserDataChunk.h"
#include "vyx/Error.h"

using namespace ase::chunks;
using testing_support::chunkBytes;
using testing_support::hex;
using testing_support::hexOf;
using testing_support::TraceCapture;

// The header is a 32-bit little-endian size and a 16-bit type, and a new header writes size 0.
// All-FF bytes read back as size -1 but type 0xFFFF, so the size is signed and the type unsigned.
TEST(ChunkHeader, WritesAndReadsSizeAndType) {
  EXPECT_EQ(hexOf(*ChunkHeader(0x2004).toBytes()), "00 00 00 00 04 20");
  auto header = ChunkHeader::fromBytes(hex("00 00 00 00 04 20"));
  EXPECT_EQ(header.size, 0);
  EXPECT_EQ(header.type, 0x2004);
  auto big = ChunkHeader::fromBytes(hex("FF FF FF FF FF FF"));
  EXPECT_EQ(big.size, -1);
  EXPECT_EQ(big.type, 0xFFFF);
}

TEST(ChunkHeader, TypeOutsideSixteenBitsOverflowsAfterTheSize) {
  ChunkHeader header(70000);
  ase::types::BytesOutput out;
  EXPECT_THROW(
      {
        try {
          // The size is written before the type is checked, so the four size bytes stay in out
          // when 70000 overflows the 16-bit type.
          header.toBytes(&out);
        } catch (const vyx::Error& e) {
          EXPECT_STREQ(e.what(), "Overflow");
          throw;
        }
      },
      vyx::Error);
  EXPECT_EQ(out.length(), 4u);
}

TEST(ChunkReader, UnknownTypesAreTracedAndSkipped) {
  TraceCapture capture;
  // Unknown types yield null rather than an error. Each is traced with its type as four hex
  // digits, on a line that begins with the reader's source file.
  EXPECT_FALSE(Chunk::fromBytes(chunkBytes(0x2023, hex("01 02 03"))));
  EXPECT_FALSE(Chunk::fromBytes(chunkBytes(0x0001, {})));
  EXPECT_FALSE(Chunk::fromBytes(chunkBytes(0x00AB, {})));
  EXPECT_EQ(TraceCapture::texts(), (std::vector<std::string>{"Unknown chunk type: 0x2023", "Unknown chunk type: 0x0001",
                                                             "Unknown chunk type: 0x00AB"}));
  EXPECT_EQ(TraceCapture::lines()[0].rfind("Chunk.cpp:", 0), 0u);
}

TEST(ChunkReader, OldPaletteKeepsTheTypeItWasReadWith) {
  for (int32_t type : {0x0004, 0x0011}) {
    auto chunk = Chunk::fromBytes(chunkBytes(type, hex("00 00")));
    ASSERT_TRUE(dynamic_cast<OldPaleteChunk*>(chunk.get()));
    EXPECT_EQ(hexOf(*chunk->toBytes()), hexOf(chunkBytes(type, hex("00 00"))));
  }
  // Both old palette types map to OldPaleteChunk and write back the type they were read with; a
  // new one defaults to 0x0004.
  EXPECT_EQ(OldPaleteChunk(true).header->type, 0x0004);
}

TEST(ChunkReader, ShortOrBrokenFramingFails) {
  struct Row {
    const char* name;
    vyx::ByteVector bytes;
    const char* error;
  };
  // Size 4 is below the 6 header bytes and gives Out of bounds, while size 6 hands the user data
  // kind an empty body. In the old palette colours row, a count byte of 0 stands for 256 colours:
  // 768 bytes, against three present.
  std::vector<Row> rows = {
      {"shorter than a header", hex("08 00 00"), "End of input"},
      {"shorter than its size", hex("10 00 00 00 20 20 00 00"), "End of input"},
      {"size below 6", hex("04 00 00 00 20 20"), "Out of bounds"},
      {"empty body handed to the kind", hex("06 00 00 00 20 20"), "End of input"},
      {"body shorter than its fields", chunkBytes(0x2004, hex("03 00 00 00")), "End of input"},
      // Counts larger than the bytes that follow fail before anything is made for them.
      {"tags", chunkBytes(0x2018, hex("FF FF 00 00 00 00 00 00 00 00 01 02 03")), "End of input"},
      {"slice keys", chunkBytes(0x2022, hex("FF FF FF 7F 03 00 00 00 00 00 00 00 00 00 01 02")), "End of input"},
      {"palette range", chunkBytes(0x2019, hex("00 00 00 00 00 00 00 80 FF FF FF 7F 00 00 00 00 00 00 00 00")),
       "End of input"},
      {"old palette packets", chunkBytes(0x0004, hex("FF FF 00 00")), "End of input"},
      {"old palette colours", chunkBytes(0x0004, hex("01 00 00 00 01 02 03")), "End of input"},
      {"negative ICC length", chunkBytes(0x2007, hex("02 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 FF FF FF FF")),
       "Out of bounds"},
      {"ICC length past the body",
       chunkBytes(0x2007, hex("02 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 05 00 00 00 01")), "End of input"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    try {
      Chunk::fromBytes(row.bytes);
      ADD_FAILURE() << "no error";
    } catch (const vyx::Error& e) {
      EXPECT_STREQ(e.what(), row.error);
    }
  }
}

TEST(ChunkReader, BodyEndsAtTheHeaderSize) {
  // The bytes behind the chunk's own size belong to the next chunk and are not read.
  auto bytes = chunkBytes(0x2020, hex("00 00 00 00"));
  auto more = hex("AA BB CC");
  bytes.insert(bytes.end(), more.begin(), more.end());
  auto chunk = Chunk::fromBytes(bytes);
  EXPECT_TRUE(chunk->trailingBytes.empty());
  // The size 10 is the 6 header bytes plus the 4 flag bytes; AA BB CC do not count.
  EXPECT_EQ(chunk->get_size(), 10);
}

TEST(WritingConvention, AppendsToTheCallersOutputAndLeavesItOpen) {
  ase::types::BytesOutput out;
  out.writeByte(0x77);
  LayerChunk layer(true);
  layer.name = "A";
  // The result is the whole output: the earlier 0x77 plus the 25-byte layer (6 + 18 fixed bytes +
  // 1 name byte). out stays writable afterwards.
  auto result = layer.toBytes(&out);
  EXPECT_EQ(result->size(), 1u + 25u);
  out.writeByte(0x88);
  EXPECT_EQ((*out.getBytes())[0], 0x77);
  EXPECT_EQ(out.getBytes()->back(), 0x88);
  EXPECT_EQ(out.length(), 27u);
  // Without an output, the result is the chunk's bytes alone.
  EXPECT_EQ(layer.toBytes()->size(), 25u);
}

TEST(WritingConvention, SizeIsRecomputedOnEveryWrite) {
  auto chunk =
      Chunk::fromBytes(chunkBytes(0x2004, hex("03 00 00 00 00 00 00 00 00 00 00 00 FF 00 00 00 01 00 41 09 00 00 00")));
  auto& layer = dynamic_cast<LayerChunk&>(*chunk);
  layer.name = "Longer";
  // The new name makes the body 18 + 6 + 4 trailing bytes. The header size of 34 (0x22) is worked
  // out again by the write rather than kept from the read.
  auto bytes = chunk->toBytes();
  EXPECT_EQ(bytes->size(), 6u + 18u + 6u + 4u);
  EXPECT_EQ(chunk->header->size, 34);
  EXPECT_EQ(hexOf(vyx::ByteVector(bytes->begin(), bytes->begin() + 4)), "22 00 00 00");
  // The fields behind the name (a newer format's tile set index) stay behind it.
  EXPECT_EQ(hexOf(vyx::ByteVector(bytes->end() - 4, bytes->end())), "09 00 00 00");
}

TEST(WritingConvention, AChunkWithoutHeaderIsRefused) {
  // Made without the true argument, this chunk has no header. get_size still counts 6 + 4 = 10,
  // but writing throws before anything reaches out.
  UserDataChunk chunk;
  EXPECT_EQ(chunk.get_size(), 10);
  ase::types::BytesOutput out;
  EXPECT_THROW(chunk.toBytes(&out), vyx::Error);
  EXPECT_EQ(out.length(), 0u);
}

TEST(ChunkLinks, UserDataIsNotPartOfTheChunkItDescribes) {
  LayerChunk layer(true);
  // User data attached to a layer is a chunk of its own, so the layer's size and bytes stay those
  // of the default layer, 33.
  layer.userData = std::make_shared<UserDataChunk>(true);
  layer.userData->hasText = true;
  layer.userData->text = "note";
  EXPECT_EQ(layer.get_size(), 33);
  EXPECT_EQ(layer.toBytes()->size(), 33u);
}
