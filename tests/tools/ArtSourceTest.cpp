/*
 * Checks ArtSource::parse, which reads a line-based art description (header keys, then rows of
 * pixel characters) into a kind, sizes and frames of palette indices. A table of malformed inputs
 * requires each message to start with the file name and the 1-based line where the fault is found.
 */
#include "tools/ArtSource.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace tools {
namespace {

// Turns a parse failure into its message so a table can compare texts; input that parses gives
// "(no error)", which matches no expected message.
std::string parseError(const std::string& text) {
  try {
    ArtSource::parse(text, "x.txt");
  } catch (const std::runtime_error& e) {
    return e.what();
  }
  return "(no error)";
}

TEST(ArtSource, ReadsASpriteFrameByFrame) {
  // Comment lines, blank lines, CRLF endings and a comment between two rows are all skipped, and
  // the one 'duration' is given to every frame.
  ArtSource art = ArtSource::parse(
      "# two frames\n"
      "kind sprite\n"
      "name blink\n"
      "size 3 2\n"
      "frames 2\n"
      "duration 25\n"
      "\n"
      "frame open\n"
      ".19\n"
      "acf\n"
      "frame shut\r\n"
      "...\r\n"
      "# a comment between rows\n"
      "b.2\n",
      "blink.txt");
  EXPECT_EQ(art.kind, ArtKind::Sprite);
  EXPECT_EQ(art.name, "blink");
  EXPECT_EQ(art.width, 3);
  EXPECT_EQ(art.height, 2);
  EXPECT_EQ(art.gridWidth, 0);
  ASSERT_EQ(art.frames.size(), 2u);
  EXPECT_EQ(art.frames[0].durationMs, 25);
  EXPECT_EQ(art.frames[1].durationMs, 25);
  // Rows read left to right, top to bottom: '.' is 0, digits keep their value and 'a' to 'f' are
  // 10 to 15, so ".19" then "acf" give 0, 1, 9, 10, 12, 15.
  EXPECT_EQ(art.frames[0].pixels, (std::vector<uint8_t>{0, 1, 9, 10, 12, 15}));
  EXPECT_EQ(art.frames[1].pixels, (std::vector<uint8_t>{0, 0, 0, 11, 0, 2}));
}

TEST(ArtSource, ATileSetIsOneFrameWithoutMarker) {
  ArtSource art = ArtSource::parse("kind tileset\nname t\nsize 4 2\ngrid 2 2\n1234\n5678\n", "t.txt");
  EXPECT_EQ(art.kind, ArtKind::Tileset);
  EXPECT_EQ(art.gridWidth, 2);
  EXPECT_EQ(art.gridHeight, 2);
  ASSERT_EQ(art.frames.size(), 1u);
  // Without a 'duration' line a frame lasts 100.
  EXPECT_EQ(art.frames[0].durationMs, 100);
  EXPECT_EQ(art.frames[0].pixels, (std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST(ArtSource, AFontKeepsItsCharactersAsText) {
  // A 2 x 4 image on a 2 x 2 grid holds two cells, one per character; chars keeps the UTF-8 text
  // and characters() gives it as UTF-32.
  ArtSource art = ArtSource::parse("kind font\nname f\nsize 2 4\ngrid 2 2\nchars Я#\n11\n11\n22\n22\n", "f.txt");
  EXPECT_EQ(art.chars, "Я#");
  EXPECT_EQ(art.characters(), U"Я#");
}

TEST(ArtSource, ErrorsNameTheFileAndLine) {
  const std::string sprite = "kind sprite\nname s\nsize 3 2\nframes 2\n";
  struct Case {
    std::string text;
    std::string error;
  };
  const Case cases[] = {
      {sprite + "frame\n...\n.x.\n", "x.txt:7: bad character 'x' in column 2"},
      {sprite + "frame\n...\nA..\n", "x.txt:7: bad character 'A' in column 1"},
      {sprite + "frame\n...\n....\n", "x.txt:7: row of 4 pixels, 3 expected"},
      {sprite + "frame\n...\n\nframe\n...\n...\n", "x.txt:8: frame 1 (line 5) has 1 rows, 2 expected"},
      {sprite + "frame\n...\n...\nframe\n...\n", "x.txt:9: frame 2 (line 8) has 1 rows, 2 expected"},
      {sprite + "...\n...\n", "x.txt:6: 1 frames, 2 declared"},
      {sprite + "...\n...\n...\n...\n...\n", "x.txt:9: more than the 2 frames declared"},
      {sprite + "frame\nframe\n", "x.txt:6: frame 1 (line 5) has 0 rows, 2 expected"},
      {sprite + "...\nsize 3 3\n", "x.txt:6: 'size' after the pixels"},
      {"kind sprite\nsize 3 2\n...\n", "x.txt:3: missing 'name' before the pixels"},
      {"name s\nsize 3 2\n...\n", "x.txt:3: missing 'kind' before the pixels"},
      {"kind sprite\nname s\n...\n", "x.txt:3: missing 'size' before the pixels"},
      {"kind tile\n", "x.txt:1: unknown kind 'tile' (tileset, tilemap, sprite or font)"},
      {"kind sprite\nname s\nsize 0 2\n", "x.txt:3: 'size' values must lie in 1 to 65535"},
      {"kind sprite\nname s\nsize 3\n", "x.txt:3: 'size' takes two whole numbers"},
      {"kind sprite\nname s\nsize 256 1\n.\n", "x.txt:4: a sprite is at most 255 x 255 pixels"},
      {"kind sprite\nname s\nsize 1 1\nduration 70000\n", "x.txt:4: 'duration' must lie in 0 to 65535"},
      {"kind sprite\nname s\nsize 2 2\ngrid 1 1\n..\n", "x.txt:5: a sprite takes no 'grid'"},
      {"kind tileset\nname t\nsize 8 8\n........\n", "x.txt:4: a tileset needs 'grid'"},
      {"kind tileset\nname t\nsize 6 4\ngrid 4 4\n......\n", "x.txt:5: the size is not a whole number of grid cells"},
      {"kind tilemap\nname t\nsize 2 2\ngrid 2 2\nframes 2\n..\n", "x.txt:6: a tilemap has exactly one frame"},
      {"kind font\nname f\nsize 2 2\ngrid 2 2\n..\n..\n", "x.txt:5: a font needs 'chars'"},
      {"kind font\nname f\nsize 2 4\ngrid 2 2\nchars abc\n11\n11\n11\n11\n", "x.txt:5: 3 characters for 2 grid cells"},
      {"kind font\nname f\nsize 2 2\ngrid 2 2\nchars \xC3\n..\n..\n", "x.txt:5: 'chars' is not valid UTF-8"},
      {"kind font\nname f\nsize 2 2\ngrid 2 2\nchars \xC0\xAF\n..\n..\n", "x.txt:5: 'chars' is not valid UTF-8"},
      {"kind tileset\nname t\nsize 2 2\ngrid 2 2\nchars a\n..\n..\n", "x.txt:6: only a font takes 'chars'"},
      {"kind sprite\nname s\nsize 1 1\n", "x.txt:3: no pixels"},
  };
  for (const auto& c : cases) EXPECT_EQ(parseError(c.text), c.error) << c.text;
}

TEST(ArtSource, AMissingFileIsAnError) { EXPECT_THROW(ArtSource::load("/nonexistent/art.txt"), std::runtime_error); }

}  // namespace
}  // namespace tools
