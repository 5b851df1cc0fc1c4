// A screen size, in tiles (tile size, columns, rows) or in pixels (width, height, tile size),
// and the named presets of well-known small screens.
#pragma once

#include <cstdint>

namespace vyx {

class Resolution {
 public:
  enum class Kind : int32_t { TILES = 0, PIXELS = 1 };

  // Both fail with a vyx::Error on a tile size of 0, a size of 0 or less, or a screen whose
  // pixel count does not fit in 32 bits.
  static Resolution TILES(int32_t tileSize, int32_t hTiles, int32_t vTiles);
  static Resolution PIXELS(int32_t width, int32_t height, int32_t tileSize);

  Kind kind() const { return kind_; }
  int32_t index() const { return static_cast<int32_t>(kind_); }
  // The three constructor arguments, by position.
  int32_t arg(int i) const { return args_[i < 0 ? 0 : (i > 2 ? 2 : i)]; }

  int32_t tileSize() const { return kind_ == Kind::TILES ? args_[0] : args_[2]; }
  int32_t hTiles() const;
  int32_t vTiles() const;
  int32_t width() const;
  int32_t height() const;

 private:
  Resolution(Kind kind, int32_t a, int32_t b, int32_t c) : kind_(kind), args_{a, b, c} {}
  Kind kind_;
  int32_t args_[3];
};

class ResolutionPresets {
 public:
  ResolutionPresets() = delete;
  static const Resolution GAMEBOY;
  static const Resolution LOWREZ;
  static const Resolution MEGADRIVE;
  static const Resolution NES;
  static const Resolution NOKIA3310;
  static const Resolution PICO8;
};

}  // namespace vyx
