// What the chunk writers refuse, and what they work out from the lists they hold.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ase/AseTestSupport.h"
#include "ase/chunks/CelChunk.h"
#include "ase/chunks/ColorProfileChunk.h"
#include "ase/chunks/LayerChunk.h"
#include "ase/chunks/OldPaleteChunk.h"
#include "ase/chunks/PaletteChunk.h"
#include "ase/chunks/SliceChunk.h"
#include "ase/chunks/TagsChunk.h"
#include "ase/chunks/UserDataChunk.h"
#include "ase/types/Buffers.h"
#include "ase/types/Zlib.h"
#include "support/Errors.h"
#include "vyx/Error.h"

using namespace ase::chunks;
using testing_support::chunkBytes;
using testing_support::hex;
using testing_support::hexOf;

using testing_support::errorOf;

namespace {

// A default CelChunk refuses to write without compressedData. The width and height rows therefore
// start from a raw cel with an empty image, where only the changed field can fail.
std::shared_ptr<CelChunk> rawCel() {
  auto cel = std::make_shared<CelChunk>(true);
  cel->celType = CelChunk::RAW;
  cel->rawData = vyx::makeBytes(0);
  return cel;
}

TagsChunk::Tag tagWith(const std::function<void(TagsChunk::Tag&)>& change) {
  TagsChunk::Tag tag;
  change(tag);
  return tag;
}

// Makes a chunk with its header (the true argument) and applies one change to it.
template <typename T>
std::shared_ptr<T> with(std::function<void(T&)> change) {
  auto chunk = std::make_shared<T>(true);
  change(*chunk);
  return chunk;
}

}  // namespace

TEST(ChunkWrite, SixteenBitFieldsOutsideTheirRangeOverflow) {
  const std::string longText(70000, 'x');
  struct Row {
    const char* name;
    std::shared_ptr<Chunk> chunk;
  };
  // Each row sets one field just past its range: 65536 for unsigned 16-bit fields and counts, -1
  // below them, 32768 and -32769 for signed x and y, 8388608 for the signed 24-bit tag colour, and
  // 70000 bytes for 16-bit lengths. Cel rows set celType 1 so that no image is needed.
  std::vector<Row> rows = {
      {"layer flags", with<LayerChunk>([](auto& c) { c.flags = 65536; })},
      {"layer blend mode", with<LayerChunk>([](auto& c) { c.blendMode = -1; })},
      {"layer name", with<LayerChunk>([&](auto& c) { c.name = longText; })},
      {"cel layer index", with<CelChunk>([](auto& c) { c.celType = 1, c.layerIndex = 65536; })},
      {"cel x", with<CelChunk>([](auto& c) { c.celType = 1, c.xPosition = 32768; })},
      {"cel y", with<CelChunk>([](auto& c) { c.celType = 1, c.yPosition = -32769; })},
      {"cel type", with<CelChunk>([](auto& c) { c.celType = 65536; })},
      {"cel width",
       [] {
         auto c = rawCel();
         c->width = 65536;
         return c;
       }()},
      {"cel height",
       [] {
         auto c = rawCel();
         c->height = -1;
         return c;
       }()},
      {"linked frame", with<CelChunk>([](auto& c) { c.celType = 1, c.linkedFrame = 65536; })},
      {"colour profile type", with<ColorProfileChunk>([](auto& c) { c.colorProfileType = 70000; })},
      {"colour profile flags", with<ColorProfileChunk>([](auto& c) { c.flags = -1; })},
      {"tag from", with<TagsChunk>([](auto& c) { c.tags.push_back(tagWith([](auto& t) { t.fromFrame = 65536; })); })},
      {"tag to", with<TagsChunk>([](auto& c) { c.tags.push_back(tagWith([](auto& t) { t.toFrame = -1; })); })},
      {"tag colour",
       with<TagsChunk>([](auto& c) { c.tags.push_back(tagWith([](auto& t) { t.tagColor = 8388608; })); })},
      {"tag name",
       with<TagsChunk>([&](auto& c) { c.tags.push_back(tagWith([&](auto& t) { t.tagName = longText; })); })},
      {"slice name", with<SliceChunk>([&](auto& c) { c.name = longText; })},
      {"palette entry flags", with<PaletteChunk>([](auto& c) {
         PaletteEntry e;
         e.flags = 65536;
         c.addEntry(e);
       })},
      {"palette entry name", with<PaletteChunk>([&](auto& c) { c.addEntry(PaletteEntry(longText)); })},
      {"user data text", with<UserDataChunk>([&](auto& c) { c.hasText = true, c.text = longText; })},
      {"old palette packets", with<OldPaleteChunk>([](auto& c) {
         c.packets.resize(65536, {0, 1, {{1, 2, 3}}});
       })},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(errorOf([&] { row.chunk->toBytes(); }), "Overflow");
  }
}

TEST(ChunkWrite, EightBitFieldsKeepTheirLowBits) {
  auto layer = with<LayerChunk>([](auto& c) {
    c.opacity = 0x1FF;
    c.name = "";
  });
  // Offset 6 + 12 skips the header and the six 16-bit words before the opacity byte; 0x1FF is
  // written as its low byte, 0xFF.
  EXPECT_EQ((*layer->toBytes())[6 + 12], 0xFF);
  PaletteEntry entry(std::nullopt, 0);
  entry.red = 256;
  // An unnamed entry is a 16-bit flags word and four colour bytes; red 256 keeps only its low
  // byte, 0.
  EXPECT_EQ(hexOf(*entry.toBytes()), "00 00 00 00 00 00");
  auto user = with<UserDataChunk>([](auto& c) { c.hasColor = true, c.red = 300, c.alpha = -1; });
  // Red 300 is written as 300 - 256 = 44 (0x2C) and alpha -1 as 0xFF. The flags word is 2 because
  // hasColor is set.
  EXPECT_EQ(hexOf(*user->toBytes()), hexOf(chunkBytes(0x2020, hex("02 00 00 00 2C 00 00 FF"))));
}

TEST(ChunkWrite, TheErrorTextsOfEachKind) {
  auto icc = with<ColorProfileChunk>([](auto& c) { c.colorProfileType = 2; });
  EXPECT_EQ(errorOf([&] { icc->getSizeWithoutHeader(); }),
            "colorProfileType is set to EmbeddedICC but iccProfileData is not set");
  EXPECT_EQ(errorOf([&] { icc->toBytes(); }), "colorProfileType is set to EmbeddedICC but iccProfileData is not set");
  // Only type 2 carries a length and a profile.
  auto srgb = with<ColorProfileChunk>([](auto& c) { c.iccProfileData = vyx::makeBytes(100); });
  EXPECT_EQ(srgb->getSizeWithoutHeader(), 16);
  icc->iccProfileData = vyx::makeBytes(100, 7);
  // The size is 16 fixed bytes + a 4-byte length + 100 profile bytes = 120, and reading the
  // written chunk gives the same profile back.
  EXPECT_EQ(icc->getSizeWithoutHeader(), 120);
  auto again = std::dynamic_pointer_cast<ColorProfileChunk>(Chunk::fromBytes(*icc->toBytes()));
  EXPECT_EQ(*again->iccProfileData, *icc->iccProfileData);

  EXPECT_EQ(errorOf([] { std::make_shared<CelChunk>(true)->toBytes(); }), "The cel has no compressedData");
  EXPECT_EQ(errorOf([] { with<SliceChunk>([](auto&) {})->toBytes(); }), "The slice has no name");
  // lastColorIndex 1 calls for indices 0 and 1, but only index 0 has an entry, so writing stops at
  // index 1.
  auto gap = with<PaletteChunk>([](auto& c) {
    c.lastColorIndex = 1;
    c.entries[0] = PaletteEntry();
  });
  EXPECT_EQ(errorOf([&] { gap->toBytes(); }), "The palette has no entry at index 1");
}

TEST(ChunkWrite, CountsAreTakenFromTheLists) {
  auto tags = with<TagsChunk>([](auto& c) {
    c.numTags = 5;
    // numTags says 5 but the list holds one tag. Writing sets numTags from the list, so the bytes
    // read back as a single tag.
    c.tags.push_back(tagWith([](auto& t) { t.toFrame = 1, t.tagName = "A"; }));
  });
  auto tagBytes = tags->toBytes();
  EXPECT_EQ(tags->numTags, 1);
  EXPECT_EQ(static_cast<int32_t>(tagBytes->size()), tags->get_size());
  EXPECT_EQ(std::dynamic_pointer_cast<TagsChunk>(Chunk::fromBytes(*tagBytes))->tags.size(), 1u);

  auto slice = with<SliceChunk>([](auto& c) {
    c.name = "s";
    c.flags = 1;
    // Flag bit 0 gives each key a centre, so each key is 20 + 16 = 36 bytes, after 14 header bytes
    // and the 1-byte name.
    c.sliceKeys = {std::make_shared<SliceKey>(), std::make_shared<SliceKey>()};
  });
  auto sliceBytes = slice->toBytes();
  EXPECT_EQ(static_cast<int32_t>(sliceBytes->size()), 6 + 15 + 2 * 36);
  EXPECT_EQ(std::dynamic_pointer_cast<SliceChunk>(Chunk::fromBytes(*sliceBytes))->sliceKeys.size(), 2u);

  auto old = with<OldPaleteChunk>([](auto& c) {
    c.numPackets = 9;
    // numPackets 9 and numColors 7 are replaced by the list sizes. The 256 colours are written
    // with a count byte of 0, so numColors becomes 0 and a reread gives 256 again: 2 + (2 + 2 × 3)
    // + (2 + 256 × 3).
    c.packets.push_back({.skipEntries = 0, .numColors = 7, .colors = {{1, 2, 3}, {4, 5, 6}}});
    c.packets.push_back({.skipEntries = 2, .numColors = 1, .colors = std::vector<OldPaleteChunk::Color>(256)});
  });
  auto oldBytes = old->toBytes();
  EXPECT_EQ(hexOf(vyx::ByteVector(oldBytes->begin() + 6, oldBytes->begin() + 16)), "02 00 00 02 01 02 03 04 05 06");
  EXPECT_EQ(old->packets[1].numColors, 0);
  auto reread = std::dynamic_pointer_cast<OldPaleteChunk>(Chunk::fromBytes(*old->toBytes()));
  EXPECT_EQ(reread->packets.at(1).colors.size(), 256u);
  EXPECT_EQ(reread->getSizeWithoutHeader(), 2 + 8 + 2 + 768);

  auto empty = with<OldPaleteChunk>([](auto& c) { c.packets.push_back({}); });
  // An empty packet is refused on write, even though a count byte of 0 reads as 256 colours.
  EXPECT_EQ(errorOf([&] { empty->toBytes(); }), "An old palette packet holds 1 to 256 colors");
}

TEST(ChunkWrite, UserDataFlagsFollowWhatTheBodyHolds) {
  auto user = with<UserDataChunk>([](auto& c) {
    c.flags = 4;
    c.hasText = true;
    c.text = "hi";
  });
  // Flags 4 stays, and bit 0 is added because hasText is set, giving 5. The text follows as a
  // 16-bit length 2 and its bytes.
  EXPECT_EQ(hexOf(*user->toBytes()), hexOf(chunkBytes(0x2020, hex("05 00 00 00 02 00 68 69"))));
}

TEST(ChunkWrite, PaletteEntriesAreAppendedAfterTheLastIndex) {
  PaletteChunk palette(true);
  // Each addEntry goes after the current last index, so three entries fill indices 0 to 2 and set
  // paletteSize to 3. The size is 20 + 3 × 6 = 38.
  for (int32_t color : {0x11223344, 0x55667788, 0x01020304}) palette.addEntry(PaletteEntry(std::nullopt, color));
  EXPECT_EQ(palette.paletteSize, 3);
  EXPECT_EQ(palette.firstColorIndex, 0);
  EXPECT_EQ(palette.lastColorIndex, 2);
  EXPECT_EQ(palette.getSizeWithoutHeader(), 38);
  // The int colour is packed R G B A from the high byte down, so 0x55667788 has green 0x66.
  EXPECT_EQ(palette.entries.at(1).green, 0x66);
  PaletteEntry named("\xC3\xA9");
  // A name sets flag bit 0 and follows the colour as a 16-bit length, 2 for the two UTF-8 bytes,
  // and then those bytes.
  EXPECT_EQ(hexOf(*named.toBytes()), "01 00 00 00 00 00 02 00 C3 A9");
  EXPECT_EQ(PaletteEntry::fromBytes(*named.toBytes()).name, "\xC3\xA9");
  // toString prints bytes in decimal: 0x22 is 34, 0x20 is 32 and 0x34 is 52.
  EXPECT_EQ(PaletteEntry(std::nullopt, static_cast<int32_t>(0x222034FF)).toString(), "R: 34 G: 32 B: 52 A: 255");
}

TEST(ChunkWrite, FixedPointRoundsToTheNearestStep) {
  auto extra = std::make_shared<CelExtraChunk>(true);
  extra->preciseXPosition = 1.0 / 65536 * 0.6;
  extra->preciseYPosition = -1.0 / 65536 * 0.4;
  auto bytes = extra->toBytes();
  // Bytes 10 to 18 are x and y, after the 6-byte header and 4 flag bytes. In steps of 1/65536, 0.6
  // of a step rounds to 1 and -0.4 rounds to 0.
  EXPECT_EQ(hexOf(vyx::ByteVector(bytes->begin() + 10, bytes->begin() + 18)), "01 00 00 00 00 00 00 00");
  extra->widthInSprite = 40000;
  // 40000 × 65536 = 2621440000 exceeds the int32 maximum of 2147483647, so the fixed-point value
  // cannot be written.
  EXPECT_EQ(errorOf([&] { extra->toBytes(); }), "Overflow");
}

TEST(CelChunk, CompressesOnlyWhenAsked) {
  auto cel = std::make_shared<CelChunk>(true);
  cel->width = 2;
  cel->height = 2;
  cel->rawData = vyx::makeBytes(hex("01 02 03 04"));
  cel->compressedData = vyx::makeBytes(hex("AA"));
  // Until compressData runs, the size uses the held compressedData, the one byte AA: 16 + 4 + 1 =
  // 21. The four raw bytes are not counted.
  EXPECT_EQ(cel->getSizeWithoutHeader(), 21);
  cel->compressData();
  EXPECT_EQ(*ase::types::Zlib::inflate(*cel->compressedData.copy(), 4), hex("01 02 03 04"));
  EXPECT_EQ(cel->compressedData.data()[0], 0x78);
  EXPECT_EQ(cel->compressedData.data()[1], 0xDA);
}

TEST(CelChunk, CloneSharesNothing) {
  auto cel = std::make_shared<CelChunk>(true);
  cel->rawData = vyx::makeBytes(hex("01 02"));
  cel->compressData();
  cel->extra = std::make_shared<CelExtraChunk>(true);
  cel->extra->widthInSprite = 3;
  cel->userData = std::make_shared<UserDataChunk>(true);
  cel->layerIndex = 4;
  // The copy gets its own rawData, compressedData and extra but no userData; the header type and
  // plain fields carry over.
  auto copy = cel->clone();
  (*copy->rawData)[0] = 9;
  EXPECT_EQ((*cel->rawData)[0], 1);
  EXPECT_NE(copy->compressedData, cel->compressedData);
  EXPECT_EQ(*copy->compressedData.copy(), *cel->compressedData.copy());
  EXPECT_NE(copy->extra, cel->extra);
  EXPECT_DOUBLE_EQ(copy->extra->widthInSprite, 3);
  EXPECT_FALSE(copy->userData);
  EXPECT_EQ(copy->layerIndex, 4);
  EXPECT_EQ(copy->header->type, 0x2005);

  cel->celType = CelChunk::LINKED;
  EXPECT_FALSE(cel->clone()->rawData);
}

TEST(CelChunk, UnknownCelTypeIsTracedAndSkipped) {
  testing_support::TraceCapture capture;
  EXPECT_FALSE(
      Chunk::fromBytes(chunkBytes(0x2005, hex("00 00 00 00 00 00 FF 03 00 00 00 00 00 00 00 00 01 00 01 00"))));
  EXPECT_EQ(testing_support::TraceCapture::texts(), std::vector<std::string>{"Unknown cel type: 3"});
}

TEST(CelChunk, CompressedDataIsCheckedWhileItInflates) {
  auto body = [](const std::string& size, const vyx::ByteVector& stream) {
    auto bytes = hex("00 00 00 00 00 00 FF 02 00 00 00 00 00 00 00 00 " + size);
    bytes.insert(bytes.end(), stream.begin(), stream.end());
    return chunkBytes(0x2005, bytes);
  };
  auto sixteen = *ase::types::Zlib::deflate(vyx::ByteVector(16, 7), 9);
  // 4 × 4 pixels of 1 byte hold the 16 bytes exactly; 3 × 1 pixels of 4 bytes are fewer, 5 × 4 of 1 more.
  auto fits = body("04 00 04 00", sixteen);
  // CelChunk::fromBytes takes the body without the 6-byte header, plus the bytes per pixel that
  // size the image.
  auto fitsBody = std::span<const uint8_t>(fits).subspan(6);
  ase::types::Buffers::clear();  // no spare buffer: the image is made for its size
  auto read = CelChunk::fromBytes(fitsBody, 1);
  EXPECT_EQ(*read->rawData, vyx::ByteVector(16, 7));
  // A capacity of 16 shows the image was allocated for exactly 4 × 4 × 1 bytes.
  EXPECT_EQ(read->rawData->capacity(), 16u);
  EXPECT_EQ(*read->compressedData.copy(), sixteen);
  // With 0 bytes per pixel the cel holds no bytes, so the first inflated byte is already one too
  // many.
  EXPECT_EQ(errorOf([&] { CelChunk::fromBytes(fitsBody, 0); }),
            "Compressed cel data inflates past the cel's size (0 bytes)");
  // Chunk::fromBytes uses four bytes per pixel: 3 × 1 × 4 = 12, fewer than the 16 inflated.
  EXPECT_EQ(errorOf([&] { Chunk::fromBytes(body("03 00 01 00", sixteen)); }),
            "Compressed cel data inflates past the cel's size (12 bytes)");
  auto tall = body("05 00 04 00", sixteen);
  EXPECT_EQ(errorOf([&] { CelChunk::fromBytes(std::span<const uint8_t>(tall).subspan(6), 1); }),
            "Compressed cel data inflates to 16 bytes, short of the cel's size (20 bytes)");
  auto truncated = vyx::ByteVector(sixteen.begin(), sixteen.end() - 5);
  // Cutting 5 bytes removes the trailer and the end of the deflate data, so inflating stops early.
  EXPECT_EQ(errorOf([&] { Chunk::fromBytes(body("04 00 04 00", truncated)); }), "Invalid zlib stream: unexpected end");
  // Only the Adler-32 trailer missing: the image is whole, the stream is not.
  auto noTrailer = vyx::ByteVector(sixteen.begin(), sixteen.end() - 4);
  auto noTrailerBody = body("04 00 04 00", noTrailer);
  EXPECT_EQ(errorOf([&] { CelChunk::fromBytes(std::span<const uint8_t>(noTrailerBody).subspan(6), 1); }),
            "Invalid zlib stream: unexpected end");
  EXPECT_EQ(errorOf([&] { Chunk::fromBytes(body("04 00 04 00", hex("01 02 03 04"))); }).rfind("Invalid zlib stream", 0),
            0u);
}

// The image size is checked against 256 MiB before anything is allocated for it: at the limit the
// stream is inflated (and found short), one row past it the cel is refused by its size, whatever
// its bytes per pixel.
TEST(CelChunk, RefusesImagesAbove256MiB) {
  auto sixteen = *ase::types::Zlib::deflate(vyx::ByteVector(16, 7), 9);
  struct Case {
    int width, height, bytesPerPixel;
    std::string error;
  };
  // 16384 × 4096 × 4 = 268435456 is exactly the limit, so that cel is inflated and found short,
  // while one more row gives 268500992 and is refused. The 65535 rows show the product does not
  // wrap: 17179344900 needs more than 32 bits.
  const Case cases[] = {
      {16384, 4096, 4, "Compressed cel data inflates to 16 bytes, short of the cel's size (268435456 bytes)"},
      {16384, 4097, 4,
       "Cel too large: 16384 x 4097 pixels x 4 bytes per pixel = 268500992 bytes (celBytes limit: at most 268435456)"},
      {65535, 65535, 4,
       "Cel too large: 65535 x 65535 pixels x 4 bytes per pixel = 17179344900 bytes (celBytes limit: at most "
       "268435456)"},
      {65535, 65535, 1,
       "Cel too large: 65535 x 65535 pixels x 1 bytes per pixel = 4294836225 bytes (celBytes limit: at most "
       "268435456)"},
  };
  for (const auto& c : cases) {
    auto bytes = hex("00 00 00 00 00 00 FF 02 00 00 00 00 00 00 00 00");
    // Width and height follow the 16 common bytes as little-endian 16-bit values.
    for (int v : {c.width, c.height}) {
      bytes.push_back(static_cast<uint8_t>(v & 0xFF));
      bytes.push_back(static_cast<uint8_t>(v >> 8));
    }
    bytes.insert(bytes.end(), sixteen.begin(), sixteen.end());
    EXPECT_EQ(errorOf([&] { CelChunk::fromBytes(bytes, c.bytesPerPixel); }), c.error) << c.width << " x " << c.height;
  }
}
