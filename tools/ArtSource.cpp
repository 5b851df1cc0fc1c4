/*
 * Reads a text art source into an ArtSource. parse walks the lines once, taking header keywords
 * until the first frame or pixel row. At that point finishHeader checks the header as a whole, and
 * no keyword may follow. Pixel rows then fill frames through openFrame and closeFrame, which share
 * the current frame pointer and its row count; a frame starts at a "frame" line, at the first row,
 * or when the open one is full. Each broken rule throws a std::runtime_error naming the file and
 * line. load reads one file, and loadFolder loads every .txt below a folder in sorted order.
 */
#include "tools/ArtSource.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>

namespace tools {

namespace {

constexpr int64_t MAX_SIDE = 65535;       // what an Aseprite document can hold
// 1 << 24 is 16,777,216 pixels. The check multiplies in 64 bits, since two sides of up to 65535
// overflow 32.
constexpr int64_t MAX_PIXELS = 1 << 24;   // per frame: far above any picture of the ROM
constexpr int64_t MAX_SPRITE_SIDE = 255;  // a sprite chunk keeps each side in one byte
constexpr int64_t MAX_GRID = 255;         // a tile set chunk keeps each tile side in one byte
constexpr int64_t MAX_FRAMES = 65535;
constexpr int64_t MAX_DURATION = 65535;  // milliseconds, an Aseprite frame's 16-bit field

[[noreturn]] void fail(const std::string& file, int line, const std::string& what) {
  throw std::runtime_error(file + ":" + std::to_string(line) + ": " + what);
}

int pixelValue(char c) {
  // '0' is not a pixel, because index 0 is written '.'. A row holds only '.', 1 to 9 and lowercase
  // a to f, and since every keyword has a letter past 'f', no keyword line reads as a row.
  if (c == '.') return 0;
  if (c >= '1' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

std::optional<ArtKind> kindByName(const std::string& name) {
  for (ArtKind kind : {ArtKind::Tileset, ArtKind::Tilemap, ArtKind::Sprite, ArtKind::Font}) {
    if (name == kindName(kind)) return kind;
  }
  return std::nullopt;
}

bool isKeyword(const std::string& word) {
  static const char* const KEYWORDS[] = {"kind", "name", "size", "grid", "frames", "duration", "chars", "frame"};
  return std::any_of(std::begin(KEYWORDS), std::end(KEYWORDS), [&](const char* k) { return word == k; });
}

// Decodes UTF-8; nullopt for a malformed sequence, an overlong form, a surrogate or a code point past U+10FFFF.
std::optional<std::u32string> decodeUtf8(const std::string& text) {
  std::u32string out;
  size_t i = 0;
  while (i < text.size()) {
    auto byte = [&](size_t k) { return static_cast<uint8_t>(text[k]); };
    uint8_t lead = byte(i);
    int extra;
    char32_t cp;
    if (lead < 0x80) {
      extra = 0;
      cp = lead;
    } else if ((lead & 0xE0) == 0xC0) {
      extra = 1;
      cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
      extra = 2;
      cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
      extra = 3;
      cp = lead & 0x07;
    } else {
      // A continuation byte (80 to BF), or F8 and above, cannot start a sequence.
      return std::nullopt;
    }
    // Rejects a sequence cut short by the end of the text, before any of its continuation bytes is
    // read.
    if (i + static_cast<size_t>(extra) >= text.size() && extra > 0) return std::nullopt;
    for (int k = 1; k <= extra; ++k) {
      if ((byte(i + k) & 0xC0) != 0x80) return std::nullopt;
      cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    static const char32_t MIN_FOR[] = {0, 0x80, 0x800, 0x10000};
    // Each length has a least code point, so an overlong form fails: C0 80 decodes to 0, below
    // 0x80. Leads F5 to F7 pass the mask but exceed 0x10FFFF.
    if (cp < MIN_FOR[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
    out.push_back(cp);
    i += static_cast<size_t>(extra) + 1;
  }
  return out;
}

// "12 34" -> two integers within [low, high].
void readPair(const std::string& file, int line, std::istringstream& in, const std::string& key, int64_t low,
              int64_t high, int32_t& first, int32_t& second) {
  int64_t a = 0, b = 0;
  std::string rest;
  // A leftover word fails as well as a missing number: "8 8 x" fails on the x, and "8" on the
  // absent second value.
  if (!(in >> a >> b) || (in >> rest)) fail(file, line, "'" + key + "' takes two whole numbers");
  // Values are read as 64-bit and range-checked before the narrowing cast.
  if (a < low || a > high || b < low || b > high) {
    fail(file, line, "'" + key + "' values must lie in " + std::to_string(low) + " to " + std::to_string(high));
  }
  first = static_cast<int32_t>(a);
  second = static_cast<int32_t>(b);
}

int32_t readOne(const std::string& file, int line, std::istringstream& in, const std::string& key, int64_t low,
                int64_t high) {
  int64_t a = 0;
  std::string rest;
  if (!(in >> a) || (in >> rest)) fail(file, line, "'" + key + "' takes one whole number");
  if (a < low || a > high) {
    fail(file, line, "'" + key + "' must lie in " + std::to_string(low) + " to " + std::to_string(high));
  }
  return static_cast<int32_t>(a);
}

}  // namespace

const char* kindName(ArtKind kind) {
  switch (kind) {
    case ArtKind::Tileset:
      return "tileset";
    case ArtKind::Tilemap:
      return "tilemap";
    case ArtKind::Sprite:
      return "sprite";
    case ArtKind::Font:
      return "font";
  }
  // Reached only for a value outside the four enumerators.
  return "?";
}

// Invalid UTF-8 gives an empty string. parse has already rejected any chars text it read that is
// not valid.
std::u32string ArtSource::characters() const { return decodeUtf8(chars).value_or(std::u32string()); }

ArtSource ArtSource::parse(const std::string& text, const std::string& file) {
  ArtSource art;
  std::optional<ArtKind> kind;
  bool haveName = false, haveSize = false, haveGrid = false, haveChars = false;
  // frames defaults to 1 and duration to 100 ms. Keywords are refused after the pixels, so every
  // frame gets the same duration.
  int32_t frameCount = 1;
  int32_t duration = 100;
  bool headerDone = false;
  int charsLine = 0;

  // Points into art.frames.back(). openFrame resets it after each push_back, since a growing
  // vector may move the frames.
  std::vector<uint8_t>* pixels = nullptr;  // the frame being filled
  int32_t rowsInFrame = 0;
  int frameLine = 0;

  // Checks the header once the first frame or pixel row shows up.
  auto finishHeader = [&](int line) {
    if (!kind) fail(file, line, "missing 'kind' before the pixels");
    if (!haveName) fail(file, line, "missing 'name' before the pixels");
    if (!haveSize) fail(file, line, "missing 'size' before the pixels");
    // Every kind but a sprite is tiled and needs a grid. Size and grid are only both known here,
    // so the whole-cell check waits for this point.
    bool tiled = *kind != ArtKind::Sprite;
    if (tiled && !haveGrid) fail(file, line, std::string("a ") + kindName(*kind) + " needs 'grid'");
    if (!tiled && haveGrid) fail(file, line, "a sprite takes no 'grid'");
    if (*kind == ArtKind::Sprite && (art.width > MAX_SPRITE_SIDE || art.height > MAX_SPRITE_SIDE)) {
      fail(file, line, "a sprite is at most 255 x 255 pixels");
    }
    if (tiled && frameCount != 1) fail(file, line, std::string("a ") + kindName(*kind) + " has exactly one frame");
    if (tiled && (art.width % art.gridWidth != 0 || art.height % art.gridHeight != 0)) {
      fail(file, line, "the size is not a whole number of grid cells");
    }
    if (*kind == ArtKind::Font && !haveChars) fail(file, line, "a font needs 'chars'");
    if (*kind != ArtKind::Font && haveChars) fail(file, line, "only a font takes 'chars'");
    if (static_cast<int64_t>(art.width) * art.height > MAX_PIXELS) fail(file, line, "the picture is too large");
    art.kind = *kind;
    headerDone = true;
  };
  auto closeFrame = [&](int line) {
    // Does nothing when no frame is open, as before the first one.
    if (pixels && rowsInFrame != art.height) {
      fail(file, line,
           "frame " + std::to_string(art.frames.size()) + " (line " + std::to_string(frameLine) + ") has " +
               std::to_string(rowsInFrame) + " rows, " + std::to_string(art.height) + " expected");
    }
    pixels = nullptr;
  };
  auto openFrame = [&](int line) {
    // Fails on the frame past the declared count, whether a "frame" line or a row after a full
    // frame opened it.
    if (static_cast<int32_t>(art.frames.size()) == frameCount) {
      fail(file, line, "more than the " + std::to_string(frameCount) + " frames declared");
    }
    // A new frame starts all zero, that is transparent, with the duration in force.
    art.frames.push_back(ArtFrame{duration, std::vector<uint8_t>(static_cast<size_t>(art.width) * art.height, 0)});
    pixels = &art.frames.back().pixels;
    rowsInFrame = 0;
    frameLine = line;
  };

  std::istringstream input(text);
  std::string raw;
  int line = 0;
  while (std::getline(input, raw)) {
    ++line;
    // Files are read in binary mode, so a CRLF line keeps its '\r' until here.
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    // Only a '#' in the first column marks a comment.
    if (raw.empty() || raw[0] == '#') continue;
    std::istringstream words(raw);
    std::string word;
    words >> word;
    if (word.empty()) continue;  // blank but for spaces

    if (word == "frame") {
      if (!headerDone) finishHeader(line);
      closeFrame(line);
      openFrame(line);
      continue;
    }
    if (isKeyword(word)) {
      if (headerDone) fail(file, line, "'" + word + "' after the pixels");
      if (word == "kind") {
        std::string value, rest;
        words >> value;
        if (words >> rest) fail(file, line, "'kind' takes one word");
        kind = kindByName(value);
        if (!kind) fail(file, line, "unknown kind '" + value + "' (tileset, tilemap, sprite or font)");
      } else if (word == "name") {
        std::string value;
        std::getline(words, value);
        // Leading and trailing spaces are trimmed, so "name  tank " gives "tank". Inner spaces
        // stay.
        value.erase(0, value.find_first_not_of(' '));
        while (!value.empty() && value.back() == ' ') value.pop_back();
        if (value.empty() || value.size() > 255) fail(file, line, "'name' takes 1 to 255 bytes");
        art.name = value;
        haveName = true;
      } else if (word == "size") {
        readPair(file, line, words, word, 1, MAX_SIDE, art.width, art.height);
        haveSize = true;
      } else if (word == "grid") {
        readPair(file, line, words, word, 1, MAX_GRID, art.gridWidth, art.gridHeight);
        haveGrid = true;
      } else if (word == "frames") {
        frameCount = readOne(file, line, words, word, 1, MAX_FRAMES);
      } else if (word == "duration") {
        duration = readOne(file, line, words, word, 0, MAX_DURATION);
      } else {  // chars: everything after "chars ", taken as it is
        // Everything after the first six characters, "chars" and one separator, is kept as it is,
        // spaces included. Several chars lines join in order, and charsLine keeps the last for the
        // count error.
        std::string value = raw.size() > 6 ? raw.substr(6) : std::string();
        if (!decodeUtf8(value)) fail(file, line, "'chars' is not valid UTF-8");
        art.chars += value;
        haveChars = true;
        charsLine = line;
      }
      continue;
    }

    // A pixel row.
    if (!headerDone) finishHeader(line);
    if (!pixels) openFrame(line);
    // A row after a full frame opens the next one, so frames can follow with no "frame" line: with
    // height 8, row 9 starts frame 1.
    if (rowsInFrame == art.height) {
      closeFrame(line);
      openFrame(line);
    }
    // Characters are checked before the length, so the error can name the bad column.
    for (size_t x = 0; x < raw.size(); ++x) {
      if (pixelValue(raw[x]) < 0) {
        fail(file, line, "bad character '" + std::string(1, raw[x]) + "' in column " + std::to_string(x + 1));
      }
    }
    if (static_cast<int64_t>(raw.size()) != art.width) {
      fail(file, line, "row of " + std::to_string(raw.size()) + " pixels, " + std::to_string(art.width) + " expected");
    }
    for (int32_t x = 0; x < art.width; ++x) {
      (*pixels)[static_cast<size_t>(rowsInFrame) * art.width + x] = static_cast<uint8_t>(pixelValue(raw[x]));
    }
    ++rowsInFrame;
  }

  if (!headerDone) fail(file, line, "no pixels");
  // Checks the row count of the last frame. A short frame earlier was caught when the next one
  // opened.
  closeFrame(line);
  if (static_cast<int32_t>(art.frames.size()) != frameCount) {
    fail(file, line, std::to_string(art.frames.size()) + " frames, " + std::to_string(frameCount) + " declared");
  }
  if (art.kind == ArtKind::Font) {
    // One character per grid cell, blank cells included. A 128 x 48 font on an 8 x 8 grid needs 16
    // * 6 = 96 characters.
    int64_t cells = static_cast<int64_t>(art.width / art.gridWidth) * (art.height / art.gridHeight);
    int64_t count = static_cast<int64_t>(art.characters().size());
    if (count != cells) {
      fail(file, charsLine, std::to_string(count) + " characters for " + std::to_string(cells) + " grid cells");
    }
  }
  return art;
}

ArtSource ArtSource::load(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(path.string() + ": cannot be read");
  std::ostringstream text;
  text << in.rdbuf();
  return parse(text.str(), path.string());
}

std::vector<ArtSource> ArtSource::loadFolder(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> paths;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file() && entry.path().extension() == ".txt") paths.push_back(entry.path());
  }
  // Sorting makes the order independent of the directory walk. Any file that fails to load aborts
  // the whole list.
  std::sort(paths.begin(), paths.end());
  std::vector<ArtSource> sources;
  sources.reserve(paths.size());
  for (const auto& path : paths) sources.push_back(load(path));
  return sources;
}

}  // namespace tools
