// The shared geometry of the readers.
#include "reader/Geometry.h"

#include <gtest/gtest.h>

namespace {

TEST(GeometryTest, RoundsHalfAwayFromZeroAndSaturates) {
  EXPECT_EQ(RoundHalfAway(2.5), 3);
  EXPECT_EQ(RoundHalfAway(-2.5), -3);
  EXPECT_EQ(RoundHalfAway(0.0), 0);
  EXPECT_EQ(RoundHalfAway(1e300), INT_MAX);
  EXPECT_EQ(RoundHalfAway(-1e300), INT_MIN);
}

}  // namespace
