// The CADIF value rules: lengths, whole numbers, scaled values, arc centres and the id lookup
// with its position hint.
#include "cadif/CadifValues.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

// The expected lengths are the input divided by 25.4: "254" gives 10, and "100000" gives 3937.008,
// kept as 3937. The range check applies to the result, not the input: "5.4e10" still fits a LONG,
// while "6e10" would come to about 2362204724, past 2147483647.
TEST(CadifValues, LengthsRoundHalfAwayAndRefuseTheRangeEnds) {
  // Digits only, so its size and not a stray character is the reason to refuse it. The table keeps
  // a pointer into this string, so the string must outlive it.
  const std::string sLong(1000, '1');
  const struct {
    const char* pszText;
    bool bOk;
    // Compared only when bOk is true; the zeros in the refused rows are fillers.
    LONG nValue;
  } kCases[] = {
      {"100000", true, 3937}, {"-100000", true, -3937}, {"254", true, 10},   {"12.7", true, 0},
      {"63.6", true, 3},      {"-63.6", true, -3},      {"abc", false, 0},   {"5.4e10", true, 2125984252},
      {"6e10", false, 0},     {"-6e10", false, 0},      {"1e400", false, 0}, {"nan", false, 0},
      {"", false, 0},         {"N/A", false, 0},        {"-", false, 0},     {"0x10", false, 0},
      {"12abc", false, 0},    {"+-1", false, 0},        {"+", false, 0},     {sLong.c_str(), false, 0},
  };
  for (const auto& c : kCases) {
    LONG n = 0;
    EXPECT_EQ(CadifLength(c.pszText, n), c.bOk) << c.pszText;
    if (c.bOk) {
      EXPECT_EQ(n, c.nValue) << c.pszText;
    }
  }
}

// The value is mantissa times ten to the exponent, so "15" and "-1" give 1.5. Exponents of 11 and
// -11 leave the mantissa unscaled, whereas 10 still scales.
TEST(CadifValues, ScaledValuesFollowTheExponentRule) {
  const struct {
    const char* pszMantissa;
    const char* pszExponent;
    double dValue;
  } kCases[] = {
      {"15", "-1", 1.5}, {"3", "2", 300.0}, {"7", "11", 7.0}, {"7", "-11", 7.0},
      {"9", "0", 9.0},   {"1", "10", 1e10}, {"5", "9", 5e9},  {"-2147483648", "10", -2147483648e10},
  };
  for (const auto& c : kCases) {
    double d = 0.0;
    // ASSERT rather than EXPECT, since d means nothing after a refusal.
    ASSERT_TRUE(CadifScaled(c.pszMantissa, c.pszExponent, d)) << c.pszMantissa << " " << c.pszExponent;
    EXPECT_DOUBLE_EQ(d, c.dValue) << c.pszMantissa << " " << c.pszExponent;
  }
  double d = 0.0;
  EXPECT_FALSE(CadifScaled("2147483648", "0", d));
  // An exponent too big for an int fails the call, unlike 11, which is merely not applied.
  EXPECT_FALSE(CadifScaled("1", "99999999999", d));
}

TEST(CadifValues, IntegersPastIntAreRefused) {
  int n = 0;
  // Blanks around the number are accepted, but a trailing letter refuses the whole text.
  EXPECT_FALSE(CadifInt(" -90x", n));
  EXPECT_TRUE(CadifInt(" -90 ", n));
  EXPECT_EQ(n, -90);
  EXPECT_TRUE(CadifInt("-2147483648", n));
  EXPECT_EQ(n, INT_MIN);
  EXPECT_FALSE(CadifInt("2147483648", n));
  EXPECT_FALSE(CadifInt("99999999999999999999999", n));
}

TEST(CadifValues, ArcCentres) {
  POINT c = {0, 0};
  EXPECT_EQ(CadifArcCentre({100, 0}, {0, 100}, 0.0, c), CADIF_ARC_NONE);
  // In a half turn the chord is the diameter, so the centre is its midpoint.
  ASSERT_EQ(CadifArcCentre({0, 0}, {200, 0}, 180.0, c), CADIF_ARC_OK);
  EXPECT_EQ(c.x, 100);
  EXPECT_EQ(c.y, 0);
  // A quarter turn counter-clockwise from (100, 0) to (0, 100) runs round the origin; the same
  // chord clockwise runs round (100, 100).
  ASSERT_EQ(CadifArcCentre({100, 0}, {0, 100}, 90.0, c), CADIF_ARC_OK);
  EXPECT_EQ(c.x, 0);
  EXPECT_EQ(c.y, 0);
  ASSERT_EQ(CadifArcCentre({100, 0}, {0, 100}, -90.0, c), CADIF_ARC_OK);
  EXPECT_EQ(c.x, 100);
  EXPECT_EQ(c.y, 100);
  // The ends differ, and whole turns would have to end where they began.
  for (double dTurn : {360.0, -360.0, 720.0})
    EXPECT_EQ(CadifArcCentre({100, 0}, {0, 100}, dTurn, c), CADIF_ARC_BAD) << dTurn;
  // One degree over a chord of 2000000000 needs a radius near 1.15e11, which puts the centre far
  // outside LONG.
  EXPECT_EQ(CadifArcCentre({2147483000, 0}, {2147483000, 2000000000}, 1.0, c), CADIF_ARC_BAD);
}

struct ValueRecord {
  CString sId;
};

TEST(CadifValues, LookupTakesTheHintedPositionElseTheFirstOfTheId) {
  CCadifList<ValueRecord> list(1);
  for (const char* psz : {"l1", "l2", "x", "l9", "l3", "l3"}) list.Add(ValueRecord{psz});
  EXPECT_EQ(list.IndexOf("l2"), 1);
  EXPECT_EQ(list.IndexOf("l3"), 4);  // position 3 holds another id: the first l3
  EXPECT_EQ(list.IndexOf("x"), 2);   // no more than k characters: searched
  // Other ids start with "l", but only a whole id matches.
  EXPECT_EQ(list.IndexOf("l"), -1);
  EXPECT_EQ(list.IndexOf(""), -1);
  // The number is too large for an int, so it must end as not found and never as an index.
  EXPECT_EQ(list.IndexOf("l99999999999"), -1);
  CCadifList<ValueRecord> plain(-1);
  // The ids run against their order in the list, so a number read as a place counted from one
  // would point at the wrong record.
  plain.Add(ValueRecord{"2"});
  plain.Add(ValueRecord{"1"});
  EXPECT_EQ(plain.IndexOf("1"), 1);
  EXPECT_EQ(CadifIdHint("pc", 2), 0);
  EXPECT_EQ(CadifIdHint("pc12", 2), 12);
}

}  // namespace
