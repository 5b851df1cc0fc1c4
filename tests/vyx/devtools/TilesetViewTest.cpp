/*
 * Checks the tile set viewer scene. It copies a set's tiles into its own tile map in the set's
 * grid order, and sizes that map to at least a screen of cells. It scrolls the map one pixel per
 * update while arrow keys are held, wrapping at the map's pixel size, and ignores every other key.
 * setOf builds sets whose tiles are solid colours, so a frame-buffer pixel tells which tile was
 * drawn there.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "support/Tools.h"
#include "vyx/devtools/TilesetView.h"

using testing_support::indexAt;
using vyx::devtools::TilesetView;
using vyx::input::Key;

namespace {
// Tile i (0-based) is filled with i % 15 + 1, so colours cycle through 1 to 15 and never equal 0;
// the fifth tile, for example, is filled with 5.
std::shared_ptr<vyx::tiles::Tileset> setOf(int32_t tileSize, int32_t hTiles, int32_t vTiles, int tiles) {
  auto set = std::make_shared<vyx::tiles::Tileset>(tileSize, hTiles, vTiles);
  for (int i = 0; i < tiles; ++i) {
    set->pushTile(vyx::makeBytes(static_cast<size_t>(tileSize * tileSize), static_cast<uint8_t>(i % 15 + 1)));
  }
  return set;
}

}  // namespace

TEST(TilesetView, TilesInTheSetsGridOnAMapAtLeastTheScreensSize) {
  struct Cell {
    int32_t column, row, tile;
  };
  // Each case gives the set's shape and tile count, the expected map size, and cells to probe with
  // their 1-based tile index, where 0 means empty. In the first case the 4 x 2 grid holds tiles 1
  // to 5 row by row, so (0,1) is 5 and (1,1) stays 0, while the map still spans 20 x 18 cells. A
  // 7-pixel tile gives 22 x 20, so the screen's cell count is rounded down.
  const struct {
    int32_t tileSize, hTiles, vTiles;
    int tiles;
    int32_t columns, rows;
    std::vector<Cell> cells;
  } cases[] = {
      // fewer tiles than the grid: the rest stays empty
      {8, 4, 2, 5, 20, 18, {{0, 0, 1}, {3, 0, 4}, {0, 1, 5}, {1, 1, 0}, {3, 1, 0}, {4, 0, 0}, {0, 2, 0}}},
      // more tiles than the grid: only the grid's share
      {8, 2, 2, 7, 20, 18, {{0, 0, 1}, {1, 0, 2}, {0, 1, 3}, {1, 1, 4}, {2, 0, 0}, {0, 2, 0}}},
      // a grid larger than the screen
      {8, 30, 20, 3, 30, 20, {{2, 0, 3}, {3, 0, 0}, {29, 19, 0}}},
      {16, 16, 16, 256, 16, 16, {{15, 15, 256}, {0, 1, 17}}},
      // a tile size that does not divide the screen
      {7, 1, 1, 1, 22, 20, {{0, 0, 1}, {1, 0, 0}}},
      // no tiles at all
      {8, 16, 16, 0, 20, 18, {{0, 0, 0}}},
  };
  auto engine = testing_support::makeEngine();
  for (const auto& c : cases) {
    TilesetView view(*engine, setOf(c.tileSize, c.hTiles, c.vTiles, c.tiles));
    EXPECT_EQ(view.tilemap->hTiles, c.columns) << c.tileSize << " " << c.hTiles;
    EXPECT_EQ(view.tilemap->vTiles, c.rows) << c.tileSize << " " << c.hTiles;
    for (const auto& cell : c.cells) {
      EXPECT_EQ(view.tilemap->get(cell.column, cell.row)->index, cell.tile) << cell.column << "," << cell.row;
    }
    // The view starts unscrolled in both directions.
    EXPECT_EQ(view.tilemap->get_scrollX(), 0);
    EXPECT_EQ(view.tilemap->get_scrollY(), 0);
  }
}

TEST(TilesetView, DefaultFontShowsSixteenGlyphsARowInSixRows) {
  auto engine = testing_support::makeEngine();
  // The expected cells put glyph 17 at the start of row 1, so this set's grid is 16 wide, and its
  // 96 glyphs fill exactly six rows.
  TilesetView view(*engine, engine->rom->tilesets.get("font:default"));
  EXPECT_EQ(view.tilemap->hTiles, 20);
  EXPECT_EQ(view.tilemap->vTiles, 18);
  EXPECT_EQ(view.tilemap->get(15, 0)->index, 16);
  EXPECT_EQ(view.tilemap->get(0, 1)->index, 17);
  EXPECT_EQ(view.tilemap->get(15, 5)->index, 96);
  EXPECT_EQ(view.tilemap->get(16, 0)->index, 0);
  EXPECT_EQ(view.tilemap->get(0, 6)->index, 0);
  EXPECT_FALSE(engine->rom->tilemaps.contains(""));  // the view's map is in no ROM map
}

TEST(TilesetView, HeldArrowsScrollOnePixelPerUpdateWithWrapAround) {
  auto engine = testing_support::makeEngine();
  const int32_t dark = engine->palette->get_darkestIndex();
  auto view = std::make_shared<TilesetView>(*engine, setOf(8, 2, 1, 2));  // tile 1 all 1, tile 2 all 2
  engine->setScene(view);
  engine->render();
  // With no scroll, x 0 and x 8 fall in tiles 1 and 2, and x 16 lands in an empty cell, which
  // renders as the palette's darkest index.
  EXPECT_EQ(indexAt(*engine->frameBuffer, 0, 0), 1);
  EXPECT_EQ(indexAt(*engine->frameBuffer, 8, 0), 2);
  EXPECT_EQ(indexAt(*engine->frameBuffer, 16, 0), dark);

  engine->keyboard->keyDown(Key::RIGHT);
  // Eight updates with RIGHT held scroll 8 pixels whatever elapsed time is passed; the update
  // after the key is released adds nothing, even with 0.5 seconds.
  for (int i = 0; i < 8; ++i) engine->update(0.0);
  engine->keyboard->keyUp(Key::RIGHT);
  engine->update(0.5);
  EXPECT_EQ(view->tilemap->get_scrollX(), 8);
  engine->render();
  EXPECT_EQ(indexAt(*engine->frameBuffer, 0, 0), 2);  // the tiles moved 8 pixels left

  engine->keyboard->keyDown(Key::UP);
  engine->update(0.016);
  // UP from scroll 0 wraps to the map's last pixel row: 18 rows of 8 pixels make 144, minus one is
  // 143.
  EXPECT_EQ(view->tilemap->get_scrollY(), 18 * 8 - 1);
  engine->keyboard->keyDown(Key::DOWN);  // together they cancel out
  engine->keyboard->keyDown(Key::LEFT);
  engine->update(0.016);
  EXPECT_EQ(view->tilemap->get_scrollY(), 18 * 8 - 1);
  // LEFT takes the horizontal scroll from 8 to 7 in the same update in which the vertical pair
  // cancels.
  EXPECT_EQ(view->tilemap->get_scrollX(), 7);
}

TEST(TilesetView, KeysDoNothingAndATileSizeBelowOneShowsAnEmptyScreen) {
  auto engine = testing_support::makeEngine();
  // A plain scene is set first so that ESCAPE would have a scene to go back to; the view staying
  // current shows ESCAPE is ignored.
  auto under = engine->setScene(vyx::classOf<testing_support::PlainScene>());
  // A tile size of 0 gives a 0 x 0 map, and the render below must leave every pixel at the darkest
  // index.
  auto view = std::make_shared<TilesetView>(*engine, setOf(0, 16, 16, 3));
  engine->setScene(view);
  EXPECT_EQ(view->tilemap->hTiles, 0);
  EXPECT_EQ(view->tilemap->vTiles, 0);
  for (int32_t key : {Key::ESCAPE, Key::ENTER, Key::SPACE}) testing_support::stroke(*engine, key);
  testing_support::type(*engine, u"q");
  engine->keyboard->keyDown(Key::DOWN);
  engine->keyboard->keyDown(Key::RIGHT);
  engine->update(0.016);
  EXPECT_EQ(engine->get_scene(), view);
  engine->render();
  const auto& pixels = *engine->frameBuffer->indexBuffer;
  EXPECT_EQ(std::count(pixels.begin(), pixels.end(), engine->palette->get_darkestIndex()),
            static_cast<std::ptrdiff_t>(pixels.size()));
}
