// A headless game: the engine on the headless platform with the built-in ROM, a fixed random
// source, the sound play log, scripted presses of the one button and the screen read back.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BuiltinRom.h"
#include "GameMain.h"
#include "GameScenes.h"
#include "GameSound.h"
#include "Main.h"
#include "app/ManifestResources.h"
#include "framework/media/Sound.h"
#include "support/ScriptedRandom.h"
#include "vyx/Runtime.h"
#include "vyx/Trace.h"
#include "vyx/Utf16.h"
#include "vyx/VYX.h"
#include "vyx/devtools/Console.h"
#include "vyx/input/Key.h"
#include "vyx/platforms/HeadlessPlatform.h"
#include "vyx/rom/Rom.h"

namespace testing_support {

// The built-in ROM, read once per test program. Every engine made from it shares its assets.
inline std::shared_ptr<vyx::rom::Rom> builtinRom() {
  static const std::shared_ptr<vyx::rom::Rom> rom = [] {
    vyx::setTraceSink([](const std::string&) {});
    auto bytes = Main::decodeHex(std::string_view(BUILTIN_ROM_HEX, BUILTIN_ROM_HEX_LENGTH));
    auto read = vyx::rom::Rom::fromBytes(bytes, true);
    vyx::setTraceSink(nullptr);
    return read;
  }();
  return rom;
}

// A copy of the built-in ROM's maps, for tests that take an asset away.
inline std::shared_ptr<vyx::rom::Rom> romCopy() {
  const auto& rom = *builtinRom();
  return std::make_shared<vyx::rom::Rom>(rom.tilesets, rom.tilemaps, rom.sprites, rom.fonts, rom.data);
}

inline std::vector<std::string>& traceLines() {
  static std::vector<std::string> lines;
  return lines;
}

// The ids of the sounds played since the log was last cleared, in order.
inline std::vector<std::string> soundIds() {
  std::vector<std::string> ids;
  for (const auto& play : framework::media::Sound::playLog()) ids.push_back(play.id);
  return ids;
}

inline const std::string SHOT = "assets/snd/shot.wav";
inline const std::string HIT = "assets/snd/hit.wav";
inline const std::string COIN = "assets/snd/coin.wav";
inline const std::string ROCKET = "assets/snd/rocket.wav";
inline const std::string EXPLOSION = "assets/snd/explosion.wav";

class GameTest : public ::testing::Test {
 protected:
  static constexpr double DT = 1.0 / 64;

  void SetUp() override {
    sound = true;
    ManifestResources::init();
    registerGameScenes();
    platform = std::make_shared<vyx::platforms::HeadlessPlatform>();
    rom = romForTest();
    engine = std::make_unique<vyx::VYX>(platform, vyx::ResolutionPresets::GAMEBOY,
                                        std::vector<int32_t>(Main::PALETTE.begin(), Main::PALETTE.end()),
                                        vyx::classOf<GameMain>(), std::nullopt, rom);
    traceLines().clear();
    vyx::setTraceSink([](const std::string& line) { traceLines().push_back(line); });
    game = newGame();
    framework::media::Sound::clearPlayLog();
  }

  void TearDown() override {
    vyx::setTraceSink(nullptr);
    sound = true;
  }

  virtual std::shared_ptr<vyx::rom::Rom> romForTest() { return builtinRom(); }

  // A fresh game scene, made current the way the menu starts a new game.
  std::shared_ptr<GameMain> newGame() {
    auto scene = engine->setScene(vyx::classOf<GameMain>(), nullptr, std::nullopt, true);
    return std::dynamic_pointer_cast<GameMain>(scene);
  }

  void frames(int n, double dt = DT) {
    for (int i = 0; i < n; ++i) engine->update(dt);
  }
  void seconds(double s, double dt = DT) { frames(static_cast<int>(std::lround(s / dt)), dt); }

  // Z drives button A of controller 1.
  void pressZ() { engine->keyboard->keyDown(vyx::input::Key::Z); }
  void releaseZ() { engine->keyboard->keyUp(vyx::input::Key::Z); }
  void tap() {
    pressZ();
    frames(1);
    releaseZ();
  }
  // Holds the button through n frames, then lets go.
  void hold(int n) {
    pressZ();
    frames(n);
    releaseZ();
  }

  void console(const std::u16string& line) { engine->console->execute(line); }

  // Renders the current scene and reads a palette index back from the frame buffer.
  void render() { engine->render(); }
  int32_t pixel(int32_t x, int32_t y) const {
    return engine->frameBuffer->indexBuffer->at(static_cast<size_t>(y * engine->frameBuffer->frameWidth + x));
  }
  // How many pixels of row y, from x0 up to x1 (exclusive), show the index.
  int32_t countInRow(int32_t y, int32_t x0, int32_t x1, int32_t index) const {
    int32_t n = 0;
    for (int32_t x = x0; x < x1; ++x) n += pixel(x, y) == index ? 1 : 0;
    return n;
  }

  std::vector<std::string> visibleIcons() const {
    std::vector<std::string> names;
    for (const auto& [name, icon] : game->icons) {
      if (icon->visible) names.push_back(name);
    }
    return names;
  }

  ScriptedRandom random{{0.5}, ScriptedRandom::Past::REPEAT};  // 0.5 for ever unless a test sets other draws
  std::shared_ptr<vyx::platforms::HeadlessPlatform> platform;
  std::shared_ptr<vyx::rom::Rom> rom;
  std::unique_ptr<vyx::VYX> engine;
  std::shared_ptr<GameMain> game;
};

// The text of one row of a text map, read back through its characters ("" for an empty cell
// becomes a space); trailing spaces are dropped.
inline std::u16string rowText(const vyx::text::Textmap& map, int32_t row) {
  std::u16string text;
  for (int32_t col = 0; col < map.hTiles; ++col) {
    const auto* cell = map.get(col, row);
    char16_t c = u' ';
    for (const auto& [code, tile] : map._charMap) {
      if (cell && cell->index != 0 && tile == cell->index) c = static_cast<char16_t>(code);
    }
    text.push_back(c);
  }
  while (!text.empty() && text.back() == u' ') text.pop_back();
  size_t start = text.find_first_not_of(u' ');
  return start == std::u16string::npos ? u"" : text.substr(start);
}

}  // namespace testing_support
