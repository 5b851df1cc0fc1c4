// Fixtures for the developer tools: an engine over a ROM shaped like the game's, text map rows
// read back as characters, and key strokes sent through the keyboard as the window sends them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "support/Engine.h"
#include "vyx/Utf16.h"
#include "vyx/VYX.h"
#include "vyx/input/Key.h"
#include "vyx/rom/Rom.h"
#include "vyx/text/Textmap.h"

namespace testing_support {

// The game ROM's asset names and sizes in its order, each tile set with one blank 8 × 8 tile.
inline std::shared_ptr<vyx::rom::Rom> gameLikeRom() {
  auto rom = vyx::rom::Rom::empty();
  for (const char* name : {"tiles", "score_font", "ui_bg", "font:russian"}) {
    auto set = std::make_shared<vyx::tiles::Tileset>(8, 16, 16);
    set->pushTile(vyx::makeBytes(64));
    rom->tilesets.set(name, set);
  }
  rom->tilemaps.set("ui_bg", std::make_shared<vyx::tiles::Tilemap>(rom->tilesets.get("ui_bg"), 20, 18));
  const struct {
    const char* name;
    int32_t w, h;
  } sprites[] = {{"big_laser", 13, 32}, {"button", 16, 17}, {"logo", 96, 58},    {"tank_bullet", 5, 7},
                 {"select", 12, 12},    {"laser", 16, 16},  {"rockets", 16, 16}, {"mega_tank", 112, 30}};
  for (const auto& s : sprites) rom->sprites.set(s.name, std::make_shared<vyx::Sprite>(s.w, s.h));
  return rom;
}

inline std::unique_ptr<vyx::VYX> makeEngineWithRom(std::shared_ptr<vyx::rom::Rom> rom = gameLikeRom()) {
  return std::make_unique<vyx::VYX>(nullptr, vyx::ResolutionPresets::GAMEBOY, gamePalette(), vyx::classOf<PlainScene>(),
                                    std::nullopt, std::move(rom));
}

// One row of a text map in the engine's default font, '.' for an empty cell.
inline std::string textRow(const vyx::VYX& engine, const vyx::tiles::Tilemap& map, int32_t row) {
  const auto& chars = engine.defaultFont->characters;
  std::u16string out;
  for (int32_t c = 0; c < map.hTiles; ++c) {
    const auto* cell = map.get(c, row);
    const int32_t tile = cell ? cell->index : 0;
    out += tile >= 1 && tile <= static_cast<int32_t>(chars.size()) ? chars[static_cast<size_t>(tile - 1)] : u'.';
  }
  return vyx::toUtf8(out);
}

// The rows of a text map from the top while they hold anything, without trailing empty cells.
inline std::vector<std::string> textLines(const vyx::VYX& engine, const vyx::tiles::Tilemap& map) {
  std::vector<std::string> lines;
  for (int32_t r = 0; r < map.vTiles; ++r) {
    auto line = textRow(engine, map, r);
    line.erase(line.find_last_not_of('.') + 1);
    if (line.empty()) break;
    lines.push_back(line);
  }
  return lines;
}

// The palette index stored for pixel (x, y).
inline int32_t indexAt(const vyx::FrameBuffer& fb, int32_t x, int32_t y) {
  return (*fb.indexBuffer)[static_cast<size_t>(y * fb.frameWidth + x)];
}

// A key stroke: down and up, as the window sends it.
inline void stroke(vyx::VYX& engine, int32_t keyCode) {
  engine.keyboard->keyDown(keyCode);
  engine.keyboard->keyUp(keyCode);
}

// Characters typed: a key press for each code unit.
inline void type(vyx::VYX& engine, const std::u16string& text) {
  for (char16_t c : text) engine.keyboard->keyPress(c);
}

}  // namespace testing_support
