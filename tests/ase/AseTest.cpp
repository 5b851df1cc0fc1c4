/*
 * Tests the document model. It covers Ase::create with its first frame, colour profile and
 * optional palette, layer naming, adding frames, toBytes recomputing the header, an indexed round
 * trip with a linked cel, read errors and an empty document. Documents are built in memory,
 * written with toBytes and read back with fromBytes, and round trips are compared through
 * testing_support::describe. Expected failures are compared as message text through errorOf.
 */
#include <gtest/gtest.h>

#include "ase/Ase.h"
#include "ase/AseDescribe.h"
#include "ase/AseTestSupport.h"
#include "ase/Cel.h"
#include "ase/chunks/ColorProfileChunk.h"
#include "ase/chunks/PaletteChunk.h"
#include "support/Errors.h"
#include "vyx/Error.h"

using namespace ase;
using testing_support::hex;
using testing_support::hexOf;

using testing_support::errorOf;

namespace {}  // namespace

TEST(Ase, CreateMakesAFirstFrameWithAColourProfile) {
  // With no depth given, the document is 32-bit and its first frame holds only the colour-profile
  // chunk. The whole file for this one frame is 166 bytes.
  auto document = Ase::create(16, 16);
  EXPECT_EQ(document->get_colorDepth(), 32);
  ASSERT_EQ(document->frames.size(), 1u);
  auto frame = document->get_firstFrame();
  ASSERT_EQ(frame->chunks.size(), 1u);
  EXPECT_TRUE(std::dynamic_pointer_cast<chunks::ColorProfileChunk>(frame->chunks[0]));
  EXPECT_EQ(frame->get_duration(), 100);
  // A 32-bit document created without colours has no palette view and no palette chunk.
  EXPECT_FALSE(document->palette);
  EXPECT_TRUE(document->layers.empty());
  EXPECT_EQ(document->get_fileSize(), 166);
  auto bytes = document->toBytes();
  ASSERT_EQ(bytes->size(), 166u);
  EXPECT_EQ(hexOf(vyx::ByteVector(bytes->begin(), bytes->begin() + 12)), "A6 00 00 00 E0 A5 01 00 10 00 10 00");
}

TEST(Ase, IndexedDocumentsGetAPalette) {
  // Depth 8 with no colours given fills the palette from Palette::DB32: 32 entries, with the last
  // index 31.
  auto db32 = Ase::create(8, 8, 8);
  auto chunks = db32->get_firstFrame()->chunks;
  ASSERT_EQ(chunks.size(), 2u);
  EXPECT_TRUE(std::dynamic_pointer_cast<chunks::ColorProfileChunk>(chunks[0]));
  auto palette = std::dynamic_pointer_cast<chunks::PaletteChunk>(chunks[1]);
  ASSERT_TRUE(palette);
  // The frame's second chunk and the document's palette view hold the same chunk object, so
  // changes through either are seen by both.
  EXPECT_EQ(palette, db32->palette->chunk);
  EXPECT_EQ(palette->entries.size(), 32u);
  EXPECT_EQ(palette->lastColorIndex, 31);
  for (int32_t i = 0; i < 32; ++i) EXPECT_EQ(db32->palette->getRGBA(i), Palette::DB32[static_cast<size_t>(i)]);

  auto given = Ase::create(8, 8, 8, std::vector<int32_t>{0x11223344, 0x55667788});
  EXPECT_EQ(given->palette->get_lastIndex(), 1);
  EXPECT_EQ(given->palette->getRGBA(1), 0x55667788);
  // Passing colours adds a palette chunk even to a 32-bit document.
  auto rgba = Ase::create(8, 8, 32, std::vector<int32_t>{1});
  EXPECT_EQ(rgba->get_firstFrame()->chunks.size(), 2u);
  // A second palette adds a second chunk; the view follows the last.
  rgba->initPalette({2, 3});
  EXPECT_EQ(rgba->get_firstFrame()->chunks.size(), 3u);
  EXPECT_EQ(rgba->palette->get_lastIndex(), 1);
}

TEST(Ase, LayersAreNamedByTheirCount) {
  auto document = Ase::create(8, 8);
  // addLayer returns the document, so calls chain. A layer without a name is called "Layer " plus
  // the layer count including itself.
  document->addLayer().addLayer();
  ASSERT_EQ(document->layers.size(), 2u);
  EXPECT_EQ(document->layers[0]->get_name(), "Layer 1");
  EXPECT_EQ(document->layers[1]->get_name(), "Layer 2");
  EXPECT_TRUE(document->layers[1]->get_visible());
  EXPECT_TRUE(document->layers[1]->get_editable());
  // The named layer is added with visibility false, and its flags read back as 2. The unnamed
  // layer after it still takes its number from the count: "Layer 5".
  document->addLayer().addLayer("Top", false, true).addLayer();
  EXPECT_EQ(document->layers[3]->get_name(), "Top");
  EXPECT_FALSE(document->layers[3]->get_visible());
  EXPECT_EQ(document->layers[3]->chunk->flags, 2);
  EXPECT_EQ(document->layers[4]->get_name(), "Layer 5");
  // The first frame's chunkTypes indexes the layer chunks under 0x2004 in the order they were
  // added, so position 3 is the named layer's chunk.
  EXPECT_EQ(document->get_firstFrame()->chunkTypes.at(0x2004).size(), 5u);
  EXPECT_EQ(document->get_firstFrame()->chunkTypes.at(0x2004)[3], document->layers[3]->chunk);
}

TEST(Ase, AddFrame) {
  auto document = Ase::create(8, 8, 8);
  document->addLayer().addLayer().addLayer();
  auto a = document->get_firstFrame()->createCel(0, 2, 2);
  auto c = document->get_firstFrame()->createCel(2, 1, 1);
  // Copying the first frame takes only its cel chunks and shares the same Cel objects. The
  // colour-profile, palette and layer chunks stay behind, and layer 1, which had no cel, has none
  // in the copy.
  auto copy = document->addFrame(true);
  EXPECT_EQ(copy->chunks, (std::vector<std::shared_ptr<chunks::Chunk>>{a->chunk, c->chunk}));
  EXPECT_EQ(copy->cel(0), a);
  EXPECT_EQ(copy->cel(2), c);
  EXPECT_FALSE(copy->cel(1));

  auto plain = document->addFrame();
  EXPECT_EQ(plain->get_duration(), 100);
  EXPECT_TRUE(plain->chunks.empty());
  EXPECT_TRUE(plain->cels.empty());
  // A frame given duration 40 keeps it. frames[2] being the plain frame shows that frames are
  // appended in call order.
  EXPECT_EQ(document->addFrame(false, 40)->get_duration(), 40);
  EXPECT_EQ(document->frames.size(), 4u);
  EXPECT_EQ(document->frames[2], plain);
  // Each frame keeps a weak reference back to its document.
  EXPECT_EQ(plain->ase.lock(), document);
}

TEST(Ase, ToBytesRecomputesTheHeaderAndWritesIntoTheCallersOutput) {
  auto document = Ase::create(4, 4, 8);
  document->addFrame();
  // Stale values in the frame count and file size are overwritten by toBytes.
  document->header->frames = 9;
  document->header->fileSize = 1;
  types::BytesOutput out;
  out.writeByte(1);
  // The file is appended after the one byte already in the caller's output, so the result is one
  // byte longer than the file size.
  auto bytes = document->toBytes(&out);
  EXPECT_EQ(document->header->frames, 2);
  EXPECT_EQ(document->header->fileSize, document->get_fileSize());
  EXPECT_EQ(static_cast<int32_t>(bytes->size()), 1 + document->get_fileSize());
}

TEST(Ase, AnIndexedDocumentKeepsEveryPixel) {
  auto document = Ase::create(5, 3, 8);
  document->addLayer("Background").addLayer("Top");
  auto frame = document->get_firstFrame();
  // The cel goes on layer 1, is 5 by 3, and sits at x -1, y 2.
  auto cel = frame->createCel(1, 5, 3, -1, 2);
  for (int32_t y = 0; y < 3; ++y) {
    // The largest value written is 4*7 + 2*3 + 1 = 35, which fits the one byte per pixel of an
    // indexed cel.
    for (int32_t x = 0; x < 5; ++x) cel->setPixel(x, y, x * 7 + y * 3 + 1);
  }
  // The copied frame gets duration 50, and linkCel(0, 0) gives it a cel on layer 0 that reads back
  // with cel type 1.
  document->addFrame(true, 50)->linkCel(0, 0);
  auto read = Ase::fromBytes(*document->toBytes());
  ASSERT_EQ(read->layers.size(), 2u);
  EXPECT_EQ(read->layers[1]->get_name(), "Top");
  EXPECT_EQ(read->get_colorDepth(), 8);
  EXPECT_EQ(read->get_width(), 5);
  ASSERT_EQ(read->frames.size(), 2u);
  auto back = read->frames[0]->cel(1);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->get_xPosition(), -1);
  EXPECT_EQ(back->get_yPosition(), 2);
  for (int32_t y = 0; y < 3; ++y) {
    for (int32_t x = 0; x < 5; ++x) EXPECT_EQ(back->getPixel(x, y), x * 7 + y * 3 + 1);
  }
  EXPECT_EQ(*back->get_pixelData(), *cel->get_pixelData());
  EXPECT_EQ(read->frames[1]->get_duration(), 50);
  // The copied cel on layer 1 keeps all 15 bytes: 5 by 3 pixels at one byte each.
  EXPECT_EQ(read->frames[1]->cel(1)->get_pixelData()->size(), 15u);
  EXPECT_EQ(read->frames[1]->cel(0)->chunk->celType, 1);
  // A further write and read must describe the same, so the second round changes nothing.
  EXPECT_EQ(testing_support::describe(*read), testing_support::describe(*Ase::fromBytes(*read->toBytes())));
}

TEST(Ase, ReadErrors) {
  auto good = *Ase::create(4, 4, 8)->toBytes();
  struct Row {
    const char* name;
    vyx::ByteVector bytes;
    const char* error;
  };
  // cut keeps only the first n bytes of a valid file.
  auto cut = [&](size_t n) { return vyx::ByteVector(good.begin(), good.begin() + static_cast<long>(n)); };
  auto moreFrames = good;
  // Setting the frame count at offset 6 to 2 makes the reader look for a second frame past the end
  // of the input.
  moreFrames[6] = 2;
  auto badMagic = good;
  badMagic[4] = 0;
  std::vector<Row> rows = {
      {"header cut short", cut(100), "End of input"},
      {"frame cut short", cut(good.size() - 1), "End of input"},
      {"more frames counted than held", moreFrames, "End of input"},
      {"bad magic", badMagic, "Invalid magic number (should be 0xA5E0)"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(errorOf([&] { Ase::fromBytes(row.bytes); }), row.error);
  }
}

TEST(Ase, EdgesOfTheModel) {
  // A default-constructed document has no header and no frames. Each call below reports whichever
  // of the two it needs first.
  Ase empty;
  EXPECT_FALSE(empty.get_firstFrame());
  EXPECT_EQ(errorOf([&] { empty.get_width(); }), "The document has no header");
  EXPECT_EQ(errorOf([&] { empty.addLayer(); }), "The document has no frames");
  EXPECT_EQ(errorOf([&] { empty.initPalette({1}); }), "The document has no frames");
  // A document without frames reads with no layers.
  auto noFrames = Ase::create(2, 2);
  // The header is still written without frames. Reading it back gives neither frames nor layers.
  noFrames->frames.clear();
  auto read = Ase::fromBytes(*noFrames->toBytes());
  EXPECT_TRUE(read->frames.empty());
  EXPECT_TRUE(read->layers.empty());
  auto document = Ase::create(2, 2);
  // Each setter returns the value it set and writes it into the header.
  EXPECT_EQ(document->set_width(7), 7);
  EXPECT_EQ(document->header->width, 7);
  EXPECT_EQ(document->set_height(9), 9);
  EXPECT_EQ(document->get_height(), 9);
  // Ase::main is only called. An exception from it would fail the test.
  Ase::main();
}
