/*
 * Checks the splash logo bitmap: 30 × 29 bytes, all 0 or 1, with ink touching each of its four
 * edges.
 */
#include "vyx/data/SplashData.h"

#include <gtest/gtest.h>

namespace {

using Splash = vyx::data::SplashData;

// True when pixel (x, y) of the row-major logo is nonzero; x must be below WIDTH and y below
// HEIGHT.
bool set(int x, int y) { return (*Splash::DATA)[static_cast<size_t>(y * Splash::WIDTH + x)] != 0; }

}  // namespace

TEST(SplashData, LogoIs30By29BytesOfZerosAndOnes) {
  EXPECT_EQ(Splash::WIDTH, 30);
  EXPECT_EQ(Splash::HEIGHT, 29);
  ASSERT_TRUE(Splash::DATA);
  // 30 × 29 = 870 bytes.
  ASSERT_EQ(Splash::DATA->size(), 870u);
  for (size_t i = 0; i < Splash::DATA->size(); ++i) {
    ASSERT_LE((*Splash::DATA)[i], 1) << "byte " << i;
  }
}

// The splash centres the bitmap's box, so the picture must fill that box to look centred.
TEST(SplashData, LogoReachesEveryEdgeOfItsBox) {
  bool top = false, bottom = false, left = false, right = false;
  for (int x = 0; x < Splash::WIDTH; ++x) {
    top = top || set(x, 0);
    bottom = bottom || set(x, Splash::HEIGHT - 1);
  }
  for (int y = 0; y < Splash::HEIGHT; ++y) {
    left = left || set(0, y);
    right = right || set(Splash::WIDTH - 1, y);
  }
  EXPECT_TRUE(top);
  EXPECT_TRUE(bottom);
  EXPECT_TRUE(left);
  EXPECT_TRUE(right);
}
