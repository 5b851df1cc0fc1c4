/*
 * Shows one tile set on a tile map of its own and scrolls that map by the arrow keys held down,
 * one pixel per key per update.
 */
#include "vyx/devtools/TilesetView.h"

#include <algorithm>

#include "vyx/Error.h"
#include "vyx/VYX.h"
#include "vyx/input/Key.h"

namespace vyx::devtools {

TilesetView::TilesetView(VYX& engine, const std::shared_ptr<tiles::Tileset>& tileset) : Scene(engine) {
  if (!tileset) throw Error("TilesetView needs a tile set");
  const int32_t ts = tileset->tileSize;
  int32_t columns = 0;
  int32_t rows = 0;
  if (ts >= 1) {
    // The map covers both the screen and the whole set: a 160 × 144 screen, 8-pixel tiles and a 4
    // × 4 set give 20 × 18 cells.
    columns = std::max(tileset->hTiles, engine.get_width() / ts);
    rows = std::max(tileset->vTiles, engine.get_height() / ts);
  }
  tilemap = engine.createTilemap(std::nullopt, tileset, columns, rows,
                                 std::make_shared<std::vector<int32_t>>(engine.palette->getIndecies()));
  // Row by row in the set's own grid, up to the set's last tile.
  const int64_t numTiles = tileset->get_numTiles();
  for (int32_t r = 0; r < tileset->vTiles && r < rows; ++r) {
    for (int32_t c = 0; c < tileset->hTiles && c < columns; ++c) {
      // Tile numbers start at 1 and run row by row: in a set 4 tiles wide, cell (2, 1) gets 7.
      // Once a number passes the set's count its row stops, and every later row stops at its first
      // cell.
      const int64_t number = int64_t{r} * tileset->hTiles + c + 1;
      if (number > numTiles) break;
      tilemap->set(c, r, static_cast<int32_t>(number));
    }
  }
  // A map without cells cannot be drawn: the screen stays empty.
  tilemap->visible = columns > 0 && rows > 0;
  renderList.push_back(tilemap);
}

void TilesetView::update(double) {
  // A map with no pixels is never scrolled.
  if (tilemap->get_pixelWidth() <= 0 || tilemap->get_pixelHeight() <= 0) return;
  const auto& keys = *vyx->keyboard;
  if (keys.isDown(input::Key::DOWN)) tilemap->set_scrollY(tilemap->get_scrollY() + 1);
  if (keys.isDown(input::Key::UP)) tilemap->set_scrollY(tilemap->get_scrollY() - 1);
  if (keys.isDown(input::Key::LEFT)) tilemap->set_scrollX(tilemap->get_scrollX() - 1);
  if (keys.isDown(input::Key::RIGHT)) tilemap->set_scrollX(tilemap->get_scrollX() + 1);
}

}  // namespace vyx::devtools
