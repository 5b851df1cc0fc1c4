/*
 * Tests that frames read from and write to their byte form: the sixteen-byte header, the chunk
 * list, links between chunks, the per-layer cel map and errors. frameBytes wraps chunk bytes in a
 * frame header. Tests parse that with Frame::fromBytes and compare toBytes output against hex
 * strings, and kind downcasts a parsed chunk to check its type. The tests pin down how chunks are
 * linked: user data and cel extras attach to the chunk before them, unknown chunks are dropped
 * with a trace, and the last cel for a layer wins.
 */
#include <gtest/gtest.h>

#include "ase/Ase.h"
#include "ase/AseTestSupport.h"
#include "ase/Cel.h"
#include "ase/Frame.h"
#include "ase/chunks/CelChunk.h"
#include "ase/chunks/CelExtraChunk.h"
#include "ase/chunks/LayerChunk.h"
#include "ase/chunks/MaskChunk.h"
#include "ase/chunks/UserDataChunk.h"
#include "vyx/Error.h"

using namespace ase;
using testing_support::chunkBytes;
using testing_support::concat;
using testing_support::hex;
using testing_support::hexOf;
using testing_support::le32;

namespace {

// chunkBytes adds six bytes to each payload, so these chunks take 25, 24, 42, 10 and 8 bytes; the
// get_size test sums these sizes.
const vyx::ByteVector LAYER = chunkBytes(0x2004, hex("03 00 00 00 00 00 00 00 00 00 00 00 FF 00 00 00 01 00 4C"));
const vyx::ByteVector CEL = chunkBytes(0x2005, hex("00 00 00 00 00 00 FF 01 00 00 00 00 00 00 00 00 00 00"));
const vyx::ByteVector CEL_EXTRA = chunkBytes(0x2006, vyx::ByteVector(36, 0));
const vyx::ByteVector USER_DATA = chunkBytes(0x2020, hex("00 00 00 00"));
const vyx::ByteVector UNKNOWN = chunkBytes(0x2023, hex("01 02"));

// A negative numChunks means the list's length, and oldNumChunks defaults to that count. Only the
// low 16 bits of the old count are written. The size field is the body plus the 16 header bytes,
// and the duration is fixed at 100. For example, frameBytes({LAYER}) gives a size of 41.
vyx::ByteVector frameBytes(std::initializer_list<vyx::ByteVector> chunks, int32_t numChunks = -1,
                           int32_t oldNumChunks = -1) {
  auto body = concat(chunks);
  int32_t count = numChunks >= 0 ? numChunks : static_cast<int32_t>(chunks.size());
  int32_t old = oldNumChunks >= 0 ? oldNumChunks : count;
  return concat({le32(static_cast<int32_t>(body.size() + 16)),
                 hex("FA F1"),
                 {uint8_t(old), uint8_t(old >> 8)},
                 hex("64 00 00 00"),
                 le32(count),
                 body});
}

// Returns null when the chunk is not a T, so ASSERT_TRUE on it checks the parsed kind.
template <typename T>
std::shared_ptr<T> kind(const std::shared_ptr<chunks::Chunk>& chunk) {
  return std::dynamic_pointer_cast<T>(chunk);
}

}  // namespace

TEST(FrameHeader, WritesReadsAndPrints) {
  EXPECT_EQ(hexOf(*FrameHeader().toBytes()), "00 00 00 00 FA F1 00 00 64 00 00 00 00 00 00 00");
  // The FF FF after the duration is read but written back as zeros, as the next toBytes shows.
  auto header = FrameHeader::fromBytes(hex("20 00 00 00 FA F1 03 00 28 00 FF FF 02 00 00 00"));
  EXPECT_EQ(header->size, 32);
  EXPECT_EQ(header->oldNumChunks, 3);
  EXPECT_EQ(header->duration, 40);
  EXPECT_EQ(header->numChunks, 2);
  EXPECT_EQ(hexOf(*header->toBytes()), "20 00 00 00 FA F1 03 00 28 00 00 00 02 00 00 00");
  EXPECT_EQ(header->toString(),
            "FrameHeader:\n  size: 32\n  magic: F1FA\n  oldNumChunks: 3\n  duration: 40\n  numChunks: 2");
  try {
    // Swapped magic bytes are rejected; the error names the value read as little-endian.
    FrameHeader::fromBytes(hex("20 00 00 00 F1 FA 03 00 28 00 FF FF 02 00 00 00"));
    FAIL();
  } catch (const vyx::Error& e) {
    EXPECT_STREQ(e.what(), "Invalid frame header magic number (should be 0xF1FA)");
  }
}

TEST(Frame, NewFrameWritesSixteenBytes) {
  Frame frame;
  EXPECT_EQ(hexOf(*frame.toBytes()), "10 00 00 00 FA F1 00 00 64 00 00 00 00 00 00 00");
  EXPECT_EQ(frame.set_duration(40), 40);
  EXPECT_EQ(frame.header->duration, 40);
}

TEST(Frame, ChunkCountIsTheThirtyTwoBitField) {
  // The 32-bit count says zero chunks while the 16-bit old count says 3; the 32-bit field wins,
  // and writing the frame makes the old count agree.
  auto frame = Frame::fromBytes(frameBytes({}, 0, 3));
  EXPECT_TRUE(frame->chunks.empty());
  EXPECT_EQ(hexOf(*frame->toBytes()), "10 00 00 00 FA F1 00 00 64 00 00 00 00 00 00 00");
}

TEST(Frame, LinksUserDataAndCelExtrasToTheChunkBefore) {
  auto frame = Frame::fromBytes(frameBytes({LAYER, USER_DATA, CEL, CEL_EXTRA, USER_DATA}));
  ASSERT_EQ(frame->chunks.size(), 5u);
  auto& c = frame->chunks;
  // Linked chunks also stay in the chunk list: user data hangs off the layer, the extra off the
  // cel, and the trailing user data off the extra, not the cel.
  EXPECT_EQ(c[0]->userData, c[1]);
  EXPECT_EQ(kind<chunks::CelChunk>(c[2])->extra, c[3]);
  EXPECT_EQ(c[3]->userData, c[4]);
  EXPECT_FALSE(c[2]->userData);
  ASSERT_EQ(frame->cels.size(), 1u);
  EXPECT_EQ(frame->cel(0)->chunk, c[2]);
  EXPECT_EQ(frame->chunkTypes.at(0x2020).size(), 2u);
  // 16 header bytes plus 25 for the layer, 10 for the user data, 24 for the cel, 42 for the extra
  // and 10 for the user data, 127 in all.
  EXPECT_EQ(frame->get_size(), 16 + 25 + 10 + 24 + 42 + 10);
}

TEST(Frame, UserDataChainsAndLeadingLinksGoNowhere) {
  auto chained = Frame::fromBytes(frameBytes({LAYER, USER_DATA, USER_DATA}));
  EXPECT_EQ(chained->chunks[0]->userData, chained->chunks[1]);
  EXPECT_EQ(chained->chunks[1]->userData, chained->chunks[2]);
  // A cel extra with no chunk before it is still kept, and user data after it links to it.
  auto leading = Frame::fromBytes(frameBytes({CEL_EXTRA, USER_DATA}));
  EXPECT_EQ(leading->chunks.size(), 2u);
  EXPECT_EQ(leading->chunks[0]->userData, leading->chunks[1]);
  // A cel extra after a layer does not become the layer's user data.
  auto extraAfterLayer = Frame::fromBytes(frameBytes({LAYER, CEL_EXTRA}));
  EXPECT_FALSE(extraAfterLayer->chunks[0]->userData);
}

TEST(Frame, UnknownChunksAreSkippedAndCountsShrink) {
  testing_support::TraceCapture capture;
  // The unknown chunk is skipped, the extra still links to the cel across it, and the written
  // frame counts two chunks.
  auto bytes = frameBytes({CEL, UNKNOWN, CEL_EXTRA});
  auto frame = Frame::fromBytes(bytes);
  ASSERT_EQ(frame->chunks.size(), 2u);
  EXPECT_EQ(kind<chunks::CelChunk>(frame->chunks[0])->extra, frame->chunks[1]);
  auto written = frame->toBytes();
  EXPECT_EQ(hexOf(*written), hexOf(frameBytes({CEL, CEL_EXTRA})));
  EXPECT_EQ(testing_support::TraceCapture::texts(), std::vector<std::string>{"Unknown chunk type: 0x2023"});
}

TEST(Frame, TheLastCelOfALayerWins) {
  // Both chunks stay in the list, but the layer's cel is the second.
  auto frame = Frame::fromBytes(frameBytes({CEL, CEL}));
  EXPECT_EQ(frame->chunks.size(), 2u);
  EXPECT_EQ(frame->cel(0)->chunk, frame->chunks[1]);
}

TEST(Frame, ReadErrors) {
  struct Row {
    const char* name;
    vyx::ByteVector bytes;
    const char* error;
  };
  auto truncated = frameBytes({LAYER});
  truncated.resize(truncated.size() - 1);
  // Each row names its case; the 3-byte chunk size is below the six-byte chunk header, and F0 FF
  // FF FF is negative.
  std::vector<Row> rows = {
      {"header cut short", hex("10 00 00 00 FA F1 00"), "End of input"},
      {"more chunks counted than held", frameBytes({LAYER}, 2), "End of input"},
      {"chunk cut short", truncated, "End of input"},
      {"chunk size below 6", frameBytes({hex("03 00 00 00 04 20")}), "End of input"},
      {"negative chunk size", frameBytes({hex("F0 FF FF FF 04 20")}), "Out of bounds"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    try {
      Frame::fromBytes(row.bytes);
      ADD_FAILURE() << "no error";
    } catch (const vyx::Error& e) {
      EXPECT_STREQ(e.what(), row.error);
    }
  }
}

TEST(Frame, AMaskChunkCannotBeWritten) {
  // A mask chunk parses but cannot be sized, so writing fails before any byte reaches out.
  auto frame = Frame::fromBytes(frameBytes({LAYER, chunkBytes(0x2016, vyx::ByteVector(16, 0))}));
  ASSERT_TRUE(kind<chunks::MaskChunk>(frame->chunks[1]));
  ase::types::BytesOutput out;
  try {
    frame->toBytes(&out);
    FAIL();
  } catch (const vyx::Error& e) {
    EXPECT_STREQ(e.what(), "ase.chunks.MaskChunk.getSizeWithoutHeader() is not implemented");
  }
  EXPECT_EQ(out.length(), 0u);
}

TEST(Frame, WriteOverflows) {
  Frame frame;
  // Both values exceed 65535, the largest the header's 16-bit duration and old chunk count fields
  // hold.
  frame.set_duration(65536);
  EXPECT_THROW(frame.toBytes(), vyx::Error);
  Frame many;
  for (int i = 0; i < 65536; ++i) many.addChunk(std::make_shared<chunks::UserDataChunk>(true));
  EXPECT_THROW(many.toBytes(), vyx::Error);
}

TEST(Frame, AddAndRemoveChunksByIdentity) {
  Frame frame;
  auto a = std::make_shared<chunks::LayerChunk>(true);
  auto b = std::make_shared<chunks::LayerChunk>(true);
  frame.addChunk(a);
  frame.addChunk(b);
  // Adding the same chunk twice keeps both entries. Removal compares pointers, so an equal-looking
  // new chunk removes nothing, and removing a drops only its first entry, leaving {b, a} in both
  // chunks and chunkTypes.
  frame.addChunk(a);
  frame.removeChunk(std::make_shared<chunks::LayerChunk>(true));
  EXPECT_EQ(frame.chunks.size(), 3u);
  frame.removeChunk(a);
  EXPECT_EQ(frame.chunks, (std::vector<std::shared_ptr<chunks::Chunk>>{b, a}));
  EXPECT_EQ(frame.chunkTypes.at(0x2004), (std::vector<std::shared_ptr<chunks::Chunk>>{b, a}));
  // A LayerChunk built without the true argument is refused.
  EXPECT_THROW(frame.addChunk(std::make_shared<chunks::LayerChunk>()), vyx::Error);
}

TEST(Frame, CelOperations) {
  auto document = Ase::create(4, 4, 8);
  auto frame = document->get_firstFrame();
  size_t before = frame->chunks.size();
  // The fourth argument sets x and y defaults to 0; 2 × 2 pixels at 8 bits per pixel give 4 bytes.
  auto first = frame->createCel(0, 2, 2, 1);
  EXPECT_EQ(first->get_xPosition(), 1);
  EXPECT_EQ(first->get_yPosition(), 0);
  EXPECT_EQ(first->chunk->celType, 2);
  EXPECT_EQ(first->get_pixelData()->size(), 4u);
  auto second = frame->createCel(0, 1, 1, std::nullopt, 3);
  EXPECT_EQ(second->get_yPosition(), 3);
  EXPECT_EQ(frame->chunks.size(), before + 2);
  EXPECT_EQ(frame->cel(0), second);

  auto replacement = second->clone();
  replacement->set_layerIndex(5);
  // Setting a cel forces its layer index to the slot's, 5 becoming 0, and drops the replaced cel's
  // chunk from the frame.
  frame->cel(0, replacement);
  EXPECT_EQ(replacement->get_layerIndex(), 0);
  EXPECT_EQ(frame->cel(0), replacement);
  EXPECT_EQ(std::count(frame->chunks.begin(), frame->chunks.end(), second->chunk), 0);
  // The same cel again moves its chunk to the end.
  frame->createCel(1, 1, 1);
  frame->cel(0, replacement);
  EXPECT_EQ(frame->chunks.back(), replacement->chunk);
  EXPECT_EQ(std::count(frame->chunks.begin(), frame->chunks.end(), replacement->chunk), 1);

  // Links layer 2 to frame 0: cel type 1 and no pixel data.
  auto linked = frame->linkCel(2, 0);
  EXPECT_EQ(linked->chunk->celType, 1);
  EXPECT_EQ(linked->chunk->linkedFrame, 0);
  EXPECT_FALSE(linked->get_pixelData());
  EXPECT_EQ(frame->cel(2), linked);
  EXPECT_FALSE(frame->cel(9));
  frame->clearCel(2);
  EXPECT_EQ(frame->cel(2), linked);
}

TEST(Frame, CreateCelNeedsADocument) {
  // A frame outside any document cannot create cels, and the failed call leaves no chunk behind.
  auto frame = std::make_shared<Frame>();
  try {
    frame->createCel(0, 1, 1);
    FAIL();
  } catch (const vyx::Error& e) {
    EXPECT_STREQ(e.what(), "The cel belongs to no document");
  }
  EXPECT_TRUE(frame->chunks.empty());
}

TEST(Frame, SettingNoCelKeepsTheHeldOne) {
  auto document = ase::Ase::create(4, 4, 8);
  document->addLayer();
  auto held = document->get_firstFrame()->createCel(0, 2, 2);
  // Passing nullptr keeps the held cel and returns it.
  EXPECT_EQ(document->get_firstFrame()->cel(0, nullptr), held);
  EXPECT_EQ(document->get_firstFrame()->cel(0), held);
  // A document of color depth -8 refuses to create a cel.
  auto odd = ase::Ase::create(2, 2, -8);
  odd->addLayer();
  EXPECT_THROW(odd->get_firstFrame()->createCel(0, 2, 2), vyx::Error);
}
