// The boot object: configures the engine for the game and builds it. Also home of the game's
// sound switch and its palette.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "vyx/Bytes.h"

// The game's sound switch: on at start, toggled only by the menu, checked before every sound.
extern bool sound;

class Main {
 public:
  static constexpr const char* CLASS_PATH = "Main";

  // The game's 15 colours as 24-bit RGB, palette index 1 first.
  static constexpr std::array<int32_t, 15> PALETTE = {0xFFD19D, 0xAEB5BD, 0x4D80C9, 0x054494, 0x511E43,
                                                      0x100820, 0x823E2C, 0xE93841, 0xF1892D, 0xFFE947,
                                                      0xFFA9A9, 0xEB6C82, 0x7D3EBF, 0x1E8A4C, 0x5AE150};

  // Two hexadecimal digits per byte, high digit first. An odd length or a character that is not a
  // hexadecimal digit fails with a text that says where.
  static vyx::Bytes decodeHex(std::string_view hex);
};
