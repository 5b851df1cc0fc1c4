/*
 * Checks that Palette orders its colours by sRGB relative luminance, reads them back by a clamped
 * 1-based index, matches colours and draws random indices, and that Color stores channels as
 * RRGGBBAA.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "support/Engine.h"
#include "vyx/Color.h"
#include "vyx/Palette.h"
#include "vyx/Runtime.h"

using vyx::Color;
using vyx::Palette;

TEST(Palette, GamePaletteLuminanceOrder) {
  Palette p(testing_support::gamePalette());
  // The list runs from darkest to brightest, so its first and last entries are the darkest and
  // brightest indices checked next.
  EXPECT_EQ(p.get_byLuminance(), (std::vector<int32_t>{6, 5, 4, 7, 13, 14, 8, 3, 12, 9, 2, 11, 15, 1, 10}));
  EXPECT_EQ(p.get_darkestIndex(), 6);
  EXPECT_EQ(p.get_brightestIndex(), 10);
  EXPECT_EQ(p.get_colors()[0].value, 0xFFD19DFFu);
  EXPECT_NEAR(Color::get_luminance(p.get(6)), 0.00388, 1e-5);
  EXPECT_NEAR(Color::get_luminance(p.get(10)), 0.79993, 1e-5);
}

TEST(Palette, ClampsIndicesAndKeepsEqualColoursInIndexOrder) {
  Palette p({0x000000, 0x808080, 0x123456, 0xFFFFFF, 0x123456});
  EXPECT_EQ(p.get(0), p.get(1));
  // Indices are 1-based and clamped to 1..5, so 0 and -4 read the first colour and 12 reads the
  // last.
  EXPECT_EQ(p.get(-4), p.get(1));
  EXPECT_EQ(p.get(12), p.get(5));
  auto order = p.get_byLuminance();
  auto pos3 = std::find(order.begin(), order.end(), 3) - order.begin();
  auto pos5 = std::find(order.begin(), order.end(), 5) - order.begin();
  // Indices 3 and 5 hold the same colour, so their luminance ties, and the tie keeps them in index
  // order.
  EXPECT_EQ(pos5, pos3 + 1);
  EXPECT_NEAR(Color::get_luminance(p.get(2)), 0.21586, 1e-5);
}

TEST(Palette, SubIndicesAndRandom) {
  Palette p(testing_support::gamePalette());
  // The colour at get_colors()[0] maps to 0 and unmatched colours map to -1. The 24-bit form,
  // which lacks the alpha byte, does not match.
  EXPECT_EQ(p.sub({0xFFD19DFF, 0x123456FF, 0xFFD19D}), (std::vector<int32_t>{0, -1, -1}));
  auto a = p.getIndecies();
  auto b = p.getIndecies();
  a[0] = 99;
  EXPECT_EQ(b[0], 1);
  EXPECT_EQ(p.getIndecies()[0], 1);
  // With 15 colours each u gives floor(u * 15) + 1, so 0.5 gives 8 and the largest double below 1
  // gives 15.
  const std::pair<double, int32_t> draws[] = {{0.0, 1}, {0.5, 8}, {0.9999999999999999, 15}};
  for (auto [u, index] : draws) {
    vyx::Random::setSource([u = u] { return u; });
    EXPECT_EQ(p.rnd(), index) << u;
  }
  vyx::Random::setSource(nullptr);
}

TEST(Palette, EmptyPalette) {
  Palette p({});
  EXPECT_EQ(p.get_brightestIndex(), 0);
  EXPECT_EQ(p.get_darkestIndex(), 0);
  EXPECT_TRUE(p.getIndecies().empty());
  EXPECT_EQ(p.get(3).value, 0u);
  EXPECT_EQ(p.rnd(), 1);
}

TEST(Color, Constructors) {
  EXPECT_EQ(Color::toString(Color::fromRGBA(255, 209, 157)), "FFD19DFF");
  EXPECT_EQ(Color::fromInt24(0xFFD19D).value, 0xFFD19DFFu);
  EXPECT_EQ(Color::fromARGB(0x11, 0x22, 0x33).value >> 24, 1u);
  EXPECT_EQ(Color::toString(Color(0)), "00000000");
  Color c(0xFF102030);
  EXPECT_EQ(Color::get_r(c), 255);
  EXPECT_EQ(Color::get_g(c), 0x10);
  EXPECT_EQ(Color::get_b(c), 0x20);
  EXPECT_EQ(Color::get_a(c), 0x30);
  // Channel 10 is on the linear segment, 11 on the power curve.
  EXPECT_DOUBLE_EQ(Color::get_luminance(Color::fromRGBA(10, 0, 0)), 0.2126 * (10 / 255.0 / 12.92));
  EXPECT_DOUBLE_EQ(Color::get_luminance(Color::fromRGBA(11, 0, 0)),
                   0.2126 * std::pow((11 / 255.0 + 0.055) / 1.055, 2.4));
}
