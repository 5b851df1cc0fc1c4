/*
 * Checks that the test build links by wrapping -1 into 0..159, which gives 159.
 */
#include <gtest/gtest.h>

#include "vyx/tools/MathTools.h"

TEST(Smoke, Builds) { EXPECT_EQ(vyx::tools::MathTools::wrapi(-1, 160), 159); }
