/*
 * Pins the integer and rectangle helpers with tables of cases. These cover rectangle overlap with
 * edges, corners, empty and extreme coordinates, and integer wrap and clamp. Three double-to-int32
 * conversions differ in rounding direction and in how they treat values no int32 holds. Further
 * cases cover byte access by x and y that ignores cells outside the buffer, and a point setter
 * that returns the point itself.
 */
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <utility>

#include "vyx/Error.h"
#include "vyx/geom/Point2.h"
#include "vyx/geom/Recti.h"
#include "vyx/tools/BytesTools.h"
#include "vyx/tools/MathTools.h"

using vyx::geom::Recti;
using vyx::tools::BytesTools;
using vyx::tools::MathTools;

TEST(Recti, Intersect) {
  struct Case {
    // Two rectangles as x, y, width, height: r[0..3] is the first, r[4..7] the second.
    int32_t r[8];
    bool expected;
  };
  const int32_t big = std::numeric_limits<int32_t>::max();
  // Touching along an edge or at a corner is no overlap, yet a zero-size rectangle strictly inside
  // counts as overlapping. A negative width gives no overlap. The near-maximum case checks that
  // sums like x + w do not overflow int32.
  const Case cases[] = {
      {{0, 0, 10, 10, 10, 0, 5, 5}, false},   // shares an edge
      {{0, 0, 10, 10, 10, 10, 5, 5}, false},  // shares a corner
      {{0, 0, 10, 10, 9, 9, 5, 5}, true},
      {{0, 0, 10, 10, 5, 5, 0, 0}, true},  // empty rectangle inside
      {{0, 0, 0, 0, 0, 0, 0, 0}, false},
      {{0, 0, 10, 10, -4, -4, 5, 5}, true},
      {{0, 0, 10, 10, 3, -20, 2, 50}, true},
      {{big - 1, big - 1, big, big, big - 2, big - 2, big, big}, true},  // no overflow
      {{0, 0, -5, 10, 0, 0, 3, 10}, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Recti::intersect(c.r[0], c.r[1], c.r[2], c.r[3], c.r[4], c.r[5], c.r[6], c.r[7]), c.expected)
        << c.r[0] << "," << c.r[1] << "," << c.r[2] << "," << c.r[3] << " / " << c.r[4] << "," << c.r[5];
  }
}

TEST(MathTools, WrapClampMinMax) {
  // Rows of value, modulus, expected. The result always lies in [0, modulus), e.g. -321 + 3 × 160
  // = 159, and INT32_MIN + 306783379 × 7 = 5.
  const int32_t wraps[][3] = {{-1, 160, 159},
                              {-160, 160, 0},
                              {160, 160, 0},
                              {479, 160, 159},
                              {5, 160, 5},
                              {-321, 160, 159},
                              {std::numeric_limits<int32_t>::min(), 7, 5}};
  for (const auto& w : wraps) EXPECT_EQ(MathTools::wrapi(w[0], w[1]), w[2]) << w[0] << " mod " << w[1];
  // A modulus of 0 throws vyx::Error with this message rather than returning.
  try {
    MathTools::wrapi(5, 0);
    FAIL();
  } catch (const vyx::Error& e) {
    EXPECT_STREQ(e.what(), "Mod by 0 Error.");
  }
  // Rows of value, low, high, expected. When low exceeds high, as in (5, 4, 2), the result is the
  // high bound 2.
  const int32_t clamps[][4] = {{5, 0, 3, 3}, {-2, 0, 3, 0}, {0, 0, 3, 0}, {5, 4, 2, 2}, {2, 0, 3, 2}};
  for (const auto& c : clamps) EXPECT_EQ(MathTools::clampi(c[0], c[1], c[2]), c[3]);
  EXPECT_EQ(MathTools::maxi(-3, 2), 2);
  EXPECT_EQ(MathTools::mini(-3, 2), -3);
}

TEST(MathTools, FlooriRefusesWhatNo32BitIntegerHolds) {
  constexpr double inf = std::numeric_limits<double>::infinity();
  struct Case {
    double value;
    std::optional<int32_t> expected;
  };
  // floori rounds towards negative infinity and gives nullopt when the floor falls outside int32,
  // for infinities and for NaN. For example, -2147483648.5 floors to -2147483649, one below the
  // minimum, while 2147483647.9 floors to the maximum and is kept.
  const Case cases[] = {
      {-0.5, -1},
      {0.5, 0},
      {-1, -1},
      {7.999, 7},
      {-2147483648.0, std::numeric_limits<int32_t>::min()},
      {-2147483648.5, std::nullopt},
      {2147483647.9, std::numeric_limits<int32_t>::max()},
      {2147483648.0, std::nullopt},
      {inf, std::nullopt},
      {-inf, std::nullopt},
      {std::numeric_limits<double>::quiet_NaN(), std::nullopt},
      {1e300, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(MathTools::floori(c.value), c.expected) << c.value;
}

TEST(MathTools, FloorSaturatedClampsWhatNo32BitIntegerHolds) {
  constexpr double inf = std::numeric_limits<double>::infinity();
  constexpr int32_t lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
  // The same inputs, now clamped to the nearest int32 limit instead of refused; NaN becomes 0.
  const std::pair<double, int32_t> cases[] = {
      {-0.5, -1},
      {0.5, 0},
      {-1, -1},
      {7.999, 7},
      {-2147483648.0, lo},
      {-2147483648.5, lo},
      {2147483647.9, hi},
      {2147483648.0, hi},
      {inf, hi},
      {-inf, lo},
      {std::numeric_limits<double>::quiet_NaN(), 0},
      {1e300, hi},
  };
  for (const auto& [value, expected] : cases) EXPECT_EQ(MathTools::floorSaturated(value), expected) << value;
}

TEST(MathTools, TruncateSaturatedGoesTowardsZeroAndClamps) {
  constexpr double inf = std::numeric_limits<double>::infinity();
  constexpr int32_t lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
  // Rounds towards zero, so -0.5 gives 0 and -1.9 gives -1. -2147483648.9 truncates to exactly the
  // minimum and is kept, while -2147483649 lies below it and is clamped.
  const std::pair<double, int32_t> cases[] = {
      {-0.5, 0},
      {0.5, 0},
      {-1.9, -1},
      {7.999, 7},
      {-2147483648.9, lo},
      {-2147483649.0, lo},
      {2147483647.9, hi},
      {2147483648.0, hi},
      {inf, hi},
      {-inf, lo},
      {std::numeric_limits<double>::quiet_NaN(), 0},
      {-1e300, lo},
  };
  for (const auto& [value, expected] : cases) EXPECT_EQ(MathTools::truncateSaturated(value), expected) << value;
}

TEST(BytesTools, GetAndSetInsideTheBufferOnly) {
  vyx::ByteVector bytes{0, 1, 2, 3};
  // The four bytes form a grid two cells wide, so (1, 1) reads index 1 × 2 + 1 = 3. Row 2 (index
  // 4) lies outside the buffer and reads 0, as does x = -1.
  EXPECT_EQ(BytesTools::getxy(bytes, 2, 1, 1), 3);
  EXPECT_EQ(BytesTools::getxy(bytes, 2, 0, 2), 0);
  EXPECT_EQ(BytesTools::getxy(bytes, 2, -1, 0), 0);
  EXPECT_EQ(BytesTools::getxy(bytes, 2, 2, 0), 2);  // past the width: next row
  // Only the low byte is stored: 300 mod 256 = 44, written at index 1 × 2 + 0 = 2.
  BytesTools::setxy(bytes, 2, 0, 1, 300);
  EXPECT_EQ(bytes[2], 44);
  // Index 4 lies outside the buffer, so the write is ignored and the bytes stay unchanged.
  BytesTools::setxy(bytes, 2, 0, 2, 9);
  EXPECT_EQ(bytes, (vyx::ByteVector{0, 1, 44, 3}));
}

TEST(Point2, SetReturnsTheSamePoint) {
  vyx::geom::Point2i p(1, 2);
  // set returns a reference to the same point, so calls can be chained.
  auto& q = p.set(3, 4);
  EXPECT_EQ(&q, &p);
  EXPECT_EQ(p.x, 3);
  EXPECT_EQ(p.y, 4);
}
