// One artwork source of the assets ROM (a file under assets/art/): a short header and the pixels as
// text, one character a palette index, read into a plain record for the tools that build or show it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tools {

enum class ArtKind {
  Tileset,  // a picture cut into tiles on the grid
  Tilemap,  // a picture that gives both a tile set and the tile map of its cells
  Sprite,   // frames of one size, each with its duration
  Font,     // a tile set without de-duplication, one character a grid cell
};

struct ArtFrame {
  int32_t durationMs = 0;
  std::vector<uint8_t> pixels;  // width x height palette indices, top row first; 0 is transparent
};

struct ArtSource {
  ArtKind kind = ArtKind::Sprite;
  std::string name;
  int32_t width = 0;
  int32_t height = 0;
  int32_t gridWidth = 0;   // 0 for a sprite
  int32_t gridHeight = 0;  // 0 for a sprite
  std::string chars;       // a font's characters as UTF-8, one a grid cell in cut order; else empty
  std::vector<ArtFrame> frames;

  // The characters of `chars`, one code point each.
  std::u32string characters() const;

  // Reads the text of a source; `file` names it in the errors ("file:line: what"), which are
  // std::runtime_error.
  static ArtSource parse(const std::string& text, const std::string& file);
  static ArtSource load(const std::filesystem::path& path);
  // Every *.txt below the folder, in path order.
  static std::vector<ArtSource> loadFolder(const std::filesystem::path& folder);
};

const char* kindName(ArtKind kind);

}  // namespace tools
