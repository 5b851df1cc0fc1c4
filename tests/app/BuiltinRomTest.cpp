/*
 * Checks the ROM built into the program. Its hex text decodes to a zlib stream, the stream
 * inflates to the container the generator wrote, and that container holds fourteen chunks in a
 * fixed order. The tilesets, tilemap, sprites and font read from it must have the expected sizes,
 * frames, durations and palette indices. Each test decodes the text again through builtin(). Each
 * test that loads the ROM installs a silent trace sink around Rom::fromBytes and sets the sink
 * back to null afterwards, so later tests start with no sink.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>

#include "BuiltinRom.h"
#include "Main.h"
#include "support/Errors.h"
#include "vyx/Trace.h"
#include "vyx/Utf16.h"
#include "vyx/rom/ByteInput.h"
#include "vyx/rom/Rom.h"
#include "vyx/rom/RomChunk.h"
#include "vyx/text/Textmap.h"

using vyx::rom::Rom;

namespace {
// Each call decodes the whole embedded text again; its 6672 hex digits give 3336 bytes.
vyx::Bytes builtin() { return Main::decodeHex({BUILTIN_ROM_HEX, BUILTIN_ROM_HEX_LENGTH}); }

// Lines caught by the trace sink, kept behind a function so the sink lambda can reach them without
// capturing anything.
std::vector<std::string>& tracedLines() {
  static std::vector<std::string> lines;
  return lines;
}

// The distinct byte values of a pixel buffer, sorted by std::set, so std::includes can compare
// them with an expected set.
std::set<int> indicesOf(const vyx::ByteVector& pixels) { return std::set<int>(pixels.begin(), pixels.end()); }

// Every integer from `from` to `to`, both ends included: range(2, 11) holds ten values.
std::set<int> range(int from, int to) {
  std::set<int> s;
  for (int i = from; i <= to; ++i) s.insert(i);
  return s;
}

// The 162 characters of the russian font in tile order; the last test expects character i to print
// tile i + 1.
const std::u16string kRussian =
    u"!\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]\u2191_\u2713abcdefghijklmnopqrstuvwxyz\u00A3|"
    u"\u2190\u2592\u2593\u0410\u0411\u0412\u0413\u0414\u0415\u0401\u0416\u0417\u0418\u0419\u041A\u041B\u041C\u041D"
    u"\u041E\u041F\u0420\u0421\u0422\u0423\u0424\u0425\u0426\u0427\u0428\u0429\u042A\u042B\u042C\u042D\u042E\u042F"
    u"\u0430\u0431\u0432\u0433\u0434\u0435\u0451\u0436\u0437\u0438\u0439\u043A\u043B\u043C\u043D\u043E\u043F\u0440"
    u"\u0441\u0442\u0443\u0444\u0445\u0446\u0447\u0448\u0449\u044A\u044B\u044C\u044D\u044E\u044F\u2B24";
}  // namespace

TEST(BuiltinRom, IsOneZlibStreamOfTheFourteenChunksInOrder) {
  // The length constant must agree with strlen, so the text holds no NUL before its stated end.
  EXPECT_EQ(BUILTIN_ROM_HEX_LENGTH, std::strlen(BUILTIN_ROM_HEX));
  auto bytes = builtin();
  ASSERT_GE(bytes->size(), 2u);
  // The two leading bytes are the zlib header of a stream compressed at the best level.
  EXPECT_EQ((*bytes)[0], 0x78);
  EXPECT_EQ((*bytes)[1], 0xDA);
  // The container is walked chunk by chunk here rather than through Rom::fromBytes, so the test
  // sees each chunk's type and name in stream order.
  auto container = Rom::inflate(*bytes);
  EXPECT_EQ(container->size(), 30191u);
  vyx::rom::ByteInput in(container);
  EXPECT_EQ(in.readInt32(), Rom::MAGIC_NUMBER);
  std::vector<std::pair<int, std::string>> records;
  // Reads chunks until the input is used up; a null chunk stops the test instead of looping.
  while (!in.atEnd()) {
    auto chunk = vyx::rom::RomChunk::read(in);
    ASSERT_TRUE(chunk);
    records.emplace_back(chunk->chunkType, chunk->name);
  }
  const std::vector<std::pair<int, std::string>> table = {
      {1, "tiles"},   {1, "score_font"}, {1, "ui_bg"},        {2, "ui_bg"},  {3, "big_laser"},
      {3, "button"},  {3, "logo"},       {3, "tank_bullet"},  {3, "select"}, {3, "laser"},
      {3, "rockets"}, {3, "mega_tank"},  {1, "font:russian"}, {4, "russian"}};
  EXPECT_EQ(records, table);
}

TEST(BuiltinRom, TextIsTheExactStreamTheStartUpTraceShows) {
  const std::string_view text(BUILTIN_ROM_HEX, BUILTIN_ROM_HEX_LENGTH);
  // 6672 hex digits at two per byte decode to 3336 bytes, the count the start-up trace reports.
  EXPECT_EQ(text.size(), 6672u);
  // Only lowercase hex digits: no whitespace, no uppercase and no prefix.
  EXPECT_EQ(text.find_first_not_of("0123456789abcdef"), std::string_view::npos);
  auto bytes = builtin();
  ASSERT_EQ(bytes->size(), 3336u);
  EXPECT_EQ((*bytes)[0], 0x78);
  EXPECT_EQ((*bytes)[1], 0xDA);
  // The inflated stream is the container the generator built from the artwork, byte for byte.
  std::ifstream in(VYX_BINARY_DIR "/generated/rom.bin", std::ios::binary);
  ASSERT_TRUE(in);
  const vyx::ByteVector container((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(*Rom::inflate(*bytes), container);

  // Old lines are cleared before the capturing sink goes in, and the sink is removed right after
  // the load, so only that one call is traced.
  tracedLines().clear();
  vyx::setTraceSink([](const std::string& line) { tracedLines().push_back(line); });
  Rom::fromBytes(bytes, true);
  vyx::setTraceSink(nullptr);
  // Loading the compressed ROM traces exactly one line, which ends with the byte count of the
  // compressed input.
  ASSERT_EQ(tracedLines().size(), 1u);
  EXPECT_NE(tracedLines()[0].find(": Loading ROM: 3336 bytes (compressed)"), std::string::npos) << tracedLines()[0];
}

TEST(BuiltinRom, HexTextIsDecodedWithChecks) {
  struct Case {
    std::string text;
    std::string error;
    vyx::ByteVector bytes;
  };
  // The digit count is checked before the digits: "78 da" has five characters and fails on the
  // count, while "78 d" has four and fails on the space at position 2. Uppercase digits decode,
  // and empty text gives an empty buffer.
  const Case cases[] = {
      {"", "(no error)", {}},
      {"00ff7aA0", "(no error)", {0x00, 0xFF, 0x7A, 0xA0}},
      {"78d", "ROM text has an odd number of hex digits (3)", {}},
      {"78dg", "ROM text has a non-hex digit at position 3", {}},
      {"x8da", "ROM text has a non-hex digit at position 0", {}},
      {"78 da", "ROM text has an odd number of hex digits (5)", {}},
      {"78 d", "ROM text has a non-hex digit at position 2", {}},
  };
  for (const auto& c : cases) {
    vyx::Bytes decoded;
    // decoded is assigned only when the decoder returns, so for the error cases the byte
    // comparison below is skipped.
    EXPECT_EQ(testing_support::errorOf([&] { decoded = Main::decodeHex(c.text); }), c.error) << c.text;
    if (decoded) {
      EXPECT_EQ(*decoded, c.bytes) << c.text;
    }
  }
}

TEST(BuiltinRom, AssetsHaveTheirSizesFramesAndColours) {
  vyx::setTraceSink([](const std::string&) {});
  auto rom = Rom::fromBytes(builtin(), true);
  vyx::setTraceSink(nullptr);
  struct TilesetCase {
    std::string name;
    int tiles;
    std::set<int> colours;
  };
  // Each tileset's tiles may use only the listed indices. std::includes checks that the used set
  // is a subset, so a tileset that uses fewer indices still passes.
  const TilesetCase tilesets[] = {{"tiles", 8,
                                   [] {
                                     auto s = range(2, 11);
                                     s.insert({0, 14, 15});
                                     return s;
                                   }()},
                                  {"score_font", 12, {0, 9, 10}},
                                  {"ui_bg", 28, range(0, 6)},
                                  {"font:russian", 162, {0, 9, 10}}};
  for (const auto& t : tilesets) {
    auto set = rom->tilesets.get(t.name);
    ASSERT_TRUE(set) << t.name;
    EXPECT_EQ(set->tileSize, 8);
    EXPECT_EQ(set->get_numTiles(), t.tiles) << t.name;
    std::set<int> used;
    for (const auto& tile : set->tiles) {
      auto c = indicesOf(*tile->indecies);
      used.insert(c.begin(), c.end());
    }
    EXPECT_TRUE(std::includes(t.colours.begin(), t.colours.end(), used.begin(), used.end())) << t.name;
  }
  auto map = rom->tilemaps.get("ui_bg");
  ASSERT_TRUE(map);
  EXPECT_EQ(map->hTiles, 20);
  EXPECT_EQ(map->vTiles, 18);
  std::set<int> numbers;
  // Walks all 20 × 18 = 360 cells, c being the column and r the row. No cell may be flipped or
  // rotated, and together the cells must use exactly the indices 0 to 28.
  for (int r = 0; r < 18; ++r) {
    for (int c = 0; c < 20; ++c) {
      auto* cell = map->get(c, r);
      numbers.insert(cell->index);
      EXPECT_FALSE(cell->flipX || cell->flipY || cell->rot90cw);
    }
  }
  EXPECT_EQ(numbers, range(0, 28));

  struct SpriteCase {
    std::string name;
    int w, h, frames, duration;
    std::set<int> colours;
  };
  // Width, height, frame count, frame duration and allowed indices for each of the eight sprites;
  // every frame of a sprite must carry the same duration.
  const SpriteCase sprites[] = {
      {"big_laser", 13, 32, 7, 25, {0, 9, 10}},
      {"button", 16, 17, 2, 100, {0, 3, 5, 6, 8, 11}},
      {"logo", 96, 58, 1, 100, {0, 5, 8, 11, 12}},
      {"tank_bullet", 5, 7, 1, 100, {0, 5, 8, 11}},
      {"select", 12, 12, 1, 100, {0, 14, 15}},
      {"laser", 16, 16, 4, 50, {0, 9, 10}},
      {"rockets", 16, 16, 3, 100,
       [] {
         // Builds {0, 2 to 6, 8 to 11, 14, 15}.
         auto s = range(2, 6);
         auto t = range(8, 11);
         s.insert(t.begin(), t.end());
         s.insert({0, 14, 15});
         return s;
       }()},
      {"mega_tank", 112, 30, 1, 100, {0, 5, 8, 11, 12}},
  };
  EXPECT_EQ(rom->sprites.size(), 8u);
  for (const auto& s : sprites) {
    auto sprite = rom->sprites.get(s.name);
    ASSERT_TRUE(sprite) << s.name;
    EXPECT_EQ(sprite->width, s.w) << s.name;
    EXPECT_EQ(sprite->height, s.h) << s.name;
    ASSERT_EQ(static_cast<int>(sprite->frames->size()), s.frames) << s.name;
    for (const auto& frame : *sprite->frames) {
      EXPECT_EQ(frame->duration, s.duration) << s.name;
      auto used = indicesOf(*frame->data);
      EXPECT_TRUE(std::includes(s.colours.begin(), s.colours.end(), used.begin(), used.end())) << s.name;
    }
  }
  ASSERT_EQ(rom->fonts.size(), 1u);
  EXPECT_EQ(rom->fonts.get("russian")->characters, kRussian);
  // The font chunk comes after the "font:russian" tileset chunk in the stream, and the font must
  // refer to that same tileset.
  EXPECT_EQ(rom->fonts.get("russian")->tileset, rom->tilesets.get("font:russian"));
}

TEST(BuiltinRom, EveryRussianCharacterPrintsItsOwnTile) {
  vyx::setTraceSink([](const std::string&) {});
  auto rom = Rom::fromBytes(builtin(), true);
  vyx::setTraceSink(nullptr);
  auto font = rom->fonts.get("russian");
  ASSERT_EQ(font->characters.size(), 162u);
  // A one-row textmap one cell wider than the font, so all 162 characters and a trailing space
  // fit. Character i must land on tile i + 1, and the space on tile 0.
  vyx::text::Textmap text(font->tileset, 163, 1, font->characters, font->firstTileIndex);
  text.textAt(0, 0, font->characters + u" ");
  for (int i = 0; i < 162; ++i) EXPECT_EQ(text.get(i, 0)->index, i + 1) << i;
  EXPECT_EQ(text.get(162, 0)->index, 0);
}
