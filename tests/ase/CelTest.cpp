/*
 * Tests pixel access on cels of 8, 16, 24 and 32-bit documents: blank creation, getting and
 * setting pixels, bounds, replacing and filling the data, links, short or missing buffers, raw
 * cels and cloning. Fixture creates a document of the given depth with one cel on layer 0 of its
 * first frame. inflated decompresses that cel's compressed data, so the tests can check that each
 * write also refreshed the compressed copy to match the raw pixels.
 */
#include <gtest/gtest.h>

#include "ase/Ase.h"
#include "ase/AseTestSupport.h"
#include "ase/Cel.h"
#include "ase/types/Zlib.h"
#include "support/Errors.h"
#include "vyx/Error.h"

using namespace ase;
using testing_support::hex;
using testing_support::hexOf;

using testing_support::errorOf;

namespace {

// A cel of a new document of the given depth.
struct Fixture {
  // By default the cel is 3 by 2 in an 8 by 8 document.
  explicit Fixture(int32_t depth, int32_t width = 3, int32_t height = 2)
      : document(Ase::create(8, 8, depth)),
        frame(document->get_firstFrame()),
        cel(frame->createCel(0, width, height)) {}
  vyx::ByteVector inflated() const {
    // Inflates to the raw buffer's current length, so the compressed data is always compared
    // against the raw data as it stands.
    return *types::Zlib::inflate(*cel->chunk->compressedData.copy(), cel->chunk->rawData->size());
  }
  std::shared_ptr<Ase> document;
  std::shared_ptr<Frame> frame;
  std::shared_ptr<Cel> cel;
};

}  // namespace

TEST(Cel, NewCelsAreBlankAndCompressed) {
  // Each length is 3 by 2 pixels times the bytes per pixel: 1, 2, 4 and 3 for depths 8, 16, 32 and
  // 24, giving 6, 12, 24 and 18.
  for (auto [depth, length] : {std::pair{8, 6}, {16, 12}, {32, 24}, {24, 18}}) {
    Fixture f(depth);
    EXPECT_EQ(f.cel->get_pixelDataLength(), length);
    EXPECT_EQ(*f.cel->get_pixelData(), vyx::ByteVector(static_cast<size_t>(length), 0));
    EXPECT_EQ(f.inflated(), *f.cel->get_pixelData());
  }
  // A depth outside those four gives 0 bytes per pixel.
  EXPECT_EQ(Cel::bytesPerPixel(4), 0);
}

TEST(Cel, IndexedPixels) {
  Fixture f(8);
  // An indexed pixel keeps only its low byte, so 0x1FE stores FE. Pixel (2,1) sits at byte 1*3 + 2
  // = 5.
  f.cel->setPixel(0, 0, 0x1FE);
  f.cel->setPixel(2, 1, 7);
  EXPECT_EQ(hexOf(*f.cel->get_pixelData()), "FE 00 00 00 00 07");
  EXPECT_EQ(f.cel->getPixel(0, 0), 0xFE);
  EXPECT_EQ(f.cel->getPixel(2, 1), 7);
  EXPECT_EQ(f.inflated(), *f.cel->get_pixelData());
  // A coordinate one step past any edge reads as a false value, and a write there is dropped,
  // leaving the data as it was.
  for (auto [x, y] : {std::pair{3, 0}, {-1, 0}, {0, 2}, {0, -1}}) {
    EXPECT_FALSE(f.cel->getPixel(x, y));
    f.cel->setPixel(x, y, 9);
  }
  EXPECT_EQ(hexOf(*f.cel->get_pixelData()), "FE 00 00 00 00 07");
}

TEST(Cel, WidePixelsAreStoredLowByteFirst) {
  Fixture rgba(32);
  rgba.cel->setPixel(1, 0, 0x11223344);
  // Pixel (1,0) of a 32-bit cel starts at byte (0*3 + 1)*4 = 4.
  EXPECT_EQ(hexOf(vyx::ByteVector(rgba.cel->get_pixelData()->begin() + 4, rgba.cel->get_pixelData()->begin() + 8)),
            "44 33 22 11");
  EXPECT_EQ(rgba.cel->getPixel(1, 0), 0x11223344);
  rgba.cel->setPixel(0, 1, static_cast<int32_t>(0xFF000080));
  EXPECT_EQ(rgba.cel->getPixel(0, 1), static_cast<int32_t>(0xFF000080));
  Fixture grey(16);
  // A 16-bit pixel keeps its low 16 bits. Pixel (2,0) starts at byte 2*2 = 4, which holds the low
  // byte CD.
  grey.cel->setPixel(2, 0, 0x1ABCD);
  EXPECT_EQ(grey.cel->getPixel(2, 0), 0xABCD);
  EXPECT_EQ((*grey.cel->get_pixelData())[4], 0xCD);
  EXPECT_EQ(grey.inflated(), *grey.cel->get_pixelData());
  // Other depths neither read nor write, but still recompress.
  Fixture odd(24);
  // The compressed data is replaced by a single byte. After setPixel it inflates to 18 zeros,
  // which shows that a depth-24 write still recompresses even though no pixel changed.
  odd.cel->chunk->compressedData = vyx::makeBytes(hex("00"));
  odd.cel->setPixel(0, 0, 0x010203);
  EXPECT_EQ(odd.cel->getPixel(0, 0), 0);
  EXPECT_EQ(odd.inflated(), vyx::ByteVector(18, 0));
}

TEST(Cel, SetPixelDataChecksTheSize) {
  Fixture f(16);
  // 11 bytes are offered where a 3 by 2 cel of 16 bits needs 12. The refusal leaves the cel's
  // width and data untouched.
  EXPECT_EQ(errorOf([&] { f.cel->setPixelData(vyx::makeBytes(11)); }), "Invalid data size");
  EXPECT_EQ(f.cel->get_width(), 3);
  EXPECT_EQ(f.cel->get_pixelData()->size(), 12u);
  // One size given alone is ignored: the data is checked against the cel's own size.
  EXPECT_EQ(errorOf([&] { f.cel->setPixelData(vyx::makeBytes(8), 4); }), "Invalid data size");
  f.cel->setPixelData(vyx::makeBytes(12, 1), 4);
  EXPECT_EQ(f.cel->get_width(), 3);
  auto data = vyx::makeBytes(16, 2);
  // With both sizes given, the cel becomes 4 by 2 and takes the 4*2*2 = 16 given bytes, and the
  // compressed copy is rebuilt from them.
  f.cel->setPixelData(data, 4, 2);
  EXPECT_EQ(f.cel->get_pixelData(), data);
  EXPECT_EQ(f.cel->get_width(), 4);
  EXPECT_EQ(f.inflated(), *data);
}

TEST(Cel, Fills) {
  Fixture indexed(8);
  // Only the low byte of 0x105 is used, so every pixel becomes 05.
  indexed.cel->fillIndex(0x105);
  EXPECT_EQ(hexOf(*indexed.cel->get_pixelData()), "05 05 05 05 05 05");
  EXPECT_EQ(indexed.inflated(), *indexed.cel->get_pixelData());
  Fixture rgba(32, 2, 1);
  rgba.cel->fillColor(0x11223344);
  EXPECT_EQ(hexOf(*rgba.cel->get_pixelData()), "44 33 22 11 44 33 22 11");
  EXPECT_EQ(rgba.inflated(), *rgba.cel->get_pixelData());
  // fillColor on an 8-bit document throws before touching anything, so the earlier fill survives.
  EXPECT_EQ(errorOf([&] { indexed.cel->fillColor(1); }), "fillColor needs a 32-bit document");
  EXPECT_EQ(hexOf(*indexed.cel->get_pixelData()), "05 05 05 05 05 05");
}

TEST(Cel, LinkedCels) {
  Fixture f(8);
  // Linking to frame 3 sets cel type 1 and the linked frame, and the chunk body shrinks to 18
  // bytes with no pixel data.
  f.cel->link(3);
  EXPECT_EQ(f.cel->chunk->celType, 1);
  EXPECT_EQ(f.cel->chunk->linkedFrame, 3);
  EXPECT_EQ(f.cel->chunk->getSizeWithoutHeader(), 18);
  EXPECT_EQ(errorOf([&] { f.cel->init(2, 2); }), "Can't initalize pixel data for a linked cel");
  // A cel made with a null chunk and type 1 holds no pixel data and reports width 0, while the
  // layer index 4 it was given is kept.
  auto made = std::make_shared<Cel>(nullptr, 1, f.frame, 4, 5, 5);
  EXPECT_FALSE(made->get_pixelData());
  EXPECT_EQ(made->get_width(), 0);
  EXPECT_EQ(made->get_layerIndex(), 4);
}

TEST(Cel, ShortBuffersAndMissingDataAreRefused) {
  Fixture f(32, 2, 2);
  // The buffer is 6 bytes, where a 2 by 2 cel of 32 bits needs 16.
  f.cel->chunk->rawData = vyx::makeBytes(6, 0);
  // The byte past the end reads as 0; a write past it is refused before it touches anything.
  EXPECT_EQ(f.cel->getPixel(1, 0), 0);
  EXPECT_EQ(errorOf([&] { f.cel->setPixel(1, 1, 1); }), "Pixel outside the cel's data");
  EXPECT_EQ(errorOf([&] { f.cel->fillColor(1); }), "Pixel outside the cel's data");
  // A pixel inside a buffer of the wrong size is written, then the size check fails.
  EXPECT_EQ(errorOf([&] { f.cel->setPixel(0, 0, 0x01020304); }), "Invalid data size");
  EXPECT_EQ((*f.cel->get_pixelData())[0], 4);

  f.cel->chunk->rawData = nullptr;
  EXPECT_EQ(errorOf([&] { f.cel->getPixel(0, 0); }), "The cel has no pixel data");
  EXPECT_EQ(errorOf([&] { f.cel->fillIndex(1); }), "The cel has no pixel data");

  // A cel with an empty frame reference still gets a chunk, but pixel access fails because there
  // is no document to give a depth.
  auto orphan = std::make_shared<Cel>(nullptr, std::nullopt, std::weak_ptr<Frame>(), 0);
  orphan->chunk->width = orphan->chunk->height = 1;
  EXPECT_EQ(errorOf([&] { orphan->getPixel(0, 0); }), "The cel belongs to no document");
  // A negative width is refused.
  EXPECT_EQ(errorOf([&] { f.cel->init(-1, 2); }), "Invalid cel size");
}

TEST(Cel, RawCelsAreNotCompressed) {
  Fixture f(8);
  // Cel type 0 marks raw data. A write then leaves compressedData null instead of rebuilding it.
  f.cel->chunk->celType = 0;
  f.cel->chunk->compressedData = nullptr;
  f.cel->setPixel(0, 0, 3);
  EXPECT_FALSE(f.cel->chunk->compressedData);
  EXPECT_EQ((*f.cel->get_pixelData())[0], 3);
}

TEST(Cel, CloneIsIndependentAndNotAdded) {
  Fixture f(8);
  f.cel->set_xPosition(-3);
  size_t chunks = f.frame->chunks.size();
  // The clone keeps the position and the frame reference but has its own pixels, and it is not
  // added to the frame's chunks.
  auto copy = f.cel->clone();
  copy->setPixel(0, 0, 9);
  EXPECT_EQ(f.cel->getPixel(0, 0), 0);
  EXPECT_EQ(copy->get_xPosition(), -3);
  EXPECT_EQ(copy->frame.lock(), f.frame);
  EXPECT_EQ(f.frame->chunks.size(), chunks);
}
