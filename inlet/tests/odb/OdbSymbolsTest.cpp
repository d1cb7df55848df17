// Standard symbols: every kind of the table becomes its aperture or macro, sizes in thousandths
// of the file's unit, and names that are no standard symbol are left to the user symbols.
#include <gtest/gtest.h>

#include <algorithm>

#include "OdbFixture.h"

namespace {

using Lines = std::vector<std::string>;

// The first call the symbol made, and how many calls it made.
struct CSymbolCase {
  // Each name is written as it stands in a features file, and the lowercase letters are matched as
  // given.
  const char* pszName;
  const char* pszFirst;
  // The count is exact: 1 for a plain aperture, 3 for a macro's opening, one primitive and "end",
  // and 4 where the shape takes two primitives.
  size_t nCalls;
};

TEST(OdbSymbols, EveryKindBecomesItsAperture) {
  // Sizes arrive multiplied by 100, so 25.4 becomes 2540. The radius of rect40x20xr50 reaches the
  // aperture as 5000 although half the height is 1000: it is passed on unlimited. The name
  // hole40xpx1x1 yields a plain circle, its further fields leaving no trace in the call.
  const CSymbolCase cases[] = {
      {"r10", "circle D10 1000", 1},
      {"s25.4", "rect D10 2540x2540", 1},
      {"rect40x20", "rect D10 4000x2000", 1},
      {"rect40x20xr5", "roundrect D10 4000x2000 r500", 1},
      {"rect40x20xr50", "roundrect D10 4000x2000 r5000", 1},
      {"oval40x20", "oblong D10 4000x2000", 1},
      {"el40x20", "oblong D10 4000x2000", 1},
      {"di40x20", "macro diamond1 D10", 3},
      {"oct40x20x5", "macro octagon1 D10", 3},
      {"donut_r40x20", "donut D10 4000 2000", 1},
      {"donut_s40x20", "macro donut1 D10", 4},
      {"hex_l40x20x5", "macro hex1 D10", 3},
      {"hex_s20x40x5", "macro hex1 D10", 3},
      {"bfr40", "macro butterfly1 D10", 4},
      {"bfs40", "macro butterfly1 D10", 4},
      {"tri40x20", "macro tri1 D10", 3},
      {"oval_h40x20", "macro HalfOval1 D10", 3},
      {"thr40x30x45x4x5", "macro thermal1 D10", 3},
      {"ths40x30x45x4x5", "macro thermal1 D10", 3},
      {"s_ths40x30x45x4x5", "macro thermal1 D10", 3},
      {"s_tho40x30x45x4x5", "macro thermal1 D10", 3},
      {"sr_ths40x30x45x4x5", "macro thermal1 D10", 3},
      {"rc_ths40x30x45x4x5x2", "macro thermal1 D10", 3},
      {"rc_tho40x30x45x4x5x2", "macro thermal1 D10", 3},
      {"moire5x5x2x1x20x0", "macro moire1 D10", 3},
      {"hole40xpx1x1", "circle D10 4000", 1},
      {"rect40x20xc5", "macro custom1 D10", 3},
  };
  for (const CSymbolCase& c : cases) {
    SCOPED_TRACE(c.pszName);
    // A fresh fixture restarts the macro counter and the call list. With a shared one the second
    // macro would carry the number 2 and index 0 would still show the first case.
    COdbFixture f;
    ASSERT_TRUE(f.reader.DefineStandardSymbol(c.pszName, 10));
    // ASSERT rather than EXPECT, because the next line reads entry 0 and an empty list has none.
    ASSERT_EQ(f.Calls().size(), c.nCalls);
    EXPECT_EQ(f.Calls()[0], c.pszFirst);
    if (c.nCalls > 1) {
      EXPECT_EQ(f.Calls().back(), "end");
    }
  }
}

TEST(OdbSymbols, ShapesOfTheMacros) {
  struct CShape {
    const char* pszName;
    const char* pszPrimitive;
  };
  // Points are half sizes about the origin: oct40x20x5 has half sizes 2000 and 1000, and its
  // corner of 500 gives 2000,500 and 1500,1000. A rectangle's chamfer is limited to half the
  // shorter side, so c50 acts as 1000 and gives 1000,1000 and 2000,0. The points that then
  // coincide stay in the list.
  const CShape cases[] = {
      {"di40x20", " poly 2000,0 0,1000 -2000,0 0,-1000 +"},
      {"oct40x20x5", " poly 2000,500 1500,1000 -1500,1000 -2000,500 -2000,-500 -1500,-1000 1500,-1000 2000,-500 +"},
      {"hex_l40x20x5", " poly 2000,0 1500,1000 -1500,1000 -2000,0 -1500,-1000 1500,-1000 +"},
      {"hex_s20x40x5", " poly 1000,1500 0,2000 -1000,1500 -1000,-1500 0,-2000 1000,-1500 +"},
      {"tri40x20", " poly 2000,-1000 0,1000 -2000,-1000 +"},
      {"rect40x20xc5",
       " poly 2000,0 2000,500 1500,1000 -1500,1000 -2000,500 -2000,-500 -1500,-1000 1500,-1000 2000,-500 +"},
      {"rect40x20xc50", " poly 2000,0 2000,0 1000,1000 -1000,1000 -2000,0 -2000,0 -1000,-1000 1000,-1000 2000,0 +"},
      {"thr40x30x45x4x5", " thermal 0,0 4000 3000 500 @45 +"},
      {"moire5x5x2x1x20x0", " moire 0,0 4000 500 500 n2 2000 100 @0 +"},
  };
  for (const CShape& c : cases) {
    SCOPED_TRACE(c.pszName);
    COdbFixture f;
    ASSERT_TRUE(f.reader.DefineStandardSymbol(c.pszName, 10));
    ASSERT_GE(f.Calls().size(), 2u);
    // Entry 0 is the macro's opening, so its primitive stands at entry 1.
    EXPECT_EQ(f.Calls()[1], c.pszPrimitive);
  }
}

TEST(OdbSymbols, RoundedCornersArcsAndHalfOvals) {
  // Corners 1 and 3 rounded (19 points each), 2 and 4 square, after the start point.
  COdbFixture rounded;
  ASSERT_TRUE(rounded.reader.DefineStandardSymbol("rect40x20xr5x13", 10));
  const std::string& poly = rounded.Calls()[1];
  // A point is written "x,y", so commas count points: 1 start point, 19 for corner 1, 1 for corner
  // 2, 19 for corner 3 and 1 for corner 4, 41 together.
  EXPECT_EQ(std::count(poly.begin(), poly.end(), ','), 1 + 19 + 1 + 19 + 1);
  EXPECT_NE(poly.find(" -2000,1000 "), std::string::npos);
  EXPECT_NE(poly.find(" 2000,-1000 "), std::string::npos);
  // Corner 1 is at the upper right, where the sharp point must be gone. The spaces in the search
  // text keep it from matching part of a longer number.
  EXPECT_EQ(poly.find(" 2000,1000 "), std::string::npos);
  // A half oval is one polygon of 39 points, its arc about (w - h, 0) or (0, h - w).
  for (const char* pszName : {"oval_h40x20", "oval_h20x40"}) {
    SCOPED_TRACE(pszName);
    COdbFixture f;
    ASSERT_TRUE(f.reader.DefineStandardSymbol(pszName, 10));
    const std::string& half = f.Calls()[1];
    EXPECT_EQ(std::count(half.begin(), half.end(), ','), 39);
  }
  COdbFixture wide;
  wide.reader.DefineStandardSymbol("oval_h40x20", 10);
  // For 40x20 the half sizes are 2000 and 1000, so the arc's centre is at 1000,0 with radius 1000,
  // and the outline starts at the arc's lowest point.
  EXPECT_EQ(wide.Calls()[1].substr(0, 16), " poly 1000,-1000");
  COdbFixture tall;
  tall.reader.DefineStandardSymbol("oval_h20x40", 10);
  EXPECT_NE(tall.Calls()[1].find(" 0,2000 "), std::string::npos);
  EXPECT_NE(tall.Calls()[1].find(" -1000,-2000 1000,-2000 +"), std::string::npos);
}

TEST(OdbSymbols, MetricSizesAndMacroCounter) {
  COdbFixture f;
  f.Features({"U MM", "$0 r100", "$1 di40x20", "$2 oct40x20x5", "$3 rect40x20xc5"});
  // In a metric file r100 is 0.1 mm, or 3.937 thousandths of an inch, which times 100 rounds to
  // 394.
  EXPECT_EQ(f.Calls()[0], "circle D10 394");
  EXPECT_EQ(f.Calls()[1], "macro diamond1 D11");
  // All kinds share one counter that apertures do not advance: the circle took D10 but no macro
  // number, so the octagon is the second macro. Its index is 1 circle call plus 3 diamond calls.
  EXPECT_EQ(f.Calls()[4], "macro octagon2 D12");
  EXPECT_EQ(f.Calls()[7], "macro custom3 D13");
}

TEST(OdbSymbols, NamesThatAreNoStandardSymbol) {
  // The refusals cover missing, surplus and malformed numbers, a corner 5 that a rectangle does
  // not have, and cuts beyond half the side: 15 is more than half of 20 in oct40x20x15.
  for (const char* pszName : {"rect",
                              "rect20x",
                              "rect20xx5",
                              "rect40x20xq5",
                              "rect40x20xr5x15",
                              "rect1x2x3x4x5",
                              "oct40x20x15",
                              "hex_l40x20x25",
                              "hex_s40x20x15",
                              "rc_ths40x30x0x4x5",
                              "r10x5",
                              "ra",
                              "donut_r40",
                              "thr40x30x45x4xa",
                              "usersym",
                              "r1e99",
                              "r1.2.3",
                              "r+",
                              "s-",
                              "rect20x1-5"}) {
    SCOPED_TRACE(pszName);
    COdbFixture f;
    EXPECT_FALSE(f.reader.DefineStandardSymbol(pszName, 10));
    // A refused corner list begins no macro.
    EXPECT_TRUE(f.Calls().empty());
  }
  COdbFixture f;
  // A null symbol is recognised, with or without a number, yet defines nothing. True with no calls
  // therefore differs from the false of an unknown name.
  EXPECT_TRUE(f.reader.DefineStandardSymbol("null1", 10));
  EXPECT_TRUE(f.reader.DefineStandardSymbol("null", 10));
  EXPECT_TRUE(f.Calls().empty());
}

}  // namespace
