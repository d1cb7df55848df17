// The lenient readings take the number a text begins with, in the scanner's own syntax, and
// nothing a whole reading would refuse slips in as a different number.
#include <corekit/LenientNumber.h>

#include <gtest/gtest.h>
#include <testing/BadNumbers.h>

#include <climits>
#include <cmath>
#include <string>

namespace {

TEST(LenientNumber, TheNumberATextBeginsWith) {
  const struct {
    const char* pszText;
    double fReal;
    double fFixed;
    long long nInt;
  } cases[] = {
      {"12abc", 12, 12, 12},
      {"1.2.3", 1.2, 1.2, 1},
      {"1-2", 1, 1, 1},
      {" \t-4.5mm", -4.5, -4.5, -4},
      {"+7;", 7, 7, 7},
      {"1e3x", 1000, 1, 1},
      {"2.5E-1", 0.25, 2.5, 2},
      {"5e", 5, 5, 5},
      {"5e+", 5, 5, 5},
      {".5", 0.5, 0.5, 0},
      {"7.", 7, 7, 7},
      {"1K5", 1, 1, 1},
      {"D01M02", 0, 0, 0},
      {"0x10", 0, 0, 0},
      {"", 0, 0, 0},
      {"-", 0, 0, 0},
      {"+-1", 0, 0, 0},
      {".", 0, 0, 0},
      {"N/A", 0, 0, 0},
      {"nan", 0, 0, 0},
      {"inf", 0, 0, 0},
      {"1e-999", 0, 1, 1},
      {"123456789012345678", 123456789012345678.0, 123456789012345678.0, 123456789012345678LL},
  };
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(CLenientNumber::Real(c.pszText), c.fReal) << c.pszText;
    EXPECT_DOUBLE_EQ(CLenientNumber::Fixed(c.pszText), c.fFixed) << c.pszText;
    EXPECT_EQ(CLenientNumber::Int64(c.pszText), c.nInt) << c.pszText;
  }
  EXPECT_EQ(CLenientNumber::RealLength("  12.5mm"), 6u);
  EXPECT_EQ(CLenientNumber::RealLength("mm"), 0u);
}

TEST(LenientNumber, NumbersBeyondTheirTypeAreHeldAtItsEnds) {
  const std::string sThousand(1000, '7');
  EXPECT_EQ(CLenientNumber::Real("1e999"), HUGE_VAL);
  EXPECT_EQ(CLenientNumber::Real("-1e999x"), -HUGE_VAL);
  EXPECT_EQ(CLenientNumber::Real(sThousand), HUGE_VAL);
  EXPECT_EQ(CLenientNumber::Int64(sThousand), LLONG_MAX);
  EXPECT_EQ(CLenientNumber::Int64("-" + sThousand), LLONG_MIN);
  EXPECT_EQ(CLenientNumber::Int("99999999999"), INT_MAX);
  EXPECT_EQ(CLenientNumber::Int("-99999999999"), INT_MIN);
  int n = 5;
  EXPECT_FALSE(CLenientNumber::IntInRange("2147483648", n));
  EXPECT_EQ(n, 5);
  EXPECT_TRUE(CLenientNumber::IntInRange("-2147483648.5", n));
  EXPECT_EQ(n, INT_MIN);
}

// The readings with a fallback take a field whole or not at all: every bad field gives the
// fallback, never its leading digits.
TEST(LenientNumber, WholeReadingsGiveTheFallbackForEveryBadField) {
  for (const vx::test::BAD_NUMBER& field : vx::test::BadNumbers()) {
    EXPECT_EQ(CLenientNumber::RealOr(field.sField, -7.5), -7.5) << field.sField;
    EXPECT_EQ(CLenientNumber::IntOr(field.sField, -7), -7) << field.sField;
  }
  EXPECT_EQ(CLenientNumber::RealOr(" 2.5 ", 0.0), 2.5);
  EXPECT_EQ(CLenientNumber::IntOr("42", 0), 42);
  EXPECT_EQ(CLenientNumber::IntOr("4.2", -1), -1);
}

}  // namespace
