// The game's 15 colours as 24-bit RGB, palette index 1 first: the palette the engine is built with
// and the one the artwork is drawn in.
#pragma once

#include <array>
#include <cstdint>

inline constexpr std::array<int32_t, 15> GAME_PALETTE = {0xFFD19D, 0xAEB5BD, 0x4D80C9, 0x054494, 0x511E43,
                                                         0x100820, 0x823E2C, 0xE93841, 0xF1892D, 0xFFE947,
                                                         0xFFA9A9, 0xEB6C82, 0x7D3EBF, 0x1E8A4C, 0x5AE150};
