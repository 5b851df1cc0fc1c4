/*
 * Tests the loader for the container format. A container is four magic bytes followed by records
 * of type byte, length-prefixed name, little-endian 32-bit payload size and payload, optionally
 * zlib-compressed as a whole. A Writer builds containers byte by byte, and a captured trace sink
 * checks the loader's log lines. Cases cover every record kind, replacement by later records,
 * lookup of tile sets by name in read order, and refused inputs with their exact messages. Others
 * cover the inflate size limit and writing a record back out.
 */
#include <gtest/gtest.h>

#include <zlib.h>

#include "support/Errors.h"
#include "vyx/Error.h"
#include "vyx/FrameBuffer.h"
#include "vyx/Palette.h"
#include "vyx/Trace.h"
#include "vyx/rom/ByteInput.h"
#include "vyx/rom/Rom.h"
#include "vyx/rom/RomChunk.h"
#include "vyx/text/Font.h"
#include "vyx/tiles/Tilemap.h"

using vyx::ByteVector;
using vyx::rom::Rom;

namespace {
// A function-local static, so the captureless sink lambda can reach the collected lines.
std::vector<std::string>& traces() {
  static std::vector<std::string> lines;
  return lines;
}

// While alive, trace lines go into traces(); construction clears earlier lines and destruction
// sets the sink back to nullptr.
struct TraceCapture {
  TraceCapture() {
    traces().clear();
    vyx::setTraceSink([](const std::string& line) { traces().push_back(line); });
  }
  ~TraceCapture() { vyx::setTraceSink(nullptr); }
};

// Builds containers byte by byte.
struct Writer {
  // A container starts with the magic; a payload starts empty.
  explicit Writer(bool container = true) {
    // The four magic bytes the loader checks; the same bytes reversed are refused.
    if (container) out = {0x4D, 0x4F, 0x52, 0x56};
  }
  ByteVector out;
  Writer& u8(int v) {
    out.push_back(static_cast<uint8_t>(v));
    return *this;
  }
  // Little-endian: low byte first.
  Writer& u16(int v) { return u8(v & 0xFF).u8((v >> 8) & 0xFF); }
  Writer& i32(int32_t v) {
    // Little-endian two's complement: 3 writes 03 00 00 00, and -1 writes FF FF FF FF.
    for (int i = 0; i < 4; ++i) u8((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF);
    return *this;
  }
  Writer& str(const std::string& s) {
    // The name's length prefix is a single byte.
    u8(static_cast<int>(s.size()));
    out.insert(out.end(), s.begin(), s.end());
    return *this;
  }
  Writer& record(int type, const std::string& name, const ByteVector& payload) {
    // Record layout: type byte, name, int32 payload size, payload bytes.
    u8(type).str(name).i32(static_cast<int32_t>(payload.size()));
    out.insert(out.end(), payload.begin(), payload.end());
    return *this;
  }
  vyx::Bytes bytes() const { return vyx::makeBytes(out); }
};

// Tile set payload: width byte, height byte, int32 tile count, then count × w × h pixel bytes
// cycling from fillFrom through fillFrom + 6.
ByteVector tilesetPayload(int w, int h, int32_t n, int fillFrom = 1) {
  Writer p(false);
  p.u8(w).u8(h).i32(n);
  for (int i = 0; i < n * w * h; ++i) p.u8(fillFrom + i % 7);
  return p.out;
}

ByteVector compress(const ByteVector& raw) {
  // compressBound gives room for the worst case; compress2 then sets size to the real compressed
  // length at level 9.
  uLongf size = compressBound(static_cast<uLong>(raw.size()));
  ByteVector out(size);
  compress2(out.data(), &size, raw.data(), static_cast<uLong>(raw.size()), 9);
  out.resize(size);
  return out;
}

// Returns the message of the error that fromBytes throws.
std::string loadError(const vyx::Bytes& bytes, bool compressed = false) {
  return testing_support::errorOf([&] { Rom::fromBytes(bytes, compressed); });
}

Writer sampleContainer() {
  Writer w;
  Writer map(false);
  // Map payload: tile set name "other", int32 width 2 and height 2, then for each cell a 16-bit
  // index and three flag bytes.
  map.str("other").i32(2).i32(2);
  // Cells in row order (0,0), (1,0), (0,1), (1,1). The flag bytes are flipX, flipY, rot90cw, each
  // true only for byte 1, so {2, 2, 1, 255} gives index 2 with only flipY set.
  const int cells[4][4] = {{1, 0, 0, 0}, {2, 2, 1, 255}, {0, 1, 1, 1}, {300, 0, 0, 0}};
  for (auto& c : cells) map.u16(c[0]).u8(c[1]).u8(c[2]).u8(c[3]);
  Writer sprite(false);
  // Sprite payload: width 2, height 1, frame count 2, then for each frame an int32 duration and
  // width × height bytes: (100; 1, 2) and (250; 3, 0).
  sprite.u8(2).u8(1).i32(2).i32(100).u8(1).u8(2).i32(250).u8(3).u8(0);
  // UTF-8 for A, B, ↑ and £; the font reads them back as the UTF-16 string checked below.
  std::string chars = "AB\xE2\x86\x91\xC2\xA3";
  // Font "big" takes its tile set from the record named "font:big". Kind 5 is raw data, including
  // a record with an empty name and payload. The kind 6 record only adds a trace line.
  w.record(1, "tiles", tilesetPayload(8, 8, 3))
      .record(2, "tiles", map.out)
      .record(3, "ship", sprite.out)
      .record(1, "font:big", tilesetPayload(2, 2, 4))
      .record(4, "big", ByteVector(chars.begin(), chars.end()))
      .record(5, "a", {1, 2, 3})
      .record(6, "skipped", {9, 9})
      .record(5, "", {});
  return w;
}

void expectSample(const Rom& rom) {
  ASSERT_EQ(rom.tilesets.size(), 2u);
  auto tiles = rom.tilesets.get("tiles");
  EXPECT_EQ(tiles->tileSize, 8);
  EXPECT_EQ(tiles->get_numTiles(), 3);
  EXPECT_EQ(tiles->hTiles, 16);
  EXPECT_EQ(tiles->vTiles, 16);
  auto map = rom.tilemaps.get("tiles");
  ASSERT_TRUE(map);
  EXPECT_EQ(map->tileset, tiles);  // the tile set of the map's own name, not "other"
  EXPECT_EQ(map->get(1, 0)->index, 2);
  EXPECT_FALSE(map->get(1, 0)->flipX);  // flag byte 2 is not 1
  EXPECT_TRUE(map->get(1, 0)->flipY);
  EXPECT_FALSE(map->get(1, 0)->rot90cw);
  EXPECT_EQ(map->get(0, 1)->index, 0);
  EXPECT_TRUE(map->get(0, 1)->rot90cw);
  EXPECT_EQ(map->get(1, 1)->index, 300);
  auto ship = rom.sprites.get("ship");
  ASSERT_EQ(ship->frames->size(), 2u);
  EXPECT_EQ((*ship->frames)[0]->duration, 100);
  EXPECT_EQ((*ship->frames)[1]->duration, 250);
  EXPECT_EQ(*(*ship->frames)[1]->data, (ByteVector{3, 0}));
  auto font = rom.fonts.get("big");
  EXPECT_EQ(font->characters, u"AB\u2191\u00A3");
  EXPECT_EQ(font->tileset, rom.tilesets.get("font:big"));
  EXPECT_EQ(*rom.data.get("a"), (ByteVector{1, 2, 3}));
  ASSERT_TRUE(rom.data.contains(""));
  EXPECT_TRUE(rom.data.get("")->empty());
}
}  // namespace

TEST(Rom, ReadsEveryKindUncompressedAndCompressed) {
  TraceCapture capture;
  auto raw = sampleContainer().out;
  expectSample(*Rom::fromBytes(vyx::makeBytes(raw)));
  // Exactly two trace lines: the load line with the byte count, and one for the kind 6 record.
  ASSERT_EQ(traces().size(), 2u);
  EXPECT_NE(traces()[0].find(": Loading ROM: " + std::to_string(raw.size()) + " bytes"), std::string::npos);
  EXPECT_EQ(traces()[0].find("compressed"), std::string::npos);
  EXPECT_NE(traces()[1].find(": TODO 6"), std::string::npos);

  traces().clear();
  auto packed = compress(raw);
  expectSample(*Rom::fromBytes(vyx::makeBytes(packed), true));
  // Compressed input reports its packed size and says so.
  EXPECT_NE(traces()[0].find(": Loading ROM: " + std::to_string(packed.size()) + " bytes (compressed)"),
            std::string::npos);
}

TEST(Rom, ExampleFromTheFormatAndEmptyContainers) {
  TraceCapture capture;
  Writer w;
  w.record(5, "a", {1, 2, 3});
  // One record byte by byte: magic, type 5, name length 1, 'a', size 3 little-endian, payload.
  EXPECT_EQ(w.out, (ByteVector{0x4D, 0x4F, 0x52, 0x56, 5, 1, 0x61, 3, 0, 0, 0, 1, 2, 3}));
  // A container of magic only loads as an empty ROM and traces just the load line.
  auto rom = Rom::fromBytes(Writer().bytes());
  EXPECT_TRUE(rom->tilesets.empty() && rom->tilemaps.empty() && rom->sprites.empty() && rom->fonts.empty() &&
              rom->data.empty());
  EXPECT_EQ(traces().size(), 1u);
}

TEST(Rom, LaterRecordsReplaceAndMapsKeepInsertionOrder) {
  TraceCapture capture;
  Writer w;
  Writer map(false);
  map.str("x").i32(1).i32(1).u16(1).u8(0).u8(0).u8(0);
  // A later record of the same name replaces the value but keeps its first place, so "b" comes
  // first with 2 tiles. Map "b" was read while "b" had 1 tile and keeps that earlier tile set.
  w.record(1, "b", tilesetPayload(8, 8, 1))
      .record(1, "a", tilesetPayload(8, 8, 1))
      .record(2, "b", map.out)
      .record(1, "b", tilesetPayload(8, 8, 2));
  auto rom = Rom::fromBytes(w.bytes());
  std::vector<std::string> order;
  for (const auto& [name, t] : rom->tilesets) order.push_back(name + ":" + std::to_string(t->get_numTiles()));
  EXPECT_EQ(order, (std::vector<std::string>{"b:2", "a:1"}));
  EXPECT_EQ(rom->tilemaps.get("b")->tileset->get_numTiles(), 1);  // built on the earlier one
}

TEST(Rom, RefusesBadContainers) {
  TraceCapture capture;
  auto raw = sampleContainer().out;
  auto cut = [&](size_t n) { return vyx::makeBytes(ByteVector(raw.begin(), raw.begin() + static_cast<long>(n))); };
  struct Case {
    vyx::Bytes bytes;
    bool compressed;
    std::string error;
  };
  // The magic in reverse byte order.
  ByteVector bigEndian{0x56, 0x52, 0x4F, 0x4D};
  Writer negative;
  // A record declaring payload size -1.
  negative.u8(5).str("n").i32(-1);
  Writer hugeTiles;
  // A tile set declaring far more pixel bytes than follow.
  hugeTiles.record(1, "t", Writer(false).u8(255).u8(255).i32(0x7FFFFFFF).out);
  Writer zeroTiles;
  // Zero-size tiles with a count of 5.
  zeroTiles.record(1, "t", Writer(false).u8(0).u8(0).i32(5).out);
  Writer hugeMap;
  // A map with an empty tile set name and huge dimensions but no cell data.
  hugeMap.record(1, "t", tilesetPayload(8, 8, 1))
      .record(2, "t", Writer(false).u8(0).i32(0x7FFFFFFF).i32(0x7FFFFFFF).out);
  Writer nonSquare;
  // Tiles 8 wide and 4 high; the message expects 8 × 8.
  nonSquare.record(1, "t", tilesetPayload(8, 4, 1));
  Writer hugeSprite;
  hugeSprite.record(3, "s", Writer(false).u8(255).u8(255).i32(1000000).out);
  Writer flat;
  // Width 5 and height 0; the message expects 5 × 5, squaring the width.
  flat.record(1, "t", Writer(false).u8(5).u8(0).i32(1).out);
  auto trailing = compress(raw);
  // Two extra bytes after the end of the compressed stream.
  trailing.insert(trailing.end(), {0x12, 0x34});
  // Compressed bytes read as plain fail on the magic, and plain bytes read as compressed fail
  // zlib's header check. Each cut-off fails as End of input.
  const Case cases[] = {
      {vyx::makeBytes(ByteVector{0x4D, 0x4F}), false, "End of input"},
      {vyx::makeBytes(bigEndian), false, "Invalid magic number"},
      {vyx::makeBytes(compress(raw)), false, "Invalid magic number"},
      {vyx::makeBytes(raw), true, "Inflate error: incorrect header check"},
      {cut(raw.size() - 1), false, "End of input"},  // payload cut short
      {cut(6), false, "End of input"},               // inside the name length
      {negative.bytes(), false, "Outside bounds"},
      {hugeTiles.bytes(), false, "End of input"},
      {zeroTiles.bytes(), false, "Invalid tile set 't': 5 tiles of size 0"},
      {hugeMap.bytes(), false, "End of input"},
      {nonSquare.bytes(), false, "Invalid data sise for the tile (8 x 8 = 64 bytes expected)"},
      {hugeSprite.bytes(), false, "End of input"},
      {flat.bytes(), false, "Invalid data sise for the tile (5 x 5 = 25 bytes expected)"},
      {vyx::makeBytes(trailing), true, "Inflate error: data after the end of the stream"},
  };
  for (size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(loadError(cases[i].bytes, cases[i].compressed), cases[i].error) << i;
}

TEST(Rom, InflateRefusesStreamsPastTheLimit) {
  // 100000 zeros pass the default limit, a limit of 50000 refuses them, and a stream cut in half
  // is refused.
  ByteVector zeros(100000, 0);
  auto packed = compress(zeros);
  EXPECT_EQ(Rom::inflate(packed)->size(), zeros.size());
  EXPECT_THROW(Rom::inflate(packed, 50000), vyx::Error);
  packed.resize(packed.size() / 2);
  EXPECT_THROW(Rom::inflate(packed), vyx::Error);
}

TEST(RomChunk, WriteProducesTheRecordLayout) {
  vyx::rom::RomChunk chunk(3, "ab", vyx::makeBytes(ByteVector{7, 8}));
  ByteVector out;
  chunk.write(out);
  // Type, name length, name, size 2 little-endian, payload.
  EXPECT_EQ(out, (ByteVector{3, 2, 'a', 'b', 2, 0, 0, 0, 7, 8}));
  // A 256-character name does not fit the one-byte length, so write throws.
  vyx::rom::RomChunk longName(5, std::string(256, 'n'), nullptr);
  EXPECT_THROW(longName.write(out), vyx::Error);
}

TEST(Rom, AMapWithNoColumnsReadsNoCellsWhateverItsRowCount) {
  TraceCapture capture;
  Writer w;
  // A map with an empty tile set name and width 0; its height value is never used, since no
  // columns means no cells and no rows.
  w.record(1, "t", tilesetPayload(8, 8, 1)).record(2, "t", Writer(false).u8(0).i32(0).i32(0x66060100).out);
  auto map = Rom::fromBytes(w.bytes())->tilemaps.get("t");
  ASSERT_TRUE(map);
  EXPECT_TRUE(map->map.empty());
}

// A map or font read before its tile set (or without one) gets no tile set: the map keeps its cells,
// draws nothing and scrolls harmlessly; a tile set of the same name read later does not bind to it.
TEST(Rom, MapsAndFontsWithoutAnEarlierTileSetHaveNone) {
  TraceCapture capture;
  Writer w;
  // Map "lonely" has an empty tile set name and is 2 × 1, with cells (1, flipX) and (3). Font "f"
  // comes before "font:f", and both tile sets are read after the records that would use them.
  w.record(2, "lonely", Writer(false).u8(0).i32(2).i32(1).u16(1).u8(1).u8(0).u8(0).u16(3).u8(0).u8(0).u8(0).out)
      .record(4, "f", {65, 66})
      .record(1, "lonely", tilesetPayload(8, 8, 1))
      .record(1, "font:f", tilesetPayload(8, 8, 2));
  auto rom = Rom::fromBytes(w.bytes());
  auto map = rom->tilemaps.get("lonely");
  auto font = rom->fonts.get("f");
  ASSERT_TRUE(map);
  ASSERT_TRUE(font);
  EXPECT_FALSE(map->tileset);
  EXPECT_FALSE(font->tileset);
  EXPECT_EQ(font->characters, u"AB");
  ASSERT_TRUE(rom->tilesets.get("lonely"));
  ASSERT_EQ(map->map.size(), 1u);
  ASSERT_EQ(map->map[0].size(), 2u);
  EXPECT_EQ(map->map[0][0].index, 1);
  EXPECT_TRUE(map->map[0][0].flipX);
  EXPECT_EQ(map->map[0][1].index, 3);

  vyx::FrameBuffer screen(std::make_shared<const vyx::Palette>(std::vector<int32_t>{0, 0xFFFFFF}), 16, 8,
                          vyx::PixelFormat::RGBA);
  screen.fill(2);
  // Without a tile set every scroll request, up to the int32 maximum, leaves scroll at 0.
  for (int32_t scroll : {0, 5, -1, 2147483647}) {
    EXPECT_EQ(map->set_scrollX(scroll), 0);
    EXPECT_EQ(map->set_scrollY(scroll), 0);
  }
  map->render(screen);
  // Rendering leaves the screen's fill of 2 untouched.
  EXPECT_EQ(*screen.indexBuffer, ByteVector(16 * 8, 2));
}
