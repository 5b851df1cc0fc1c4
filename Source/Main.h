// The boot object: builds the platform binding on itself, reads the built-in assets ROM and builds
// the engine with the game's resolution, palette and menu.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "GamePalette.h"
#include "framework/display/Sprite.h"
#include "vyx/Bytes.h"

namespace vyx {
class VYX;
}

class Main : public framework::display::Sprite {
 public:
  static constexpr const char* CLASS_PATH = "Main";

  // The game's 15 colours as 24-bit RGB, palette index 1 first.
  static constexpr const std::array<int32_t, 15>& PALETTE = GAME_PALETTE;

  // Two hexadecimal digits per byte, high digit first. An odd length or a character that is not a
  // hexadecimal digit fails with a text that says where.
  static vyx::Bytes decodeHex(std::string_view hex);

  // The ROM text the boot reads: the built-in one unless a test put another in its place (none
  // restores the built-in one).
  static std::string_view romText();
  static void setRomText(std::optional<std::string_view> text);

  // The engine this object built, or null before boot.
  const std::shared_ptr<vyx::VYX>& get_engine() const { return engine_; }

 protected:
  Main() = default;
  // The construction proper, run once the object is on the stage: the binding on this object
  // (automatic sizing on), the ROM from its text, the game's scene classes, then the engine with
  // GAMEBOY, the palette and the menu as main scene; the engine connects the binding and shows
  // the splash. The object owns the engine, and so everything of the run, for as long as it lives.
  void boot();

 private:
  std::shared_ptr<vyx::VYX> engine_;
};
