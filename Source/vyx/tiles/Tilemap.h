// A grid of tile numbers over one tile set, drawn over the whole frame buffer through a scroll
// offset and repeating endlessly in both directions.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "vyx/Renderable.h"
#include "vyx/tiles/Tileset.h"

namespace vyx::tiles {

class Tilemap : public Renderable {
 public:
  static constexpr const char* CLASS_PATH = "vyx.tiles.Tilemap";

  // A shared list of numbers: the colour map (pixel value v >= 1 -> palette index at v - 1) or the
  // index map (tile number n -> tile number at n - 1). Null stands for none.
  using IndexList = std::shared_ptr<std::vector<int32_t>>;

  struct Cell {
    int32_t index = 0;  // tile number, from 1; 0 is empty
    bool flipX = false;
    bool flipY = false;
    bool rot90cw = false;
  };

  // A count of 0 or less builds no cells. tileset may be null: such a map draws nothing.
  Tilemap(std::shared_ptr<Tileset> tileset, int32_t hTiles, int32_t vTiles, IndexList colorMap = nullptr);

  int32_t get_pixelWidth() const;
  int32_t get_pixelHeight() const;
  int32_t get_scrollX() const { return scrollX_; }
  int32_t get_scrollY() const { return scrollY_; }
  // Store the value wrapped into 0 … pixelWidth - 1 (pixelHeight - 1) and return it.
  int32_t set_scrollX(int32_t value);
  int32_t set_scrollY(int32_t value);

  // Every cell to tile 0, flags off.
  void clear();
  // Same cells, tile set and colour map; no index map, no scanline callback, no scroll.
  std::shared_ptr<Tilemap> clone() const;
  // Every cell's tile number; flags are kept.
  void fill(int32_t index);
  bool inBounds(int32_t x, int32_t y) const;
  // The cell itself, or null outside the map.
  Cell* get(int32_t x, int32_t y);
  const Cell* get(int32_t x, int32_t y) const;
  // Writes all four fields; outside the map fails with "Out of tile map bounds (…)".
  void set(int32_t x, int32_t y, int32_t index, bool flipX = false, bool flipY = false, bool rot90cw = false);
  // The pixel value at (px, py) of the tile shown in a cell, orientation and index map applied.
  int32_t readTilePixel(int32_t column, int32_t row, int32_t px, int32_t py) const;

  void render(FrameBuffer& frameBuffer) override;

  std::vector<std::vector<Cell>> map;  // map[row][column]
  std::shared_ptr<Tileset> tileset;
  int32_t hTiles;
  int32_t vTiles;
  std::function<void(int32_t)> onScanline;  // empty for none
  IndexList colorMap;
  IndexList indexMap;

 private:
  // The tile a cell shows once the index map is applied, or null.
  const Tile* tileOf(const Cell& cell) const;

  int32_t scrollX_ = 0;
  int32_t scrollY_ = 0;
};

}  // namespace vyx::tiles
