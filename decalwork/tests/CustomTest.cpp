// Tests of the custom rule: single rows and columns by start corner, a 2 x 5 header in each way
// of passing between its rows (lying and standing), rows of unequal length merged by position,
// and the four-row pairs and custom order.
#include <decalwork/CustomPackageSetting.h>
#include <decalwork/PackagePatternMatcher.h>
#include <gtest/gtest.h>

#include "PadBoard.h"

using namespace decaltest;

namespace {

constexpr LONG kCustomPitch = 2540;

struct CCustomRun {
  CPoints pins;
  BOOL Run(const CPoints& pads, const CustomPackageSetting& setting, int nAngle = 0, BOOL bClockwise = FALSE) {
    CPadBoard board;
    board.Add(pads);
    CArray<int, int> numbers;
    CStringArray names;
    const PackagePatternMatcher matcher(500);
    const BOOL bMatched = matcher.Match(&board.Pads(), &numbers, &names, nAngle, PACKAGE_CUSTOM, &setting, 0, 0, TRUE,
                                        TRUE, 0, bClockwise);
    pins = board.Centres();
    return bMatched;
  }
};

CustomPackageSetting CornerRows(int nCorner, int nOrient) {
  CustomPackageSetting setting;
  setting.m_bOneOrTwoRows = 1;
  setting.m_nStartCorner = nCorner;
  setting.m_nOrient = nOrient;
  return setting;
}

// A row of n pads, reading the points scattered so that input order never helps.
CPoints Line(int n, bool bUpright) {
  CPoints points;
  for (int i = 0; i < n; ++i) {
    const LONG v = ((i * 3) % n) * kCustomPitch;
    points.push_back(bUpright ? POINT{0, v} : POINT{v, 0});
  }
  return points;
}

TEST(CustomRows, ARowOrColumnStartsAtItsCornerWhateverTheAngle) {
  struct Case {
    bool bUpright;
    int nCorner;
    POINT first;
  };
  const Case cases[] = {
      {false, 0, {0, 0}},
      {false, 1, {4 * kCustomPitch, 0}},
      {false, 2, {0, 0}},
      {false, 3, {4 * kCustomPitch, 0}},
      {true, 0, {0, 0}},
      {true, 1, {0, 0}},
      {true, 2, {0, 4 * kCustomPitch}},
      {true, 3, {0, 4 * kCustomPitch}},
  };
  for (const Case& c : cases) {
    for (const int nAngle : {0, 45, 270}) {
      CCustomRun run;
      ASSERT_TRUE(run.Run(Line(5, c.bUpright), CornerRows(c.nCorner, 0), nAngle, nAngle != 0));
      EXPECT_EQ(run.pins[0], c.first) << (c.bUpright ? "column" : "row") << " corner " << c.nCorner;
      EXPECT_EQ(run.pins[4].x + run.pins[4].y, 4 * kCustomPitch - c.first.x - c.first.y);
    }
  }
}

// A 2 x 5 header: the row at y 0 and the row above it.
CPoints HeaderOutline(bool bStanding) {
  CPoints points;
  for (int i = 4; i >= 0; --i) {
    for (const LONG nRow : {kCustomPitch, LONG{0}})
      points.push_back(bStanding ? POINT{-nRow, i * kCustomPitch} : POINT{i * kCustomPitch, nRow});
  }
  return points;
}

TEST(CustomRows, HeaderNumberedInEachOrientLyingOrStanding) {
  // Pins as (column along the rows, row) in the frame where corner 0 is the bottom-left pad.
  struct Case {
    int nOrient;
    std::vector<std::pair<int, int>> pins;
  };
  const Case cases[] = {
      {0, {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}, {2, 1}, {3, 0}, {3, 1}, {4, 0}, {4, 1}}},
      {1, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}}},
      {2, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {4, 1}, {3, 1}, {2, 1}, {1, 1}, {0, 1}}},
  };
  for (const bool bStanding : {false, true}) {
    for (const Case& c : cases) {
      CCustomRun run;
      ASSERT_TRUE(run.Run(HeaderOutline(bStanding), CornerRows(0, c.nOrient)));
      for (size_t k = 0; k < c.pins.size(); ++k) {
        const LONG nAlong = c.pins[k].first * kCustomPitch;
        const LONG nAcross = c.pins[k].second * kCustomPitch;
        // Standing, the rows are columns: the first one is the left column at x -pitch, seen
        // from the bottom-left corner of the board.
        const POINT expected = bStanding ? POINT{-kCustomPitch + nAcross, nAlong} : POINT{nAlong, nAcross};
        EXPECT_EQ(run.pins[k], expected) << "orient " << c.nOrient << (bStanding ? " standing" : "") << " pin "
                                         << k + 1;
      }
    }
  }
}

TEST(CustomRows, UnequalRowsMergeByPositionTheFirstRowWinningLevelPads) {
  const CPoints pads = {{0, 0}, {2000, 0}, {4000, 0}, {6000, 0}, {50, 3000}, {3000, 3000}, {5900, 3000}};
  CCustomRun run;
  ASSERT_TRUE(run.Run(pads, CornerRows(0, 0)));
  EXPECT_EQ(run.pins, (CPoints{{0, 0}, {50, 3000}, {2000, 0}, {3000, 3000}, {4000, 0}, {6000, 0}, {5900, 3000}}));
  ASSERT_TRUE(run.Run(pads, CornerRows(3, 0)));  // from the top right, walking left
  EXPECT_EQ(run.pins, (CPoints{{5900, 3000}, {6000, 0}, {4000, 0}, {3000, 3000}, {2000, 0}, {50, 3000}, {0, 0}}));
}

TEST(CustomRows, PadsThatAreNeitherRowsNorColumnsFail) {
  CCustomRun run;
  EXPECT_FALSE(run.Run({{0, 0}, {1000, 3000}, {5000, 9000}}, CornerRows(0, 0)));
  EXPECT_FALSE(run.Run({{0, 0}}, CornerRows(0, 0)));
  EXPECT_FALSE(run.Run(HeaderOutline(false), CornerRows(4, 0)));
  EXPECT_FALSE(run.Run(HeaderOutline(false), CornerRows(0, 3)));
}

// Four rows of three: row 0 (top) at y 9000 down to row 3 at y 0.
CPoints FourRows() {
  CPoints points;
  for (int r = 0; r < 4; ++r)
    for (int i = 2; i >= 0; --i) points.push_back({i * 1000, (3 - r) * 3000});
  return points;
}

CustomPackageSetting FourRowSetting(std::initializer_list<int> rows, int nModeA, int nModeB, int bAscA, int bAscB) {
  CustomPackageSetting setting;
  setting.m_bOneOrTwoRows = 0;
  int k = 0;
  for (int r : rows) setting.m_nRowPair[k++] = r;
  setting.m_nPairMode[0] = nModeA;
  setting.m_nPairMode[1] = nModeB;
  setting.m_bPairAscending[0] = bAscA;
  setting.m_bPairAscending[1] = bAscB;
  return setting;
}

TEST(CustomFourRows, PairsAndCustomOrder) {
  // Each pin as (x / 1000, row).
  struct Case {
    const char* pszWhat;
    CustomPackageSetting setting;
    std::vector<std::pair<int, int>> pins;
  };
  const Case cases[] = {
      {"custom order bottom up",
       FourRowSetting({3, 2, 1, 0}, 3, 0, 1, 1),
       {{0, 3}, {0, 2}, {0, 1}, {0, 0}, {1, 3}, {1, 2}, {1, 1}, {1, 0}, {2, 3}, {2, 2}, {2, 1}, {2, 0}}},
      {"custom order descending",
       FourRowSetting({0, 1, 2, 3}, 3, 0, 0, 1),
       {{2, 0}, {2, 1}, {2, 2}, {2, 3}, {1, 0}, {1, 1}, {1, 2}, {1, 3}, {0, 0}, {0, 1}, {0, 2}, {0, 3}}},
      {"row after row, then reversed",
       FourRowSetting({3, 2, 1, 0}, 1, 2, 1, 0),
       {{0, 3}, {1, 3}, {2, 3}, {0, 2}, {1, 2}, {2, 2}, {2, 1}, {1, 1}, {0, 1}, {0, 0}, {1, 0}, {2, 0}}},
      {"merged pairs",
       FourRowSetting({3, 2, 0, 1}, 0, 0, 1, 0),
       {{0, 3}, {0, 2}, {1, 3}, {1, 2}, {2, 3}, {2, 2}, {2, 0}, {2, 1}, {1, 0}, {1, 1}, {0, 0}, {0, 1}}},
  };
  for (const Case& c : cases) {
    CCustomRun run;
    ASSERT_TRUE(run.Run(FourRows(), c.setting)) << c.pszWhat;
    for (size_t k = 0; k < c.pins.size(); ++k)
      EXPECT_EQ(run.pins[k], (POINT{c.pins[k].first * 1000, (3 - c.pins[k].second) * 3000})) << c.pszWhat << " " << k;
  }
}

TEST(CustomFourRows, FailsOnALonelyBandOrRowsNamedTwice) {
  CPoints lonely = FourRows();
  lonely.erase(lonely.begin() + 3, lonely.begin() + 5);  // row 1 keeps one pad
  CCustomRun run;
  EXPECT_FALSE(run.Run(lonely, FourRowSetting({0, 1, 2, 3}, 1, 1, 1, 1)));
  EXPECT_FALSE(run.Run(FourRows(), FourRowSetting({0, 0, 2, 3}, 1, 1, 1, 1)));
  EXPECT_FALSE(run.Run(FourRows(), FourRowSetting({0, 1, 2, 7}, 1, 1, 1, 1)));
  EXPECT_FALSE(run.Run(FourRows(), FourRowSetting({0, 1, 2, 3}, 1, 4, 1, 1)));
}

}  // namespace
