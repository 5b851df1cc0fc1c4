/*
 * Builds screen resolutions from either a tile size with tile counts or a pixel size with a tile
 * size, validating both through check before construction. For TILES, args_ holds (tileSize,
 * hTiles, vTiles); for PIXELS it holds (width, height, tileSize). The accessors pick their reading
 * by kind_.
 */
#include "vyx/Resolution.h"

#include <cmath>
#include <limits>
#include <string>

#include "vyx/Error.h"

namespace vyx {

namespace {
constexpr int64_t kMax = std::numeric_limits<int32_t>::max();

void check(int64_t tileSize, int64_t width, int64_t height) {
  if (tileSize <= 0) throw Error("Invalid resolution: tile size must be above 0, got " + std::to_string(tileSize));
  if (width <= 0 || height <= 0) {
    throw Error("Invalid resolution: screen size must be above 0, got " + std::to_string(width) + "x" +
                std::to_string(height));
  }
  // The products are taken in 64 bits, so 65536 × 65536 = 2^32 is refused rather than wrapping.
  if (width > kMax || height > kMax || width * height > kMax) {
    throw Error("Invalid resolution: screen of " + std::to_string(width) + "x" + std::to_string(height) +
                " pixels is too large");
  }
}
}  // namespace

Resolution Resolution::TILES(int32_t tileSize, int32_t hTiles, int32_t vTiles) {
  if (hTiles <= 0 || vTiles <= 0) {
    throw Error("Invalid resolution: tile counts must be above 0, got " + std::to_string(hTiles) + "x" +
                std::to_string(vTiles));
  }
  // The pixel sizes are widened before checking, so a tile size of 8 with 2^28 tiles is caught as
  // too large.
  check(tileSize, int64_t{tileSize} * hTiles, int64_t{tileSize} * vTiles);
  return Resolution(Kind::TILES, tileSize, hTiles, vTiles);
}

Resolution Resolution::PIXELS(int32_t width, int32_t height, int32_t tileSize) {
  check(tileSize, width, height);
  return Resolution(Kind::PIXELS, width, height, tileSize);
}

int32_t Resolution::hTiles() const {
  if (kind_ == Kind::TILES) return args_[1];
  // Partial tiles are dropped: 100 pixels of 8-pixel tiles gives 12.
  return static_cast<int32_t>(std::floor(static_cast<double>(args_[0]) / args_[2]));
}

int32_t Resolution::vTiles() const {
  if (kind_ == Kind::TILES) return args_[2];
  return static_cast<int32_t>(std::floor(static_cast<double>(args_[1]) / args_[2]));
}

// check has already bounded this product by the int32 maximum.
int32_t Resolution::width() const { return kind_ == Kind::TILES ? args_[0] * args_[1] : args_[0]; }

int32_t Resolution::height() const { return kind_ == Kind::TILES ? args_[0] * args_[2] : args_[1]; }

// These presets are checked while statics are initialised; GAMEBOY is 160 × 144 pixels.
const Resolution ResolutionPresets::GAMEBOY = Resolution::TILES(8, 20, 18);
const Resolution ResolutionPresets::LOWREZ = Resolution::TILES(8, 8, 8);
const Resolution ResolutionPresets::MEGADRIVE = Resolution::TILES(8, 40, 28);
const Resolution ResolutionPresets::NES = Resolution::TILES(8, 32, 30);
const Resolution ResolutionPresets::NOKIA3310 = Resolution::TILES(6, 14, 8);
const Resolution ResolutionPresets::PICO8 = Resolution::TILES(8, 16, 16);

}  // namespace vyx
