/*
 * Edits a tile map between two helper maps of the same size: below it, every cell shows a dot;
 * above it, one cell shows the cursor. Both helpers use a small tile set built here with the
 * edited map's tile size. moveCursor keeps the cursor cell in frontTilemap in step with cursorX
 * and cursorY, and setTile writes into the edited map at that cell.
 */
#include "vyx/devtools/tilemaps/TilemapEditor.h"

#include <algorithm>
#include <cmath>

#include "vyx/Error.h"
#include "vyx/Runtime.h"
#include "vyx/Trace.h"
#include "vyx/VYX.h"
#include "vyx/input/Key.h"

namespace vyx::devtools::tilemaps {

namespace {
// DOT names the first tile pushed below, which has one set pixel in its corner; CURSOR names the
// second, which is fully set.
constexpr int32_t DOT = 1;
constexpr int32_t CURSOR = 2;

// (position + step) wrapped into 0 … count - 1; count is at least 1.
int32_t wrapStep(int32_t position, int32_t step, int32_t count) {
  // The 64-bit sum cannot overflow, and % keeps the sign, so a negative remainder is moved up:
  // position 0, step -1, count 20 gives -1, then 19.
  const int64_t r = (int64_t{position} + step) % count;
  return static_cast<int32_t>(r < 0 ? r + count : r);
}
}  // namespace

TilemapEditor::TilemapEditor(VYX& engine, std::shared_ptr<tiles::Tilemap> tilemap_)
    : Scene(engine), tilemap(std::move(tilemap_)) {
  if (!tilemap) throw Error("TilemapEditor needs a tile map");
  const int32_t ts = tilemap->tileset ? tilemap->tileset->tileSize : 0;
  const auto colours = std::make_shared<std::vector<int32_t>>(1, engine.palette->get_brightestIndex());

  uiTileset = engine.createTileset(std::nullopt, 8, 8, ts);
  // A tile size of 0 or less gives empty tiles.
  const int64_t area = ts > 0 ? int64_t{ts} * ts : 0;
  uiTileset->pushTile(makeBytes(static_cast<size_t>(area)))->setIndex(0, 0, 1);
  uiTileset->pushTile(makeBytes(static_cast<size_t>(area)))->fill(1);

  bgTilemap = engine.createTilemap(std::nullopt, uiTileset, tilemap->hTiles, tilemap->vTiles, colours);
  bgTilemap->fill(DOT);
  frontTilemap = engine.createTilemap(std::nullopt, uiTileset, tilemap->hTiles, tilemap->vTiles, colours);
  if (hasCells()) frontTilemap->set(0, 0, CURSOR);

  // Maps without cells, or with tiles below one pixel, cannot be drawn.
  if (hasCells()) {
    // Push order is draw order: the dots first, then the map, then the cursor on top.
    renderList.push_back(bgTilemap);
    renderList.push_back(tilemap);
    renderList.push_back(frontTilemap);
  }
}

bool TilemapEditor::hasCells() const {
  return tilemap->hTiles > 0 && tilemap->vTiles > 0 && tilemap->tileset && tilemap->tileset->tileSize >= 1;
}

void TilemapEditor::keyDown(int32_t keyCode) {
  if (!hasCells()) return;
  switch (keyCode) {
    case input::Key::SPACE: {
      // 0 … n - 1: the empty cell can come up, the set's last tile cannot.
      const int32_t n = tilemap->tileset->get_numTiles();
      // The pick is floor(n × a uniform draw), clamped to n - 1: with 10 tiles, a draw of 0.37
      // gives tile 3.
      const double pick = std::floor(n * Random::uniform());
      setTile(n > 0 ? static_cast<int32_t>(std::clamp(pick, 0.0, n - 1.0)) : 0);
      break;
    }
    case input::Key::LEFT:
    case input::Key::H:
      moveCursor(-1, 0);
      break;
    case input::Key::UP:
    case input::Key::K:
      moveCursor(0, -1);
      break;
    case input::Key::RIGHT:
    case input::Key::L:
      moveCursor(1, 0);
      break;
    case input::Key::DOWN:
    case input::Key::J:
      moveCursor(0, 1);
      break;
    default:
      break;
  }
}

void TilemapEditor::keyPress(int32_t charCode) {
  if (charCode == u':') {
    VYX_TRACE("Show command palette");
  } else if (charCode == u'?') {
    VYX_TRACE("Show tiles palette?");
  }
}

void TilemapEditor::update(double dt) { Scene::update(dt); }

void TilemapEditor::moveCursor(int32_t dx, int32_t dy) {
  if (!hasCells()) return;
  // The old cell is cleared before the move, so only one cell ever shows the cursor.
  frontTilemap->set(cursorX, cursorY, 0);
  cursorX = wrapStep(cursorX, dx, tilemap->hTiles);
  cursorY = wrapStep(cursorY, dy, tilemap->vTiles);
  frontTilemap->set(cursorX, cursorY, CURSOR);
}

void TilemapEditor::setTile(int32_t tile) {
  if (!hasCells()) return;
  tilemap->set(cursorX, cursorY, tile);
}

}  // namespace vyx::devtools::tilemaps
