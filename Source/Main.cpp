/*
 * Turns the hex ROM text into bytes and builds the engine from them. romText gives boot either the
 * built-in text or the one set through setRomText. decodeHex turns that text into bytes, and boot
 * then builds the binding, the ROM and the engine in that order.
 */
#include "Main.h"

#include <vector>

#include "BuiltinRom.h"
#include "GameScenes.h"
#include "Menu.h"
#include "vyx/Error.h"
#include "vyx/Resolution.h"
#include "vyx/TextCodes.h"
#include "vyx/VYX.h"
#include "vyx/platforms/openfl/OpenFLPlatform.h"
#include "vyx/rom/Rom.h"

namespace {
// One slot shared by romText and setRomText, empty until a text is set.
std::optional<std::string_view>& romTextInPlace() {
  static std::optional<std::string_view> text;
  return text;
}
}  // namespace

vyx::Bytes Main::decodeHex(std::string_view hex) {
  // Checked up front so that hex[i + 1] always exists inside the loop.
  if (hex.size() % 2 != 0) {
    throw vyx::Error("ROM text has an odd number of hex digits (" + std::to_string(hex.size()) + ")");
  }
  auto bytes = vyx::makeBytes();
  bytes->reserve(hex.size() / 2);
  for (size_t i = 0; i < hex.size(); i += 2) {
    const int high = vyx::hexDigit(hex[i]);
    const int low = vyx::hexDigit(hex[i + 1]);
    if (high < 0 || low < 0) {
      throw vyx::Error("ROM text has a non-hex digit at position " + std::to_string(high < 0 ? i : i + 1));
    }
    // For "37": 3 * 16 + 7 = 55.
    bytes->push_back(static_cast<uint8_t>(high * 16 + low));
  }
  return bytes;
}

std::string_view Main::romText() {
  if (auto text = romTextInPlace()) return *text;
  return {BUILTIN_ROM_HEX, BUILTIN_ROM_HEX_LENGTH};
}

void Main::setRomText(std::optional<std::string_view> text) { romTextInPlace() = text; }

void Main::boot() {
  auto platform = std::make_shared<vyx::platforms::openfl::OpenFLPlatform>(*this, true);
  auto rom = vyx::rom::Rom::fromBytes(decodeHex(romText()), true);
  std::vector<int32_t> palette(PALETTE.begin(), PALETTE.end());
  // Registered before the engine is built, so the menu it starts can find GameMain.
  registerGameScenes();
  engine_ = std::make_shared<vyx::VYX>(platform, vyx::ResolutionPresets::GAMEBOY, palette, vyx::classOf<Menu>(),
                                       std::nullopt, rom);
}
