/*
 * Checks the tile map editor scene. It draws three layers in order: a dot grid, the edited map,
 * and a cursor overlay; both overlays use a two-tile set of the editor's own, coloured with the
 * palette's brightest index. Arrow keys and H, J, K, L move the cursor with wrap-around, SPACE
 * writes a random tile under it, and ':' and '?' each write a trace line. EditorRig builds a set
 * of solid tiles, a map named edited, and the editor as the current scene.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "support/Tools.h"
#include "vyx/Runtime.h"
#include "vyx/Trace.h"
#include "vyx/devtools/tilemaps/TilemapEditor.h"

using testing_support::stroke;
using testing_support::type;
using vyx::devtools::tilemaps::TilemapEditor;
using vyx::input::Key;

namespace {
// The trace sink lambda captures nothing, so lines are collected in this namespace-scope vector,
// which is cleared before use.
std::vector<std::string> traced;

struct EditorRig {
  std::unique_ptr<vyx::VYX> engine = testing_support::makeEngine();
  std::shared_ptr<vyx::tiles::Tileset> tileset;
  std::shared_ptr<vyx::tiles::Tilemap> map;
  std::shared_ptr<TilemapEditor> editor;

  // tiles: tile i (1-based) has every pixel i + 1, so its colour shows which it is.
  EditorRig(int32_t columns, int32_t rows, int32_t tileSize = 8, int tiles = 5) {
    // The set has no name and a 16 x 16 grid; its tiles are pushed below.
    tileset = engine->createTileset(std::nullopt, 16, 16, tileSize);
    for (int i = 1; i <= tiles; ++i) {
      tileset->pushTile(vyx::makeBytes(static_cast<size_t>(tileSize * tileSize), static_cast<uint8_t>(i + 1)));
    }
    map = engine->createTilemap("edited", tileset, columns, rows);
    editor = std::make_shared<TilemapEditor>(*engine, map);
    engine->setScene(editor);
  }
  ~EditorRig() { vyx::Random::setSource(nullptr); }

  // The cells of the cursor overlay that hold the cursor tile.
  std::vector<std::pair<int32_t, int32_t>> cursorCells() const {
    std::vector<std::pair<int32_t, int32_t>> cells;
    for (int32_t r = 0; r < map->vTiles; ++r) {
      for (int32_t c = 0; c < map->hTiles; ++c) {
        // Overlay cells hold 1-based indices into the editor's two-tile set, so 2 is its second,
        // fully filled tile, while 1 is the dot tile.
        if (editor->frontTilemap->get(c, r)->index == 2) cells.emplace_back(c, r);
      }
    }
    return cells;
  }
  int32_t pixel(int32_t x, int32_t y) const { return testing_support::indexAt(*engine->frameBuffer, x, y); }
};
}  // namespace

TEST(TilemapEditor, StartsWithTheGridAndTheCursorAtTheTopLeft) {
  EditorRig rig(8, 8);
  auto& e = *rig.editor;
  EXPECT_EQ(e.cursorX, 0);
  EXPECT_EQ(e.cursorY, 0);
  EXPECT_EQ(rig.cursorCells(), (std::vector<std::pair<int32_t, int32_t>>{{0, 0}}));
  ASSERT_EQ(e.uiTileset->get_numTiles(), 2);
  // The dot tile has only its first pixel at 1 and the other 63 of its 8 x 8 pixels at 0; the full
  // tile has all 64 at 1.
  const auto& dot = *e.uiTileset->get(0)->indecies;
  EXPECT_EQ(dot[0], 1);
  EXPECT_EQ(std::count(dot.begin(), dot.end(), 0), 63);
  const auto& full = *e.uiTileset->get(1)->indecies;
  EXPECT_EQ(std::count(full.begin(), full.end(), 1), 64);
  EXPECT_FALSE(rig.engine->rom->tilesets.contains(""));
  const int32_t bright = rig.engine->palette->get_brightestIndex();
  for (const auto& overlay : {e.bgTilemap, e.frontTilemap}) {
    // Each overlay's colour map sends colour 1 to the brightest palette index, so dots and cursor
    // draw bright whatever colours the map uses.
    EXPECT_EQ(*overlay->colorMap, std::vector<int32_t>{bright});
    EXPECT_EQ(overlay->hTiles, 8);
    EXPECT_EQ(overlay->vTiles, 8);
  }
  for (int32_t r = 0; r < 8; ++r) {
    for (int32_t c = 0; c < 8; ++c) {
      EXPECT_EQ(e.bgTilemap->get(c, r)->index, 1);
      EXPECT_EQ(rig.map->get(c, r)->index, 0);
    }
  }
  std::vector<std::shared_ptr<vyx::Renderable>> order;
  e.renderList.forEach([&order](const std::shared_ptr<vyx::Renderable>& r) { order.push_back(r); });
  // Render order puts the dots under the map and the cursor over it.
  EXPECT_EQ(order, (std::vector<std::shared_ptr<vyx::Renderable>>{e.bgTilemap, rig.map, e.frontTilemap}));
}

TEST(TilemapEditor, CursorKeysWrapAroundTheMap) {
  // On a 3 x 2 map three RIGHTs go to 1, 2, then wrap to 0, and two DOWNs go to 1, then wrap to 0.
  // J then H moves to row 1 and wraps the column from 0 to 2. Keys with no binding, ESCAPE
  // included, leave the cursor and the scene as they were.
  const struct {
    int32_t columns, rows;
    std::vector<int32_t> keys;
    int32_t x, y;
  } cases[] = {
      {8, 8, {Key::LEFT}, 7, 0},
      {8, 8, {Key::UP}, 0, 7},
      {8, 8, {Key::H}, 7, 0},
      {8, 8, {Key::K}, 0, 7},
      {8, 8, {Key::RIGHT, Key::RIGHT, Key::DOWN}, 2, 1},
      {8, 8, {Key::L, Key::L, Key::J}, 2, 1},
      {8, 8, {Key::UP, Key::DOWN}, 0, 0},
      {3, 2, {Key::RIGHT, Key::RIGHT, Key::RIGHT, Key::DOWN, Key::DOWN}, 0, 0},
      {3, 2, {Key::J, Key::H}, 2, 1},
      {1, 1, {Key::LEFT, Key::UP, Key::RIGHT, Key::DOWN}, 0, 0},
      {8, 8, {Key::ESCAPE, Key::ENTER, Key::A, Key::S, Key::W}, 0, 0},
  };
  for (const auto& c : cases) {
    EditorRig rig(c.columns, c.rows);
    for (int32_t key : c.keys) stroke(*rig.engine, key);
    EXPECT_EQ(rig.editor->cursorX, c.x) << c.columns << "x" << c.rows << " " << c.keys.front();
    EXPECT_EQ(rig.editor->cursorY, c.y) << c.columns << "x" << c.rows << " " << c.keys.front();
    EXPECT_EQ(rig.cursorCells(), (std::vector<std::pair<int32_t, int32_t>>{{c.x, c.y}}));
    EXPECT_EQ(rig.engine->get_scene(), rig.editor);
  }
}

TEST(TilemapEditor, SpacePutsTileZeroToNMinusOneUnderTheCursor) {
  // The tile is the draw times the five tiles, rounded down: 0.19 gives 0.95, so 0, and 0.79 gives
  // 3.95, so 3; tile 0 empties the cell.
  const struct {
    double draw;
    int32_t tile;
  } cases[] = {{0.0, 0}, {0.19, 0}, {0.2, 1}, {0.5, 2}, {0.79, 3}, {0.8, 4}, {0.999999, 4}};
  for (const auto& c : cases) {
    EditorRig rig(8, 8);  // five tiles
    stroke(*rig.engine, Key::RIGHT);
    stroke(*rig.engine, Key::DOWN);
    // The cell starts with tile 5 and all three flag arguments set, so the checks below show that
    // SPACE replaces the tile and clears those flags.
    rig.map->set(1, 1, 5, true, true, true);
    // A fixed draw makes the pick predictable; the rig's destructor resets the source.
    vyx::Random::setSource([&c] { return c.draw; });
    stroke(*rig.engine, Key::SPACE);
    const auto* cell = rig.map->get(1, 1);
    EXPECT_EQ(cell->index, c.tile) << c.draw;
    EXPECT_FALSE(cell->flipX || cell->flipY || cell->rot90cw);
    EXPECT_EQ(rig.editor->cursorX, 1);
    EXPECT_EQ(rig.editor->cursorY, 1);
    EXPECT_EQ(rig.cursorCells(), (std::vector<std::pair<int32_t, int32_t>>{{1, 1}}));
    EXPECT_EQ(rig.editor->bgTilemap->get(1, 1)->index, 1);
    int painted = 0;
    for (int32_t r = 0; r < 8; ++r) {
      for (int32_t col = 0; col < 8; ++col) painted += rig.map->get(col, r)->index != 0;
    }
    // Only cell (1, 1) may hold a tile, and none does when the draw picks 0.
    EXPECT_EQ(painted, c.tile != 0 ? 1 : 0) << c.draw;
  }
}

TEST(TilemapEditor, ColonAndQuestionMarkWriteOneTraceLineEach) {
  EditorRig rig(8, 8);
  traced.clear();
  vyx::setTraceSink([](const std::string& line) { traced.push_back(line); });
  // Of the typed characters only ':' and '?' trace; 'a', space and the ESCAPE after them neither
  // trace nor leave the editor.
  type(*rig.engine, u":?a ");
  stroke(*rig.engine, Key::ESCAPE);
  vyx::setTraceSink(nullptr);
  ASSERT_EQ(traced.size(), 2u);
  // Each line starts with the source file name and ends with its message.
  EXPECT_EQ(traced[0].rfind("TilemapEditor.cpp:", 0), 0u) << traced[0];
  EXPECT_TRUE(traced[0].ends_with(": Show command palette")) << traced[0];
  EXPECT_TRUE(traced[1].ends_with(": Show tiles palette?")) << traced[1];
  EXPECT_EQ(rig.engine->get_scene(), rig.editor);
  EXPECT_EQ(rig.cursorCells(), (std::vector<std::pair<int32_t, int32_t>>{{0, 0}}));
}

TEST(TilemapEditor, DrawsDotsTheMapAndTheCursorCellBySixteenPixelTiles) {
  // 4 x 4 cells of 16 pixels with three tiles; map tile 3 is filled with 4.
  EditorRig rig(4, 4, 16, 3);
  const int32_t bright = rig.engine->palette->get_brightestIndex();
  const int32_t dark = rig.engine->palette->get_darkestIndex();
  rig.map->set(1, 0, 3);  // pixels of value 4
  rig.engine->render();
  // The dot is the first pixel of each cell, so (16, 16) and (48, 48) are bright but (17, 17) and
  // (49, 48) are dark. The cursor fills cell (0, 0) up to (15, 15), and cell (1, 0) spans x 16 to
  // 31 in colour 4. Probes at x 64, 79 and 80 match those at 0, 15 and 16, so the drawing repeats
  // every 4 x 16 = 64 pixels across.
  const struct {
    int32_t x, y, index;
  } probes[] = {{0, 0, bright}, {15, 15, bright}, {16, 16, bright}, {17, 17, dark},   {32, 16, bright},
                {31, 0, 4},     {16, 15, 4},      {64, 0, bright},  {79, 15, bright}, {80, 0, 4},
                {33, 0, dark},  {48, 48, bright}, {49, 48, dark}};
  for (const auto& p : probes) EXPECT_EQ(rig.pixel(p.x, p.y), p.index) << p.x << "," << p.y;
}

TEST(TilemapEditor, AMapWithoutCellsIsNotDrawnAndIgnoresKeys) {
  // Zero or negative columns or rows, or a tile size of 0, leave the map without cells.
  const struct { int32_t columns, rows, tileSize; } cases[] = {{0, 3, 8}, {3, 0, 8}, {-2, -2, 8}, {3, 3, 0}};
  for (const auto& c : cases) {
    EditorRig rig(c.columns, c.rows, c.tileSize);
    for (int32_t key : {Key::LEFT, Key::UP, Key::RIGHT, Key::DOWN, Key::SPACE}) stroke(*rig.engine, key);
    // Calling moveCursor and setTile directly must not move the cursor either.
    rig.editor->moveCursor(1, 1);
    rig.editor->setTile(1);
    EXPECT_EQ(rig.editor->cursorX, 0);
    EXPECT_EQ(rig.editor->cursorY, 0);
    rig.engine->render();
    const auto& pixels = *rig.engine->frameBuffer->indexBuffer;
    EXPECT_EQ(std::count(pixels.begin(), pixels.end(), rig.engine->palette->get_darkestIndex()),
              static_cast<std::ptrdiff_t>(pixels.size()));
  }
}
