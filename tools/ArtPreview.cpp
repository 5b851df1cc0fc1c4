// Writes enlarged pictures of the built-in glyph sheet and splash logo, so the artwork can be
// looked at: art_preview <output folder> makes font.png, font-sample.png and splash.png there.
#include <algorithm>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "tools/PngWriter.h"
#include "vyx/data/CommodorKernalFontData.h"
#include "vyx/data/SplashData.h"

namespace {

using Font = vyx::data::CommodorKernalFontData;
using Splash = vyx::data::SplashData;

// One opaque colour; Picture always writes it with alpha 255.
struct Rgb {
  uint8_t r, g, b;
};

constexpr Rgb BACKGROUND{24, 28, 40};
constexpr Rgb GAP_ROW{52, 34, 40};  // a glyph's row 7, which only a few glyphs may use
constexpr Rgb GRID{96, 104, 128};
constexpr Rgb INK{236, 236, 220};

// An RGBA image that is filled with one colour when constructed, drawn on only by filling
// rectangles, and written out as a PNG.
class Picture {
 public:
  Picture(int32_t width, int32_t height, Rgb color)
      : width_(width), height_(height), rgba_(static_cast<size_t>(width) * height * 4) {
    fill(0, 0, width, height, color);
  }

  void fill(int32_t x, int32_t y, int32_t w, int32_t h, Rgb color) {
    for (int32_t j = y; j < y + h; ++j) {
      for (int32_t i = x; i < x + w; ++i) {
        // Pixels outside the picture are skipped, so rectangles may cross its edges.
        if (i < 0 || j < 0 || i >= width_ || j >= height_) continue;
        uint8_t* p = &rgba_[(static_cast<size_t>(j) * width_ + i) * 4];
        p[0] = color.r;
        p[1] = color.g;
        p[2] = color.b;
        p[3] = 255;
      }
    }
  }

  void save(const std::filesystem::path& path) const { tools::PngWriter::write(path.string(), width_, height_, rgba_); }

 private:
  int32_t width_;
  int32_t height_;
  std::vector<uint8_t> rgba_;
};

// Glyph k sits in column k % H_TILES and row k / H_TILES of the sheet, each cell TILE_SIZE pixels
// square. So glyph H_TILES + 2 starts at x = 2 * TILE_SIZE, y = TILE_SIZE. DATA holds one value
// per sheet pixel, and a nonzero value means the pixel is set.
bool fontPixel(int glyph, int x, int y) {
  int sheetX = Font::TILE_SIZE * (glyph % Font::H_TILES) + x;
  int sheetY = Font::TILE_SIZE * (glyph / Font::H_TILES) + y;
  return (*Font::DATA)[static_cast<size_t>(sheetY) * Font::WIDTH + static_cast<size_t>(sheetX)] != 0;
}

// The sheet as laid out, each glyph cell framed by a grid line.
void writeSheet(const std::filesystem::path& folder) {
  constexpr int scale = 4;
  constexpr int cell = Font::TILE_SIZE * scale;
  // Each cell is cell pixels wide plus one line of GRID, and one extra line closes the right and
  // bottom edges. The initial GRID fill is what shows through as the lines.
  Picture picture(Font::H_TILES * (cell + 1) + 1, Font::V_TILES * (cell + 1) + 1, GRID);
  for (int glyph = 0; glyph < Font::H_TILES * Font::V_TILES; ++glyph) {
    int left = 1 + (glyph % Font::H_TILES) * (cell + 1);
    int top = 1 + (glyph / Font::H_TILES) * (cell + 1);
    for (int y = 0; y < Font::TILE_SIZE; ++y) {
      for (int x = 0; x < Font::TILE_SIZE; ++x) {
        // Unset pixels in a glyph's last row get GAP_ROW instead of BACKGROUND, so that row stands
        // out.
        Rgb color = fontPixel(glyph, x, y) ? INK : (y == Font::TILE_SIZE - 1 ? GAP_ROW : BACKGROUND);
        picture.fill(left + x * scale, top + y * scale, scale, scale, color);
      }
    }
  }
  picture.save(folder / "font.png");
}

// Running text, glyph k standing for the character code 32 + k as the sheet orders them.
void writeSample(const std::filesystem::path& folder) {
  const std::vector<std::string> lines = {
      "THE QUICK BROWN FOX JUMPS OVER",
      "the lazy dog. Pack my box with",
      "five dozen liquor jugs!",
      "0123456789 +-*/=<> ()[]\\ #$%&@",
      "\"It's\" a:b; c,d? e_f g|h ^up }left",
      "`ok {5.99 ~~~\x7f\x7f\x7f Hello, VYX!",
  };
  constexpr int scale = 3;
  constexpr int margin = Font::TILE_SIZE;
  size_t columns = 0;
  // The picture is as wide as the longest line.
  for (const auto& line : lines) columns = std::max(columns, line.size());
  int32_t width = static_cast<int32_t>(columns) * Font::TILE_SIZE + 2 * margin;
  int32_t height = static_cast<int32_t>(lines.size()) * Font::TILE_SIZE + 2 * margin;
  Picture picture(width * scale, height * scale, BACKGROUND);
  for (size_t row = 0; row < lines.size(); ++row) {
    for (size_t column = 0; column < lines[row].size(); ++column) {
      int code = static_cast<unsigned char>(lines[row][column]);
      // Only codes 32 to 127 have glyphs. Code 127, as in the \x7f bytes, maps to glyph 95, and
      // 'A' (65) maps to glyph 33.
      if (code < 32 || code > 127) continue;
      for (int y = 0; y < Font::TILE_SIZE; ++y) {
        for (int x = 0; x < Font::TILE_SIZE; ++x) {
          if (!fontPixel(code - 32, x, y)) continue;
          // Positions are worked out in unscaled pixels, including the one-tile margin, and are
          // multiplied by scale only when filled.
          int px = margin + static_cast<int>(column) * Font::TILE_SIZE + x;
          int py = margin + static_cast<int>(row) * Font::TILE_SIZE + y;
          picture.fill(px * scale, py * scale, scale, scale, INK);
        }
      }
    }
  }
  picture.save(folder / "font-sample.png");
}

void writeLogo(const std::filesystem::path& folder) {
  constexpr int scale = 8;
  constexpr int margin = 2;
  // A margin of two splash pixels surrounds the logo on every side, and each splash pixel is drawn
  // as an 8 by 8 block.
  Picture picture((Splash::WIDTH + 2 * margin) * scale, (Splash::HEIGHT + 2 * margin) * scale, BACKGROUND);
  for (int y = 0; y < Splash::HEIGHT; ++y) {
    for (int x = 0; x < Splash::WIDTH; ++x) {
      if ((*Splash::DATA)[static_cast<size_t>(y) * Splash::WIDTH + static_cast<size_t>(x)] == 0) continue;
      picture.fill((margin + x) * scale, (margin + y) * scale, scale, scale, INK);
    }
  }
  picture.save(folder / "splash.png");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: art_preview <output folder>\n";
    return 2;
  }
  try {
    std::filesystem::path folder(argv[1]);
    // Creates the folder and any missing parents before the three files are written.
    std::filesystem::create_directories(folder);
    writeSheet(folder);
    writeSample(folder);
    writeLogo(folder);
  } catch (const std::exception& e) {
    // A standard exception from creating the folder or writing a file is reported and gives exit
    // status 1; a wrong argument count gives 2.
    std::cerr << "art_preview: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
