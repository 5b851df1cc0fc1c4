// Every chunk kind, byte by byte: read -> fields -> write.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ase/AseTestSupport.h"
#include "ase/chunks/CelChunk.h"
#include "ase/chunks/CelExtraChunk.h"
#include "ase/chunks/ColorProfileChunk.h"
#include "ase/chunks/LayerChunk.h"
#include "ase/chunks/MaskChunk.h"
#include "ase/chunks/OldPaleteChunk.h"
#include "ase/chunks/PaletteChunk.h"
#include "ase/chunks/SliceChunk.h"
#include "ase/chunks/TagsChunk.h"
#include "ase/chunks/UserDataChunk.h"
#include "vyx/Error.h"

using namespace ase::chunks;
using testing_support::chunkBytes;
using testing_support::hex;
using testing_support::hexOf;

namespace {

// Casts a read chunk to the kind a row expects and throws instead of returning null, so a row read
// as the wrong kind ends with an error rather than a null dereference in its checks.
template <typename T>
const T& as(const Chunk& chunk) {
  auto* kind = dynamic_cast<const T*>(&chunk);
  if (!kind) throw std::runtime_error("unexpected chunk kind");
  return *kind;
}

// One row holds a chunk type and a body in hex, the field checks run on what Chunk::fromBytes
// makes of them, and optionally the body the writer gives back.
struct KindCase {
  const char* name;
  int32_t type;
  std::string body;
  std::function<void(const Chunk&)> check;
  // What the writer gives back when it differs from what was read (reserved bytes come out as zeros).
  std::string written = "";
};

const std::string Z16 = "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00";

std::vector<KindCase> kindCases() {
  return {
      {"layer", 0x2004, "03 00 01 00 02 00 10 00 08 00 40 9C 80 00 00 00 02 00 42 67",
       [](const Chunk& c) {
         // The body holds little-endian 16-bit words for flags, type, child level, width, height
         // and blend mode. Then come one opacity byte, three reserved bytes, and a name with a
         // 16-bit length. 40 9C is 0x9C40, the 40000 checked below.
         auto& l = as<LayerChunk>(c);
         EXPECT_EQ(l.flags, 3);
         EXPECT_EQ(l.layerType, 1);
         EXPECT_EQ(l.childLevel, 2);
         EXPECT_EQ(l.defaultWidth, 16);
         EXPECT_EQ(l.defaultHeight, 8);
         EXPECT_EQ(l.blendMode, 40000);
         EXPECT_EQ(l.opacity, 128);
         EXPECT_EQ(l.name, "Bg");
       }},
      {"layer with a name of four Cyrillic letters", 0x2004,
       "01 00 00 00 00 00 00 00 00 00 00 00 FF 00 00 00 08 00 D0 A1 D0 BB D0 BE D0 B9",
       [](const Chunk& c) {
         // The name's length word is 8, its UTF-8 byte count and not its four letters, so the body
         // is 18 fixed bytes plus 8.
         EXPECT_EQ(as<LayerChunk>(c).name, "\xD0\xA1\xD0\xBB\xD0\xBE\xD0\xB9");
         EXPECT_EQ(c.getSizeWithoutHeader(), 26);
       }},
      {"tile map layer keeps the fields behind its name", 0x2004,
       "03 00 02 00 00 00 00 00 00 00 00 00 FF 00 00 00 01 00 54 05 00 00 00",
       [](const Chunk& c) {
         EXPECT_EQ(as<LayerChunk>(c).layerType, 2);
         EXPECT_EQ(as<LayerChunk>(c).name, "T");
         // Bytes after the name that have no field land in trailingBytes and are written back, so
         // this row's output equals its input.
         EXPECT_EQ(hexOf(c.trailingBytes), "05 00 00 00");
       }},
      {"layer reserved bytes", 0x2004, "03 00 00 00 00 00 00 00 00 00 00 00 FF AA BB CC 00 00",
       [](const Chunk& c) { EXPECT_EQ(as<LayerChunk>(c).name, ""); },
       "03 00 00 00 00 00 00 00 00 00 00 00 FF 00 00 00 00 00"},
      {"raw cel", 0x2005, "01 00 FE FF 03 00 80 00 00 00 00 00 00 00 00 00 02 00 01 00 05 06",
       [](const Chunk& c) {
         // A cel body opens with 16 bytes: the layer index, signed x and y, an opacity byte, the
         // cel type and seven reserved bytes. FE FF is -2. A raw cel then has a 16-bit width and
         // height and keeps every remaining byte as rawData.
         auto& cel = as<CelChunk>(c);
         EXPECT_EQ(cel.layerIndex, 1);
         EXPECT_EQ(cel.xPosition, -2);
         EXPECT_EQ(cel.yPosition, 3);
         EXPECT_EQ(cel.opacity, 128);
         EXPECT_EQ(cel.celType, 0);
         EXPECT_EQ(cel.width, 2);
         EXPECT_EQ(cel.height, 1);
         EXPECT_EQ(hexOf(*cel.rawData), "05 06");
       }},
      {"empty raw cel", 0x2005, "00 00 00 00 00 00 FF 00 00 00 00 00 00 00 00 00 00 00 00 00",
       [](const Chunk& c) {
         EXPECT_TRUE(as<CelChunk>(c).rawData->empty());
         EXPECT_EQ(c.getSizeWithoutHeader(), 20);
       }},
      {"linked cel", 0x2005, "02 00 00 00 00 00 FF 01 00 00 00 00 00 00 00 00 03 00",
       [](const Chunk& c) {
         // A linked cel (type 1) has only a 16-bit frame number after the 16 common bytes, with no
         // width, height or image, so its body is 18 bytes.
         auto& cel = as<CelChunk>(c);
         EXPECT_EQ(cel.celType, 1);
         EXPECT_EQ(cel.linkedFrame, 3);
         EXPECT_EQ(cel.width, 0);
         EXPECT_FALSE(cel.rawData);
         EXPECT_EQ(c.getSizeWithoutHeader(), 18);
       }},
      {"compressed cel", 0x2005,
       "00 00 00 00 00 00 FF 02 00 00 00 00 00 00 00 00 01 00 01 00 78 DA 63 64 62 66 01 00 00 18 00 0B",
       [](const Chunk& c) {
         // Chunk::fromBytes reads cels at four bytes per pixel, so this 1 × 1 cel's stream must
         // inflate to exactly the four bytes checked. The stream is kept as read so it can be
         // written back.
         auto& cel = as<CelChunk>(c);
         EXPECT_EQ(cel.celType, 2);
         EXPECT_EQ(hexOf(*cel.rawData), "01 02 03 04");
         EXPECT_EQ(hexOf(*cel.compressedData.copy()), "78 DA 63 64 62 66 01 00 00 18 00 0B");
       }},
      {"compressed cel with bytes behind its stream", 0x2005,
       "00 00 00 00 00 00 FF 02 00 00 00 00 00 00 00 00 01 00 01 00 78 DA 63 64 62 66 01 00 00 18 00 0B EE FF",
       [](const Chunk& c) {
         // The two bytes after the zlib stream stay inside compressedData, 12 + 2 = 14, so the
         // chunk still writes back byte for byte.
         EXPECT_EQ(hexOf(*as<CelChunk>(c).rawData), "01 02 03 04");
         EXPECT_EQ(as<CelChunk>(c).compressedData.size(), 14u);
       }},
      {"cel reserved bytes", 0x2005, "00 00 00 00 00 00 FF 01 00 11 22 33 44 55 66 77 00 00",
       [](const Chunk& c) { EXPECT_EQ(as<CelChunk>(c).celType, 1); },
       "00 00 00 00 00 00 FF 01 00 00 00 00 00 00 00 00 00 00"},
      {"cel extra", 0x2006, "01 00 00 00 00 80 01 00 00 C0 FD FF 00 00 10 00 00 00 08 00 " + Z16,
       [](const Chunk& c) {
         // Flags take 4 bytes, and each value is signed 16.16 fixed point: 00 80 01 00 is
         // 0x00018000, 1 + 0x8000 / 65536 = 1.5, and 00 C0 FD FF is -0x24000 / 65536 = -2.25. With
         // the 16 reserved bytes the total is 4 + 16 + 16 = 36.
         auto& e = as<CelExtraChunk>(c);
         EXPECT_EQ(e.flags, 1);
         EXPECT_DOUBLE_EQ(e.preciseXPosition, 1.5);
         EXPECT_DOUBLE_EQ(e.preciseYPosition, -2.25);
         EXPECT_DOUBLE_EQ(e.widthInSprite, 16);
         EXPECT_DOUBLE_EQ(e.heightInSprite, 8);
         EXPECT_EQ(c.getSizeWithoutHeader(), 36);
       }},
      {"sRGB colour profile", 0x2007, "01 00 00 00 00 00 01 00 00 00 00 00 00 00 00 00",
       [](const Chunk& c) {
         // Type and flags are 16-bit, and gamma is 16.16 fixed point (00 00 01 00 is 1.0),
         // followed by eight reserved bytes. Type 1 stops there, with no ICC length or data.
         auto& p = as<ColorProfileChunk>(c);
         EXPECT_EQ(p.colorProfileType, 1);
         EXPECT_DOUBLE_EQ(p.gamma, 1.0);
         EXPECT_FALSE(p.iccProfileData);
       }},
      {"embedded ICC profile", 0x2007, "02 00 01 00 00 80 02 00 00 00 00 00 00 00 00 00 03 00 00 00 AA BB CC",
       [](const Chunk& c) {
         // For type 2, a 32-bit length and that many profile bytes follow the 16 fixed bytes: 16 +
         // 4 + 3 = 23. 00 80 02 00 is gamma 2.5.
         auto& p = as<ColorProfileChunk>(c);
         EXPECT_EQ(p.colorProfileType, 2);
         EXPECT_EQ(p.flags, 1);
         EXPECT_DOUBLE_EQ(p.gamma, 2.5);
         EXPECT_EQ(hexOf(*p.iccProfileData), "AA BB CC");
         EXPECT_EQ(c.getSizeWithoutHeader(), 23);
       }},
      {"one tag", 0x2018,
       "01 00 00 00 00 00 00 00 00 00 00 00 03 00 00 00 00 00 00 00 00 00 00 00 00 00 00 04 00 57 61 6C 6B",
       [](const Chunk& c) {
         // The body is a 16-bit tag count and eight reserved bytes. Each tag then has from and to
         // frames, a direction byte, eight reserved bytes, three colour bytes, one extra byte and
         // a name, so the size is 6 + 10 + 19 + 4 = 39.
         auto& t = as<TagsChunk>(c);
         ASSERT_EQ(t.tags.size(), 1u);
         EXPECT_EQ(t.numTags, 1);
         EXPECT_EQ(t.tags[0].fromFrame, 0);
         EXPECT_EQ(t.tags[0].toFrame, 3);
         EXPECT_EQ(t.tags[0].tagName, "Walk");
         EXPECT_EQ(c.get_size(), 39);
       }},
      {"tag colour, high frames, reserved bytes and a Cyrillic name", 0x2018,
       "01 00 00 00 00 00 00 00 00 00 40 9C 4A 9C 02 01 02 03 04 05 06 07 08 FF 00 80 07 0C 00 "
       "D0 9F D1 80 D0 B8 D0 B2 D0 B5 D1 82",
       [](const Chunk& c) {
         // Frames 40000 and 40010 show that frames are read unsigned. The colour bytes FF 00 80
         // form the 24-bit value 0x8000FF, which is read signed and so extends to 0xFF8000FF,
         // -8388353. Reserved tag bytes are kept on read but written as zeros.
         auto& tag = as<TagsChunk>(c).tags.at(0);
         EXPECT_EQ(tag.fromFrame, 40000);
         EXPECT_EQ(tag.toFrame, 40010);
         EXPECT_EQ(tag.animDirection, 2);
         EXPECT_EQ(hexOf(tag.reserved), "01 02 03 04 05 06 07 08");
         EXPECT_EQ(tag.tagColor, -8388353);
         EXPECT_EQ(tag.extraByte, 7);
         EXPECT_EQ(c.getSizeWithoutHeader(), 10 + 19 + 12);
       },
       "01 00 00 00 00 00 00 00 00 00 40 9C 4A 9C 02 00 00 00 00 00 00 00 00 FF 00 80 07 0C 00 "
       "D0 9F D1 80 D0 B8 D0 B2 D0 B5 D1 82"},
      {"empty palette", 0x2019, "00 00 00 00 00 00 00 00 FF FF FF FF 00 00 00 00 00 00 00 00",
       [](const Chunk& c) {
         // Palette size, first index and last index are 32-bit, followed by eight reserved bytes.
         // A last index of -1 leaves no entries, and the size is 6 + 20 = 26.
         auto& p = as<PaletteChunk>(c);
         EXPECT_EQ(p.lastColorIndex, -1);
         EXPECT_TRUE(p.entries.empty());
         EXPECT_EQ(c.get_size(), 26);
       }},
      {"palette of indices 16 and 17, one named", 0x2019,
       "20 00 00 00 10 00 00 00 11 00 00 00 00 00 00 00 00 00 00 00 "
       "01 00 0A 0B 0C FF 03 00 52 65 64 00 00 01 02 03 80",
       [](const Chunk& c) {
         // Entries run from first index 16 to last index 17. Each is a 16-bit flags word, then R G
         // B A bytes, then, when flag bit 0 is set, a 16-bit name length and the text: 20 + 11 + 6
         // = 37. Entries are keyed by palette index.
         auto& p = as<PaletteChunk>(c);
         EXPECT_EQ(p.paletteSize, 32);
         ASSERT_EQ(p.entries.size(), 2u);
         EXPECT_EQ(p.entries.at(16).name, "Red");
         EXPECT_EQ(p.entries.at(16).toString(), "R: 10 G: 11 B: 12 A: 255");
         EXPECT_FALSE(p.entries.at(17).get_hasName());
         EXPECT_EQ(p.entries.at(17).alpha, 128);
         EXPECT_EQ(c.getSizeWithoutHeader(), 37);
       }},
      {"old palette", 0x0004, "02 00 00 02 01 02 03 04 05 06 05 01 3F 3F 3F",
       [](const Chunk& c) {
         // A 16-bit packet count comes first. Each packet then has a skip byte, a colour count
         // byte and three bytes per colour: here skip 0 with two colours, then skip 5 with one.
         auto& p = as<OldPaleteChunk>(c);
         ASSERT_EQ(p.packets.size(), 2u);
         EXPECT_EQ(p.numPackets, 2);
         EXPECT_EQ(p.packets[0].colors.size(), 2u);
         EXPECT_EQ(p.packets[0].colors[1].blue, 6);
         EXPECT_EQ(p.packets[1].skipEntries, 5);
       }},
      {"old palette in 0..63, type 0x0011", 0x0011, "01 00 00 01 3F 3F 3F",
       [](const Chunk& c) {
         EXPECT_EQ(as<OldPaleteChunk>(c).packets.at(0).colors.at(0).red, 63);
         EXPECT_EQ(c.header->type, 0x0011);
       }},
      {"old palette without packets", 0x0004, "00 00", [](const Chunk& c) { EXPECT_EQ(c.getSizeWithoutHeader(), 2); }},
      {"user data without text or colour", 0x2020, "00 00 00 00",
       [](const Chunk& c) {
         EXPECT_FALSE(as<UserDataChunk>(c).hasText);
         EXPECT_FALSE(as<UserDataChunk>(c).hasColor);
       }},
      {"user data with text and colour", 0x2020, "03 00 00 00 03 00 61 62 63 01 02 03 04",
       [](const Chunk& c) {
         // A 32-bit flags word comes first: bit 0 means text follows and bit 1 a colour. The text
         // is a 16-bit length and its bytes, and the colour is four bytes, so 4 + 5 + 4 = 13.
         auto& u = as<UserDataChunk>(c);
         EXPECT_EQ(u.text, "abc");
         EXPECT_EQ(u.red, 1);
         EXPECT_EQ(u.alpha, 4);
         EXPECT_EQ(c.getSizeWithoutHeader(), 13);
       }},
      {"user data with an accented letter", 0x2020, "01 00 00 00 02 00 C3 A9",
       [](const Chunk& c) { EXPECT_EQ(as<UserDataChunk>(c).text, "\xC3\xA9"); }},
      {"user data with other flags and newer fields", 0x2020, "04 00 00 00 01 00 00 00",
       [](const Chunk& c) {
         // Flags 4 sets neither bit, and the four bytes after the flags are kept as trailingBytes
         // rather than read into fields.
         EXPECT_FALSE(as<UserDataChunk>(c).hasText);
         EXPECT_EQ(as<UserDataChunk>(c).flags, 4);
         EXPECT_EQ(c.trailingBytes.size(), 4u);
       }},
      {"slice with centre and pivot", 0x2022,
       "01 00 00 00 03 00 00 00 00 00 00 00 01 00 53 "
       "00 00 00 00 FB FF FF FF 02 00 00 00 10 00 00 00 08 00 00 00 "
       "01 00 00 00 01 00 00 00 0E 00 00 00 06 00 00 00 04 00 00 00 05 00 00 00",
       [](const Chunk& c) {
         // The header is a 32-bit key count, flags (bit 0 centre, bit 1 pivot), a reserved word
         // and a name, 14 + 1 bytes. Each key is five 32-bit values (20 bytes), plus four for the
         // centre and two for the pivot: 20 + 16 + 8 = 44.
         auto& s = as<SliceChunk>(c);
         EXPECT_EQ(s.name, "S");
         EXPECT_TRUE(s.has9Slices);
         EXPECT_TRUE(s.hasPivot);
         ASSERT_EQ(s.sliceKeys.size(), 1u);
         EXPECT_EQ(s.sliceKeys[0]->xOrigin, -5);
         EXPECT_EQ(s.sliceKeys[0]->centerWidth, 14);
         EXPECT_EQ(s.sliceKeys[0]->yPivot, 5);
         EXPECT_EQ(c.getSizeWithoutHeader(), 14 + 1 + 44);
       }},
      {"slice with plain keys", 0x2022,
       "02 00 00 00 00 00 00 00 00 00 00 00 00 00 "
       "00 00 00 00 00 00 00 00 00 00 00 00 01 00 00 00 01 00 00 00 "
       "03 00 00 00 01 00 00 00 01 00 00 00 02 00 00 00 02 00 00 00",
       [](const Chunk& c) {
         EXPECT_EQ(as<SliceChunk>(c).sliceKeys.at(1)->frameNumber, 3);
         EXPECT_EQ(c.getSizeWithoutHeader(), 14 + 40);
       }},
      {"slice with a pivot only", 0x2022,
       "01 00 00 00 02 00 00 00 00 00 00 00 00 00 "
       "00 00 00 00 00 00 00 00 00 00 00 00 01 00 00 00 01 00 00 00 07 00 00 00 08 00 00 00",
       [](const Chunk& c) {
         EXPECT_FALSE(as<SliceChunk>(c).has9Slices);
         EXPECT_EQ(as<SliceChunk>(c).sliceKeys.at(0)->xPivot, 7);
         EXPECT_EQ(c.getSizeWithoutHeader(), 14 + 28);
       }},
      {"slice without keys but with the centre flag", 0x2022, "00 00 00 00 01 00 00 00 00 00 00 00 00 00",
       [](const Chunk& c) {
         // has9Slices reads false here although flag bit 0 is set, yet the flags word is written
         // back unchanged, since output equals input.
         EXPECT_FALSE(as<SliceChunk>(c).has9Slices);
         EXPECT_EQ(c.getSizeWithoutHeader(), 14);
       }},
  };
}

}  // namespace

TEST(ChunkKinds, ReadFieldsWriteGivesTheSameBytes) {
  for (const auto& row : kindCases()) {
    SCOPED_TRACE(row.name);
    auto input = chunkBytes(row.type, hex(row.body));
    auto chunk = Chunk::fromBytes(input);
    ASSERT_TRUE(chunk);
    ASSERT_TRUE(chunk->header);
    EXPECT_EQ(chunk->header->type, row.type);
    row.check(*chunk);
    // Rows without a written body must come back byte for byte; the others are compared with the
    // body given in written.
    auto expected = row.written.empty() ? input : chunkBytes(row.type, hex(row.written));
    EXPECT_EQ(chunk->get_size(), static_cast<int32_t>(expected.size()));
    EXPECT_EQ(chunk->get_size(), chunk->getSizeWithoutHeader() + 6);
    EXPECT_EQ(hexOf(*chunk->toBytes()), hexOf(expected));
  }
}

TEST(ChunkKinds, NewChunksWriteTheirDefaults) {
  struct Row {
    const char* name;
    std::shared_ptr<Chunk> chunk;
    int32_t type;
    std::string body;
  };
  // A new layer has flags 3, opacity 255 and the name New Layer, 18 + 9 + 6 = 33 bytes.
  // Z16.substr(0, 23) is eight zero bytes of three characters each, the last without its space, so
  // the profile body is 16 bytes and the chunk 22.
  std::vector<Row> rows = {
      {"layer", std::make_shared<LayerChunk>(true), 0x2004,
       "03 00 00 00 00 00 00 00 00 00 00 00 FF 00 00 00 09 00 4E 65 77 20 4C 61 79 65 72"},
      {"cel extra", std::make_shared<CelExtraChunk>(true), 0x2006, "00 00 00 00 " + Z16 + Z16},
      {"colour profile", std::make_shared<ColorProfileChunk>(true), 0x2007,
       "01 00 00 00 00 00 00 00 " + Z16.substr(0, 23)},
      {"tags", std::make_shared<TagsChunk>(true), 0x2018, "00 00 00 00 00 00 00 00 00 00"},
      {"palette", std::make_shared<PaletteChunk>(true), 0x2019,
       "00 00 00 00 00 00 00 00 FF FF FF FF 00 00 00 00 00 00 00 00"},
      {"old palette", std::make_shared<OldPaleteChunk>(true), 0x0004, "00 00"},
      {"user data", std::make_shared<UserDataChunk>(true), 0x2020, "00 00 00 00"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(hexOf(*row.chunk->toBytes()), hexOf(chunkBytes(row.type, hex(row.body))));
  }
  EXPECT_EQ(std::make_shared<LayerChunk>(true)->get_size(), 33);
  EXPECT_EQ(std::make_shared<ColorProfileChunk>(true)->get_size(), 22);
}

TEST(ChunkKinds, MaskIsReadButNeverWritten) {
  auto body = hex("FE FF 03 00 04 00 02 00 00 00 00 00 00 00 00 00 05 00 6D 61 73 6B 31 FF FF");
  auto chunk = Chunk::fromBytes(chunkBytes(0x2016, body));
  // The mask's signed position, size and name are read, but sizing and writing both throw, and the
  // output is left empty.
  auto& mask = as<MaskChunk>(*chunk);
  EXPECT_EQ(mask.xPosition, -2);
  EXPECT_EQ(mask.yPosition, 3);
  EXPECT_EQ(mask.width, 4);
  EXPECT_EQ(mask.height, 2);
  try {
    chunk->getSizeWithoutHeader();
    FAIL();
  } catch (const vyx::Error& e) {
    EXPECT_STREQ(e.what(), "ase.chunks.MaskChunk.getSizeWithoutHeader() is not implemented");
  }
  ase::types::BytesOutput out;
  try {
    chunk->toBytes(&out);
    FAIL();
  } catch (const vyx::Error& e) {
    EXPECT_STREQ(e.what(), "MaskChunk.toBytes() is not implemented");
  }
  EXPECT_EQ(out.length(), 0u);
}
