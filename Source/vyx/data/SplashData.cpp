/*
 * Turns the text picture of the logo into the pixel bytes of SplashData::DATA. wellFormed checks
 * every row at compile time, so a row of the wrong length or with any other character stops the
 * build instead of letting logo read past a row or store a wrong pixel.
 */
#include "vyx/data/SplashData.h"

#include <cstddef>

namespace vyx::data {

namespace {

// The logo, one string a pixel row: '#' set, '.' clear. A handheld console with the name on its
// screen, the d-pad and two buttons below.
// clang-format off
constexpr const char* LOGO_ROWS[SplashData::HEIGHT] = {
    "..##########################..",
    ".#..........................#.",
    "#..########################..#",
    "#.##########################.#",
    "#.##..##..##..##..##..##..##.#",
    "#.##..##..##..##..##..##..##.#",
    "#.##..##..##..##..##..##..##.#",
    "#.##..##..###....####....###.#",
    "#.##..##..####..######..####.#",
    "#.###....#####..#####....###.#",
    "#.###....#####..####..##..##.#",
    "#.####..######..####..##..##.#",
    "#.####..######..####..##..##.#",
    "#.##########################.#",
    "#..########################..#",
    "#............................#",
    "#............................#",
    "#............................#",
    "#.....###...............##...#",
    "#.....###..............####..#",
    "#...#######............####..#",
    "#...#######........##...##...#",
    "#...#######.......####.......#",
    "#.....###.........####.......#",
    "#.....###..........##........#",
    "#............................#",
    "#............................#",
    ".#..........................#.",
    "..##########################..",
};
// clang-format on

constexpr bool wellFormed() {
  // Each row must reach its terminating zero after exactly WIDTH characters, so a longer row fails
  // just like a shorter one.
  for (const char* row : LOGO_ROWS) {
    int length = 0;
    for (; row[length] != '\0'; ++length) {
      if (row[length] != '#' && row[length] != '.') return false;
    }
    if (length != SplashData::WIDTH) return false;
  }
  return true;
}
static_assert(wellFormed(), "every logo row is 30 characters of '#' and '.'");

}  // namespace

Bytes SplashData::logo() {
  // One byte per pixel, with row y starting at y * WIDTH: with WIDTH 30, pixel (4, 2) is byte 64.
  auto bytes = makeBytes(static_cast<size_t>(WIDTH) * HEIGHT);
  for (int y = 0; y < HEIGHT; ++y) {
    for (int x = 0; x < WIDTH; ++x) {
      (*bytes)[static_cast<size_t>(y) * WIDTH + static_cast<size_t>(x)] = LOGO_ROWS[y][x] == '#' ? 1 : 0;
    }
  }
  return bytes;
}

}  // namespace vyx::data
