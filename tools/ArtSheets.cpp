// Draws every artwork source as an enlarged PNG in the game's palette, so it can be looked at, and
// mock-ups of the game, menu and victory screens built from them: art_sheets <art folder> <out folder>.
#include <algorithm>
#include <array>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "tools/ArtSource.h"
#include "tools/PngWriter.h"

namespace {

using tools::ArtKind;
using tools::ArtSource;

// At least 4, at most 16, from Indexed::save. The 160 x 144 mock-up screen is 20 columns of 8
// pixels, as Screen::centered assumes, by 18 cell rows.
constexpr int SCALE = 4;  // the least enlargement; small pictures are drawn larger
constexpr int GAP = 1;    // in source pixels, between cells and frames
constexpr int SCREEN_W = 160;
constexpr int SCREEN_H = 144;

struct Rgb {
  uint8_t r, g, b;
};

// Sixteen colours written as 0xRRGGBB. rgbOf splits an entry into bytes, with red in the top one.
constexpr std::array<uint32_t, 16> PALETTE = {0x000000, 0xFFD19D, 0xAEB5BD, 0x4D80C9, 0x054494, 0x511E43,
                                              0x100820, 0x823E2C, 0xE93841, 0xF1892D, 0xFFE947, 0xFFA9A9,
                                              0xEB6C82, 0x7D3EBF, 0x1E8A4C, 0x5AE150};
constexpr Rgb CHECK_A{58, 62, 70};  // transparent pixels show as a checkerboard
constexpr Rgb CHECK_B{74, 78, 88};
constexpr Rgb FRAME_GAP{28, 30, 36};

// The mask keeps any index inside the table, so 17 reads entry 1. save never passes the negative
// gap marker here.
Rgb rgbOf(int index) {
  uint32_t v = PALETTE[static_cast<size_t>(index) & 15];
  return Rgb{static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v)};
}

// An indexed picture; -1 marks the space between cells, which has no palette index.
class Indexed {
 public:
  // Every pixel starts as fill: -1 for a sheet whose gaps show, 0 for a transparent picture, or a
  // palette index such as the screen's 6.
  Indexed(int width, int height, int fill) : width_(width), height_(height), pixels_(size_t(width) * height, fill) {}

  int width() const { return width_; }
  int height() const { return height_; }
  // There is no bounds check here. Only save calls it, and only with coordinates inside the
  // picture.
  int at(int x, int y) const { return pixels_[size_t(y) * width_ + x]; }
  // Writes outside the picture are dropped, so rect and blit may run past the edges or start at
  // negative positions, as the victory screen's sprite at y = -20 does.
  void set(int x, int y, int value) {
    if (x >= 0 && y >= 0 && x < width_ && y < height_) pixels_[size_t(y) * width_ + x] = value;
  }
  void rect(int x, int y, int w, int h, int value) {
    for (int j = y; j < y + h; ++j)
      for (int i = x; i < x + w; ++i) set(i, j, value);
  }
  // Copies a w x h block of indices; with `transparent` index 0 leaves what is there.
  void blit(const std::vector<uint8_t>& src, int srcWidth, int sx, int sy, int w, int h, int dx, int dy,
            bool transparent) {
    // The source block is not clipped: sx + w and sy + h must lie within src, whose rows are
    // srcWidth long.
    for (int j = 0; j < h; ++j) {
      for (int i = 0; i < w; ++i) {
        int v = src[size_t(sy + j) * srcWidth + sx + i];
        if (transparent && v == 0) continue;
        set(dx + i, dy + j, v);
      }
    }
  }

  void save(const std::filesystem::path& path) const {
    // Aims at about 480 output pixels along the larger of the width and twice the height, kept
    // within 4 to 16. A 160 x 144 screen gives 480 / 288 = 1, raised to 4 (640 x 576). A 10 x 10
    // picture gives 480 / 20 = 24, lowered to 16.
    const int scale = std::clamp(480 / std::max(width_, height_ * 2), SCALE, 16);
    int w = width_ * scale, h = height_ * scale;
    std::vector<uint8_t> rgba(size_t(w) * h * 4);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        int v = at(x / scale, y / scale);
        // Gaps get their own colour. Index 0 becomes a checkerboard of 4 x 4 output pixels,
        // counted in output rather than source pixels, so its cells keep their size at any scale.
        Rgb c = v < 0 ? FRAME_GAP : v == 0 ? (((x / 4 + y / 4) & 1) ? CHECK_A : CHECK_B) : rgbOf(v);
        uint8_t* p = &rgba[(size_t(y) * w + x) * 4];
        p[0] = c.r;
        p[1] = c.g;
        p[2] = c.b;
        p[3] = 255;
      }
    }
    tools::PngWriter::write(path.string(), w, h, rgba);
  }

 private:
  int width_;
  int height_;
  std::vector<int> pixels_;
};

// The cells of a picture on its grid, row by row; blank cells dropped, and repeats too when asked.
std::vector<std::vector<uint8_t>> cutTiles(const ArtSource& art, bool dedupe) {
  std::vector<std::vector<uint8_t>> tiles;
  const auto& image = art.frames.at(0).pixels;
  // Cells run left to right, then down. On a 32 x 16 picture with an 8 x 8 grid, the cell at row
  // 1, column 2 is cell 6 before any are dropped, and its first row starts at pixel (8 + 0) * 32 +
  // 16 = 272.
  for (int row = 0; row < art.height / art.gridHeight; ++row) {
    for (int col = 0; col < art.width / art.gridWidth; ++col) {
      std::vector<uint8_t> tile;
      for (int y = 0; y < art.gridHeight; ++y) {
        auto start = image.begin() + (size_t(row) * art.gridHeight + y) * art.width + size_t(col) * art.gridWidth;
        tile.insert(tile.end(), start, start + art.gridWidth);
      }
      // An all-zero cell is skipped even without dedupe. In a font, each later glyph's index
      // therefore drops by one for every blank glyph before it.
      if (std::all_of(tile.begin(), tile.end(), [](uint8_t v) { return v == 0; })) continue;
      // Linear search over the kept tiles: the first copy keeps its place and later equal cells
      // are dropped, so indices count distinct tiles in first-seen order.
      if (dedupe && std::find(tiles.begin(), tiles.end(), tile) != tiles.end()) continue;
      tiles.push_back(std::move(tile));
    }
  }
  return tiles;
}

void writeTiles(const std::vector<std::vector<uint8_t>>& tiles, int gw, int gh, int perRow,
                const std::filesystem::path& path) {
  int count = static_cast<int>(tiles.size());
  // At most perRow tiles a row, and never more columns than tiles. Five 8 x 8 tiles with perRow 16
  // give 5 columns and 1 row, a 46 x 10 sheet. No tiles still give one 10 x 10 cell of gap colour.
  int columns = std::max(1, std::min(perRow, count));
  int rows = std::max(1, (count + columns - 1) / columns);
  Indexed sheet(GAP + columns * (gw + GAP), GAP + rows * (gh + GAP), -1);
  for (int k = 0; k < count; ++k) {
    sheet.blit(tiles[size_t(k)], gw, 0, 0, gw, gh, GAP + (k % columns) * (gw + GAP), GAP + (k / columns) * (gh + GAP),
               false);
  }
  sheet.save(path);
}

void writeSheet(const ArtSource& art, const std::filesystem::path& folder) {
  // Only the sprite strip and the whole tilemap use this kind-named base. The tile cut below is
  // named "tileset-<name>.png" for every kind.
  std::string base = std::string(tools::kindName(art.kind)) + "-" + art.name;
  // All frames go in one strip, left to right, each framed by a one-pixel gap. A sprite has no
  // grid, so it must return before the tile cut.
  if (art.kind == ArtKind::Sprite) {
    int count = static_cast<int>(art.frames.size());
    Indexed sheet(GAP + count * (art.width + GAP), art.height + 2 * GAP, -1);
    for (int f = 0; f < count; ++f) {
      sheet.blit(art.frames[size_t(f)].pixels, art.width, 0, 0, art.width, art.height, GAP + f * (art.width + GAP), GAP,
                 false);
    }
    sheet.save(folder / (base + ".png"));
    return;
  }
  // A tilemap is drawn whole, then falls through to its tile cut as well. A tileset or font gets
  // only the cut.
  if (art.kind == ArtKind::Tilemap) {
    Indexed picture(art.width, art.height, 0);
    picture.blit(art.frames[0].pixels, art.width, 0, 0, art.width, art.height, 0, 0, false);
    picture.save(folder / (base + ".png"));
  }
  int columns = art.width / art.gridWidth;
  // Tilemaps and single-column pictures are laid out 16 tiles a row. The others keep the column
  // count of their own grid.
  int perRow = art.kind == ArtKind::Tilemap || columns == 1 ? 16 : columns;
  // Fonts are cut without dropping repeats, so two glyphs that look alike both appear. Every other
  // kind shows each distinct tile once.
  writeTiles(cutTiles(art, art.kind != ArtKind::Font), art.gridWidth, art.gridHeight, perRow,
             folder / ("tileset-" + art.name + ".png"));
}

// --- Mock-ups: the screens drawn the way the game layers them.

class Screen {
 public:
  // The screen starts filled with index 6 and keeps a reference to the map, which must outlive it.
  // Drawing calls layer in call order, later ones over earlier.
  explicit Screen(const std::map<std::string, const ArtSource*>& art) : art_(art), picture_(SCREEN_W, SCREEN_H, 6) {}

  const ArtSource* find(const std::string& key) const {
    auto it = art_.find(key);
    // Keys are "<kind>:<name>" as main builds them. An absent key makes each drawing call return
    // without drawing.
    return it == art_.end() ? nullptr : it->second;
  }

  // A sprite frame at (x, y); a taller object repeats the frame downwards over `height` rows.
  void sprite(const std::string& name, int frame, int x, int y, int height = 0) {
    const ArtSource* s = find("sprite:" + name);
    if (!s) return;
    // The frame number wraps, so frame 5 of a 4-frame sprite draws frame 1.
    const auto& px = s->frames.at(size_t(frame) % s->frames.size()).pixels;
    int h = height > 0 ? height : s->height;
    // Copies stack downwards from y, and the last is cut to the rows left. A 24-pixel frame over
    // 80 rows draws at 0, 24 and 48, then 8 rows at 72.
    for (int top = 0; top < h; top += s->height) {
      picture_.blit(px, s->width, 0, 0, s->width, std::min(s->height, h - top), x, y + top, true);
    }
  }
  void tile(const std::string& set, int index, int x, int y) {
    const ArtSource* s = find(set);
    if (!s) return;
    // The set is cut again on every call, with the same dedupe rule as writeSheet, so an index
    // picks the same tile as on its sheet.
    auto tiles = cutTiles(*s, s->kind != ArtKind::Font);
    if (index < 0 || index >= int(tiles.size())) return;
    picture_.blit(tiles[size_t(index)], s->gridWidth, 0, 0, s->gridWidth, s->gridHeight, x, y, true);
  }
  void background(const std::vector<int>& clearedRows = {}) {
    const ArtSource* s = find("tilemap:ui_bg");
    if (!s) return;
    for (int y = 0; y < s->height; ++y) {
      // Cleared rows are 8-pixel cell rows. Row 2 skips pixel rows 16 to 23 and leaves what was
      // drawn there before.
      if (std::find(clearedRows.begin(), clearedRows.end(), y / 8) != clearedRows.end()) continue;
      // Drawn one pixel row at a time with 0 transparent, so earlier layers show through the
      // background's holes.
      picture_.blit(s->frames[0].pixels, s->width, 0, y, s->width, 1, 0, y, true);
    }
  }
  // Text on a 20-column text map: column and row are cells, dy the pixel offset of the map.
  void text(const std::string& fontKey, const std::u32string& line, int column, int row, int dy) {
    const ArtSource* s = find(fontKey);
    if (!s) return;
    // For a set that is not a font, cut tile k stands for the k-th character of this fixed string.
    std::u32string chars = s->kind == ArtKind::Font ? s->characters() : U"Sx0123456789";
    for (size_t i = 0; i < line.size(); ++i) {
      auto at = chars.find(line[i]);
      // Spaces and characters the set lacks leave their cell empty but still take a column. tile
      // also skips indices past the cut.
      if (line[i] == U' ' || at == std::u32string::npos) continue;
      tile(fontKey, static_cast<int>(at), (column + static_cast<int>(i)) * 8, row * 8 + dy);
    }
  }
  void centered(const std::string& fontKey, const std::u32string& line, int row, int dy) {
    // Centres on 20 columns, rounding left. "Sx987" has 5 characters, so it starts at column 7,
    // pixel 56. A 22-character line starts at column -1 and is clipped.
    text(fontKey, line, (20 - static_cast<int>(line.size())) / 2, row, dy);
  }
  void rect(int x, int y, int w, int h, int v) { picture_.rect(x, y, w, h, v); }
  void save(const std::filesystem::path& path) const { picture_.save(path); }

 private:
  const std::map<std::string, const ArtSource*>& art_;
  Indexed picture_;
};

void writeGameMockup(const std::map<std::string, const ArtSource*>& art, const std::filesystem::path& folder) {
  // Pass 0 writes mockup-game.png and pass 1 the held screen. The held one differs in beam,
  // rockets, icon 3, the bars of index 8, the select sprite, the score and the button frame.
  for (int pressed = 0; pressed < 2; ++pressed) {
    Screen s(art);
    s.sprite("mega_tank", 0, pressed ? 0 : 25, 10);
    struct Placed {
      int frame, col, line;
    };
    const Placed units[] = {{0, 10, 0}, {1, 10, 2}, {2, 9, 1},  {3, 11, 1}, {0, 9, 3},
                            {1, 11, 3}, {3, 8, 0},  {2, 12, 0}, {0, 0, 0},  {1, 19, 1}};
    // Each unit is a cut tile of tileset:tiles, drawn at x = 8 * col and y = 72 + 8 * line.
    for (const auto& u : units) s.tile("tileset:tiles", u.frame, 8 * u.col, 72 + 8 * u.line);
    s.rect(79, 60, 2, 2, 10);  // shots: a small one
    s.rect(62, 44, 4, 4, 10);  // and a big one
    s.rect(63, 43, 4, 1, 10);
    s.sprite("tank_bullet", 0, 25 + 56, 52);
    if (pressed) {
      s.sprite("big_laser", 3, 80 - 6, 0, 111);
      s.sprite("rockets", 0, 30, 58);
      s.sprite("rockets", 1, 102, 100);
      s.sprite("rockets", 2, 128, 44);
      s.sprite("rockets", 2, 16, 108);
    } else {
      s.sprite("laser", 1, 72 + 4 - 8, 0, 80);
      s.sprite("rockets", 0, 20, 64);
    }
    // The background goes on after the playfield, so its opaque pixels cover whatever reaches
    // under it. Icons, score and button follow on top.
    s.background();
    const int iconX[] = {8, 24, 40, 56, 96, 112, 128, 144};
    for (int i = 0; i < 8; ++i) {
      if (pressed || i != 3) s.tile("tileset:tiles", i, iconX[i], 128);
    }
    s.rect(pressed ? 4 : 24, 17, pressed ? 152 : 112, 1, 8);
    if (pressed) s.sprite("select", 0, 126, 126);
    s.centered("tileset:score_font", pressed ? U"Sx15000" : U"Sx987", 0, 2);
    s.tile("tileset:score_font", 0, 100, 30);
    s.tile("tileset:score_font", 0, 90, 12);
    s.tile("tileset:score_font", 0, 60, 40);
    if (pressed) s.rect(5, 138, 125, 2, 8);
    // The pressed flag, 0 or 1, is the button's frame.
    s.sprite("button", pressed, 72, 121);
    s.save(folder / (pressed ? "mockup-game-held.png" : "mockup-game.png"));
  }
}

void writeMenuMockup(const std::map<std::string, const ArtSource*>& art, const std::filesystem::path& folder) {
  Screen s(art);
  s.sprite("logo", 0, 32, 20);
  const std::u32string items[] = {U"Продолжить", U"Новая игра", U"Звук: вкл.", U"Выход"};
  // Each item gets a one-character prefix: the bullet for item 1, a space for the rest. All item
  // texts therefore start at column 5, and dy -1 lifts them one pixel.
  for (int i = 0; i < 4; ++i) s.text("font:russian", (i == 1 ? U"\u2B24" : U" ") + items[i], 4, 12 + i, -1);
  s.text("font:russian", U"Игра для конкурса", 0, 17, -1);
  s.save(folder / "mockup-menu.png");
}

void writeVictoryMockup(const std::map<std::string, const ArtSource*>& art, const std::filesystem::path& folder) {
  Screen s(art);
  // Drawn first at y = -20, so its top is clipped. The background, with cell rows 2 to 12 cleared,
  // lets pixel rows 16 to 103 of it show.
  s.sprite("mega_tank", 0, 24, -20);
  std::vector<int> cleared;
  for (int row = 2; row <= 12; ++row) cleared.push_back(row);
  s.background(cleared);
  const int iconX[] = {8, 24, 40, 56, 96, 112, 128, 144};
  for (int i = 0; i < 8; ++i) s.tile("tileset:tiles", i, iconX[i], 128);
  s.centered("tileset:score_font", U"Sx2345", 0, 2);
  s.sprite("button", 0, 72, 121);
  s.centered("font:russian", U"Победа!", 5, 0);
  s.centered("font:russian", U"Время: 02:05", 7, 0);
  s.centered("font:russian", U"Собрано 3120", 8, 0);
  s.centered("font:russian", U"Потрачено 2900", 9, 0);
  s.centered("font:russian", U"Любая клавиша: выход", 11, 0);
  s.save(folder / "mockup-victory.png");
}

// Every glyph of the font in a running text, to read it as text rather than as a sheet.
void writeFontSample(const ArtSource& font, const std::filesystem::path& folder) {
  std::map<std::string, const ArtSource*> only{{"font:russian", &font}};
  const std::u32string lines[] = {
      U"!\"#$%&'()*+,-./0123456789:;<=>?@",
      U"ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]\u2191_\u2713",
      U"abcdefghijklmnopqrstuvwxyz\u00A3|\u2190\u2592\u2593",
      U"АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ",
      U"абвгдеёжзийклмнопрстуфхцчшщъыьэюя\u2B24",
      U"",
      U"Съешь же ещё этих мягких",
      U"французских булок, да выпей чаю.",
      U"ЭХ, ЧУЖАК! ОБЩИЙ СЪЁМ ЦЕН ШЛЯП (ЮФЕЙ)",
      U"ВДЫХАЕТ. Любая клавиша: выход",
  };
  const int rows = sizeof(lines) / sizeof(lines[0]);
  size_t width = 0;
  for (const auto& l : lines) width = std::max(width, l.size());
  const ArtSource* f = &font;
  // Cut without dedupe, so a character's position in chars is its tile index unless a blank glyph
  // was dropped before it.
  auto tiles = cutTiles(*f, false);
  auto chars = f->characters();
  // One empty 8-pixel cell of margin on each side: the widest line plus two columns, the lines
  // plus two rows, on index 6.
  Indexed picture(int(width + 2) * 8, (rows + 2) * 8, 6);
  for (int r = 0; r < rows; ++r) {
    for (size_t i = 0; i < lines[r].size(); ++i) {
      auto at = chars.find(lines[r][i]);
      // Characters missing from chars, and positions past the cut tiles, are left blank.
      if (at == std::u32string::npos || at >= tiles.size()) continue;
      picture.blit(tiles[at], 8, 0, 0, 8, 8, int(i + 1) * 8, (r + 1) * 8, true);
    }
  }
  picture.save(folder / ("font-" + font.name + "-sample.png"));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: art_sheets <art folder> <output folder>\n";
    return 2;
  }
  try {
    std::filesystem::path out(argv[2]);
    std::filesystem::create_directories(out);
    // Every source is parsed before any is drawn, so a single bad file throws and nothing is
    // drawn.
    std::vector<ArtSource> sources = ArtSource::loadFolder(argv[1]);
    // Pointers into sources, which is not resized after this, so they stay valid through the
    // mock-ups.
    std::map<std::string, const ArtSource*> byKey;
    for (const auto& art : sources) {
      writeSheet(art, out);
      std::string kind = art.kind == ArtKind::Font ? "font" : art.kind == ArtKind::Sprite ? "sprite" : "tileset";
      // A tilemap is filed under "tileset:" for its tiles and also under "tilemap:" for
      // Screen::background. Two sources of the same kind and name keep only the later one.
      byKey[kind + ":" + art.name] = &art;
      if (art.kind == ArtKind::Tilemap) byKey["tilemap:" + art.name] = &art;
      if (art.kind == ArtKind::Font) writeFontSample(art, out);
    }
    writeGameMockup(byKey, out);
    writeMenuMockup(byKey, out);
    writeVictoryMockup(byKey, out);
    std::cout << "art_sheets: " << sources.size() << " sources drawn into " << out.string() << "\n";
  } catch (const std::exception& e) {
    std::cerr << "art_sheets: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
