/*
 * Checks the preset sizes, that PIXELS derives tile counts by whole division, and that sizes which
 * cannot be held raise an error.
 */
#include <gtest/gtest.h>

#include "support/Errors.h"
#include "vyx/Error.h"
#include "vyx/Resolution.h"

using vyx::Resolution;
using vyx::ResolutionPresets;

TEST(Resolution, PresetsAndPixelForm) {
  struct Case {
    Resolution r;
    int32_t w, h, ts, ht, vt;
  };
  // PIXELS(100, 50, 8) drops the remainders: 100 / 8 = 12 tiles across and 50 / 8 = 6 tiles down.
  const Case cases[] = {
      {ResolutionPresets::GAMEBOY, 160, 144, 8, 20, 18},   {ResolutionPresets::LOWREZ, 64, 64, 8, 8, 8},
      {ResolutionPresets::MEGADRIVE, 320, 224, 8, 40, 28}, {ResolutionPresets::NES, 256, 240, 8, 32, 30},
      {ResolutionPresets::NOKIA3310, 84, 48, 6, 14, 8},    {ResolutionPresets::PICO8, 128, 128, 8, 16, 16},
      {Resolution::PIXELS(100, 50, 8), 100, 50, 8, 12, 6}, {Resolution::PIXELS(160, 144, 8), 160, 144, 8, 20, 18},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.r.width(), c.w);
    EXPECT_EQ(c.r.height(), c.h);
    EXPECT_EQ(c.r.tileSize(), c.ts);
    EXPECT_EQ(c.r.hTiles(), c.ht);
    EXPECT_EQ(c.r.vTiles(), c.vt);
  }
}

TEST(Resolution, RefusesSizesItCannotHold) {
  auto refuses = [](auto make) {
    // Only the start of the message is compared, through rfind at position 0.
    return testing_support::errorOf([&] { make(); }).rfind("Invalid resolution", 0) == 0;
  };
  EXPECT_TRUE(refuses([] { return Resolution::PIXELS(100, 50, 0); }));
  EXPECT_TRUE(refuses([] { return Resolution::TILES(0, 20, 18); }));
  EXPECT_TRUE(refuses([] { return Resolution::TILES(8, 0, 18); }));
  EXPECT_TRUE(refuses([] { return Resolution::PIXELS(-1, 50, 8); }));
  // 65536 × 65536 is 2^32 pixels, which is past the int32_t range.
  EXPECT_TRUE(refuses([] { return Resolution::PIXELS(65536, 65536, 8); }));
  EXPECT_TRUE(refuses([] { return Resolution::TILES(1 << 16, 1 << 16, 1); }));
}
