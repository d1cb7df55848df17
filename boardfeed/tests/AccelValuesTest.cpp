// Lengths and points of the ACCEL reader: unit suffixes, the default unit, the "05" = 0.5 habit,
// the arrangements of a point's arguments, and the values that must be refused rather than
// turned into a coordinate.
#include "accel/AccelValues.h"

#include <common/BoardUnits.h>

#include <gtest/gtest.h>

#include <initializer_list>

namespace {

// Feeds text to the ACCEL value parsers and compares what comes back: a length with its validity
// flag and unknown unit, a point made of two such lengths, and plain integers and decimals. Length
// and point cases sit in tables run by one loop, with a trace that names the failing text. Args
// builds the string array the point reader takes, so that a table row can list its arguments as
// literals.
CStringArray Args(std::initializer_list<const char*> items) {
  CStringArray args;
  for (const char* pszItem : items) args.Add(pszItem);
  return args;
}

TEST(AccelValues, LengthsTakeTheirUnitOrTheDefault) {
  struct Case {
    const char* pszText;
    double dDefault;
    bool bValid;
    LONG nValue;
    const char* pszUnknownUnit;
  } cases[] = {
      {"10", UNITS_PER_MIL, true, 1000, ""},
      {"10", UNITS_PER_MM, true, 39370, ""},
      {"10mil", UNITS_PER_MM, true, 1000, ""},
      {"1mm", UNITS_PER_MIL, true, 3937, ""},
      {"0.5inch", UNITS_PER_MIL, true, 50000, ""},
      {"-2.5", UNITS_PER_MIL, true, -250, ""},
      {"+3", UNITS_PER_MIL, true, 300, ""},
      {"1e2", UNITS_PER_MIL, true, 10000, ""},
      // A leading zero not followed by a point is a decimal point left out.
      {"05", UNITS_PER_MIL, true, 50, ""},
      {"0125mil", UNITS_PER_MM, true, 13, ""},
      {"0", UNITS_PER_MIL, true, 0, ""},
      {"0.75", UNITS_PER_MIL, true, 75, ""},
      {"12qq", UNITS_PER_MIL, true, 12, "qq"},
      // Values that are no number, or none that a 32-bit coordinate holds.
      {"", UNITS_PER_MIL, false, 0, ""},
      {"mil", UNITS_PER_MIL, false, 0, ""},
      {"1.2.3", UNITS_PER_MIL, false, 0, ""},
      {"--1", UNITS_PER_MIL, false, 0, ""},
      {"1e400", UNITS_PER_MIL, false, 0, ""},
      {"21474837", UNITS_PER_MIL, false, 0, ""},
      {"-21474837", UNITS_PER_MIL, false, 0, ""},
      {"nan", UNITS_PER_MIL, false, 0, "nan"},
      {"inf", UNITS_PER_MIL, false, 0, "inf"},
      {"1x5", UNITS_PER_MIL, false, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszText);
    // A bare 10 with the mil default becomes 10 * 100 = 1000 units. 0125mil reads as 0.125 mil,
    // which is 12.5 units and rounds to 13. 12qq stays 12, since an unknown unit gives no scale.
    const AccelLength length = ReadAccelLength(c.pszText, c.dDefault);
    EXPECT_EQ(length.bValid, c.bValid);
    if (c.bValid) {
      EXPECT_EQ(length.nValue, c.nValue);
    }
    // Compared for refused texts too: nan and inf are refused and also come back as unit names.
    EXPECT_EQ(length.sUnknownUnit, c.pszUnknownUnit);
  }
}

TEST(AccelValues, PointsOfTwoToFourArguments) {
  struct Case {
    std::initializer_list<const char*> args;
    bool bShaped;
    POINT pt;
  } cases[] = {
      {{"10mil", "20mil"}, true, {1000, 2000}},
      {{"10", "mil", "20", "mil"}, true, {1000, 2000}},
      {{"10mil", "20", "mil"}, true, {1000, 2000}},
      {{"10", "mil", "20mil"}, true, {1000, 2000}},
      {{"1", "mm", "2"}, true, {3937, 200}},
      {{"1", "2", "3"}, false, {0, 0}},
      {{"1"}, false, {0, 0}},
      {{"1", "2", "3", "4", "5"}, false, {0, 0}},
  };
  for (const Case& c : cases) {
    // The default applies to each coordinate by itself: in 1 mm 2, x is 3937 units while the bare
    // 2 is taken as mils and gives 200.
    const AccelPoint point = ReadAccelPoint(Args(c.args), UNITS_PER_MIL);
    SCOPED_TRACE(point.sText.str());
    EXPECT_EQ(point.bShaped, c.bShaped);
    if (!c.bShaped) continue;
    EXPECT_TRUE(point.x.bValid && point.y.bValid);
    EXPECT_EQ(point.x.nValue, c.pt.x);
    EXPECT_EQ(point.y.nValue, c.pt.y);
  }
}

TEST(AccelValues, IntegersAndDecimals) {
  int n = 7;
  EXPECT_TRUE(ParseAccelInt("90.0", n));
  EXPECT_EQ(n, 90);
  // The fraction is cut toward zero, so -3.9 gives -3 and not -4.
  EXPECT_TRUE(ParseAccelInt("-3.9", n));
  EXPECT_EQ(n, -3);
  for (const char* pszBad : {"", "x", "1e10", "nan", "inf", "3 "}) {
    // Set again for each text, so that the last check shows a refused parse leaves the caller's
    // value alone.
    n = 7;
    EXPECT_FALSE(ParseAccelInt(pszBad, n)) << pszBad;
    EXPECT_EQ(n, 7);
  }
  double d = 0.0;
  EXPECT_TRUE(ParseAccelDecimal("12.5", d));
  EXPECT_EQ(d, 12.5);
  EXPECT_FALSE(ParseAccelDecimal("1e999", d));
  EXPECT_FALSE(ParseAccelDecimal("infinity", d));
}

}  // namespace
