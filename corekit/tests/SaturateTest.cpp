// The defined arithmetic of stored and user values: doubles become integers only through the
// checks, and 64-bit results come back into the 32-bit range at its ends.
#include <common/Saturate.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

constexpr LONG kMax = std::numeric_limits<LONG>::max();
constexpr LONG kMin = std::numeric_limits<LONG>::min();
const double kNaN = std::nan("");
const double kInf = std::numeric_limits<double>::infinity();

TEST(Saturate, DoublesBecomeIntegersOnlyThroughTheChecks) {
  // FitsLong is stricter than the truncation: -2147483648.0 truncates to kMin and 2147483647.5 to
  // kMax, yet neither is accepted. Values beyond the range and the infinities are held at the
  // nearer end, and NaN becomes 0.
  const struct {
    double x;
    LONG nTrunc;
    bool bFits;
  } cases[] = {
      {2.9, 2, true},
      {-2.9, -2, true},
      {2147483647.0, kMax, true},
      {2147483647.5, kMax, false},
      {-2147483647.0, -kMax, true},
      {-2147483648.0, kMin, false},
      {1e300, kMax, false},
      {-1e300, kMin, false},
      {kInf, kMax, false},
      {-kInf, kMin, false},
      {kNaN, 0, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TruncTo<LONG>(c.x), c.nTrunc) << c.x;
    EXPECT_EQ(FitsLong(c.x), c.bFits) << c.x;
  }
  EXPECT_EQ(TruncTo<long long>(1e300), std::numeric_limits<long long>::max());
  EXPECT_EQ(TruncTo<long long>(kNaN), 0);
}

TEST(Saturate, WideValuesHoldAtTheEndsOfTheRange) {
  const struct {
    // The inputs are 64 bits wide, and kMax and kMin are widened before 1 is added or subtracted,
    // because the same step in LONG would overflow.
    int64_t n;
    LONG nHeld;
    bool bInRange;
  } cases[] = {
      {0, 0, true},
      {kMax, kMax, true},
      {int64_t{kMax} + 1, kMax, false},
      {kMin, kMin, true},
      {int64_t{kMin} - 1, kMin, false},
      {std::numeric_limits<int64_t>::max(), kMax, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SatLong(c.n), c.nHeld) << c.n;
    EXPECT_EQ(InLongRange(c.n), c.bInRange) << c.n;
  }
  EXPECT_EQ(SatAdd(kMax, 1), kMax);
  EXPECT_EQ(SatSub(kMin, 1), kMin);
  // The negative of kMin would be 2147483648, one more than kMax, so the result is held at kMax.
  EXPECT_EQ(SatNeg(kMin), kMax);
}

}  // namespace
