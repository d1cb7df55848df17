// Tests of the ball-grid rule: letter-number names with and without missing balls and past the
// 20 single letters, the spiral from the outside in, irregular rows, and the grids that must be
// refused (a small pitch, a stray ball, a grid far larger than its balls, too many lines).
#include <decalwork/PackagePatternMatcher.h>
#include <gtest/gtest.h>

#include <string>

#include "PadBoard.h"

using namespace decaltest;

namespace {

// Checks the ball-grid rule of PackagePatternMatcher through whole matches and through its pitch
// and grid steps alone. A CBgaRun puts the pads on a fresh board, calls Match and keeps the
// numbers, the names and the pad centres. Match reorders the board's pads into pin order, so index
// k means the same pin in all three, and the tests compare positions with names and numbers by
// that index.
constexpr LONG kBallPitch = 1000;

// Balls run left to right, then upwards from y 0, so ball (r, c) has index r * nColumns + c; the
// tests below pick and remove balls by that index.
CPoints Grid(int nColumns, int nRows, LONG nPitch = kBallPitch) {
  CPoints points;
  for (int r = 0; r < nRows; ++r)
    for (int c = 0; c < nColumns; ++c) points.push_back({c * nPitch, r * nPitch});
  return points;
}

// The arrays are handed to Match again on each run without being cleared here, so a second run on
// one object also shows that old results are replaced.
struct CBgaRun {
  CArray<int, int> numbers;
  CStringArray names;
  CPoints pins;
  BOOL Run(const CPoints& pads, int nNumbering, BOOL bHorizontal, BOOL bAAAfterA = TRUE, int nTolerance = 100,
           int nRowTolerance = 0) {
    CPadBoard board;
    board.Add(pads);
    const PackagePatternMatcher matcher(nTolerance);
    const BOOL bMatched = matcher.Match(&board.Pads(), &numbers, &names, 0, PACKAGE_BGA, nullptr, 0, nNumbering,
                                        bHorizontal, bAAAfterA, nRowTolerance, FALSE);
    // Read after Match, since the order of the pads is part of its result, and before the local
    // board is gone.
    pins = board.Centres();
    return bMatched;
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (INT_PTR i = 0; i < names.GetSize(); ++i) out.emplace_back(static_cast<const char*>(names[i]));
    return out;
  }
};

TEST(BgaNormal, NamesRowsOrColumnsAndLeavesGapsForMissingBalls) {
  CBgaRun run;
  ASSERT_TRUE(run.Run(Grid(4, 4), BGA_NUMBERING_NORMAL, TRUE));
  EXPECT_EQ(run.Names()[0], "A1");
  EXPECT_EQ(run.Names()[3], "A4");
  EXPECT_EQ(run.pins[3], (POINT{3000, 0}));
  EXPECT_EQ(run.Names()[12], "D1");
  EXPECT_EQ(run.pins[15], (POINT{3000, 3000}));
  EXPECT_EQ(run.numbers[15], 16);

  ASSERT_TRUE(run.Run(Grid(4, 4), BGA_NUMBERING_NORMAL, FALSE));
  EXPECT_EQ(run.Names()[3], "A4");
  EXPECT_EQ(run.pins[3], (POINT{0, 3000}));  // the left column, bottom to top
  // The fifth pin opens the second column at its bottom.
  EXPECT_EQ(run.pins[4], (POINT{1000, 0}));

  CPoints missing = Grid(4, 4);
  missing.erase(missing.begin() + 3);  // the bottom-right ball
  ASSERT_TRUE(run.Run(missing, BGA_NUMBERING_NORMAL, TRUE));
  // Numbers count grid cells, not balls: the empty cell A4 keeps number 4, and B1 is still 5.
  EXPECT_EQ(Numbers(run.numbers), (std::vector<int>{1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}));
  EXPECT_EQ(run.Names()[2], "A3");
  EXPECT_EQ(run.Names()[3], "B1");
  // Closes the gap, so the last of the 15 balls goes from 16 to 15.
  PackagePatternMatcher::MakeContinuous(&run.numbers);
  EXPECT_EQ(run.numbers[14], 15);
}

// The 20 single letters and AA to AE make up the 25 rows. Pins are walked in the same name order
// in both cases; the flag only decides which row carries which name.
TEST(BgaNormal, TwentyFiveRowsTakeDoubleLettersAfterTheirLetterOrAfterY) {
  struct Case {
    BOOL bAAAfterA;
    std::vector<std::string> rowsFromBottom;
    std::vector<std::string> walk;
  };
  const Case cases[] = {
      {TRUE, {"A", "AA", "AB", "AC", "AD", "AE", "B", "C"}, {"A", "AA", "AB", "AC", "AD", "AE", "B", "C"}},
      {FALSE, {"A", "B", "C", "D", "E", "F", "G", "H"}, {"A", "AA", "AB", "AC", "AD", "AE", "B", "C"}},
  };
  for (const Case& c : cases) {
    CBgaRun run;
    ASSERT_TRUE(run.Run(Grid(2, 25), BGA_NUMBERING_NORMAL, TRUE, c.bAAAfterA));
    ASSERT_EQ(run.names.GetSize(), 50);
    // With two balls in a row, pin 2k is the first ball of the k-th row walked, numbered 2k + 1:
    // AA1 is pin index 2 with number 3.
    for (size_t k = 0; k < c.walk.size(); ++k) {
      EXPECT_EQ(run.Names()[2 * k], c.walk[k] + "1");
      EXPECT_EQ(run.numbers[static_cast<INT_PTR>(2 * k)], static_cast<int>(2 * k + 1));
    }
    std::vector<std::string> rowNames(25);
    // Turns the y of each row's first ball back into its row from the bottom, because pin order
    // doesn't follow the board when AA to AE lie above Y.
    for (size_t k = 0; k < 50; k += 2) rowNames[static_cast<size_t>(run.pins[k].y / kBallPitch)] = run.Names()[k];
    for (size_t r = 0; r < c.rowsFromBottom.size(); ++r) EXPECT_EQ(rowNames[r], c.rowsFromBottom[r] + "1");
    // Y is walked last: the top row after AA..AE, or the 20th row before them.
    EXPECT_EQ(run.pins[48].y, c.bAAAfterA ? 24 * kBallPitch : 19 * kBallPitch);
  }
}

// 20 single letters and 20 * 20 pairs name 420 lines, the last one YY. The tolerance drops to 10
// along with the pitch of 100, as a pitch below the tolerance is refused.
TEST(BgaNormal, MoreLinesThanNamesFailsAtTheBound) {
  CBgaRun run;
  EXPECT_TRUE(run.Run(Grid(2, 420, 100), BGA_NUMBERING_NORMAL, TRUE, TRUE, 10));
  EXPECT_EQ(run.Names().back(), "YY2");
  EXPECT_FALSE(run.Run(Grid(2, 421, 100), BGA_NUMBERING_NORMAL, TRUE, TRUE, 10));
  // The names of the run before must be gone after a failure.
  EXPECT_TRUE(run.names.IsEmpty());
  // The spiral gives numbers without names, so the bound on names does not stop it.
  EXPECT_TRUE(run.Run(Grid(2, 421, 100), BGA_NUMBERING_OUTER_INNER, TRUE, TRUE, 10));
}

TEST(BgaSpiral, WalksRingsFromTheOutsideIncludingSingleRowAndColumnRings) {
  struct Case {
    int nColumns;
    int nRows;
    std::vector<int> gridOrder;  // cell (row * columns + column) of each pin
  };
  // In the 3 x 3 case the walk takes the bottom row to the right (0, 1, 2), the right column up
  // (5, 8), the top row back (7, 6), the left column down (3), then the centre (4).
  const Case cases[] = {
      {3, 3, {0, 1, 2, 5, 8, 7, 6, 3, 4}},
      {5, 3, {0, 1, 2, 3, 4, 9, 14, 13, 12, 11, 10, 5, 6, 7, 8}},  // the inner ring is one row
      {3, 5, {0, 1, 2, 5, 8, 11, 14, 13, 12, 9, 6, 3, 4, 7, 10}},  // the inner ring is one column
      {2, 2, {0, 1, 3, 2}},
  };
  for (const Case& c : cases) {
    CBgaRun run;
    ASSERT_TRUE(run.Run(Grid(c.nColumns, c.nRows), BGA_NUMBERING_OUTER_INNER, TRUE));
    ASSERT_EQ(run.pins.size(), c.gridOrder.size());
    for (size_t k = 0; k < c.gridOrder.size(); ++k) {
      // In the 5 x 3 case cell 14 is column 4 of row 2, at (4000, 2000).
      const POINT cell = {(c.gridOrder[k] % c.nColumns) * kBallPitch, (c.gridOrder[k] / c.nColumns) * kBallPitch};
      EXPECT_EQ(run.pins[k], cell) << c.nColumns << "x" << c.nRows << " pin " << k + 1;
      EXPECT_EQ(run.numbers[static_cast<INT_PTR>(k)], static_cast<int>(k) + 1);
    }
    EXPECT_TRUE(run.names.IsEmpty());
  }
}

TEST(BgaGrid, RefusesGridsThatAreNotOne) {
  struct Case {
    const char* pszWhat;
    CPoints pads;
    int nTolerance;
  };
  CPoints stray = Grid(4, 4);
  stray[5].x += 400;  // 0.4 pitch off its position, tolerance 0.1 pitch
  // The bottom gap gives a pitch of 100, and the far ball stretches the grid to about a million
  // lines each way for four balls.
  CPoints sparse = {{0, 0}, {100, 0}, {0, 100}, {100000000, 100000000}};
  CPoints twin = Grid(3, 3);
  twin.push_back(twin[4]);
  const Case cases[] = {
      {"pitch below the tolerance", Grid(4, 4, 90), 100},
      {"ball off the grid", stray, 100},
      {"one row", Grid(5, 1), 100},
      {"a grid far larger than its balls", sparse, 10},
      {"two balls in one cell", twin, 100},
  };
  for (const Case& c : cases) {
    CBgaRun run;
    // These refusals must not depend on how the balls would be numbered.
    for (const int nNumbering : {BGA_NUMBERING_NORMAL, BGA_NUMBERING_OUTER_INNER})
      EXPECT_FALSE(run.Run(c.pads, nNumbering, TRUE, TRUE, c.nTolerance)) << c.pszWhat;
  }
}

TEST(BgaGrid, PitchIsTheMeanOfTheNarrowGapsAndTheBoundGrowsWithThePads) {
  const PackagePatternMatcher matcher(100);
  const CPoints row = {{0, 0}, {1000, 50}, {2050, -20}, {5000, 0}, {6000, 99}, {0, 3000}};
  const RECT rect = PackagePatternMatcher::BoundingRect(row);
  // (1000 + 1050) / 2: the gap of 2950 leaves balls out, the ball 119 above the lowest is no
  // part of the bottom row.
  EXPECT_EQ(matcher.MeasurePitch(row, rect, TRUE), 1025);
  // With a single ball, or with no tolerance, the pitch is 0, meaning none was found.
  EXPECT_EQ(matcher.MeasurePitch({{0, 0}}, PackagePatternMatcher::BoundingRect({{0, 0}}), TRUE), 0);
  EXPECT_EQ(PackagePatternMatcher(0).MeasurePitch(row, rect, TRUE), 0);

  PackagePatternMatcher::CIndexes grid;
  const int nBound = PackagePatternMatcher::MIN_GRID_BOUND;
  // One ball is allowed the minimum bound exactly, and one cell more is refused.
  EXPECT_TRUE(matcher.BuildGrid({{0, 0}}, rect, &grid, nBound, 1, 1000, 1000));
  EXPECT_FALSE(matcher.BuildGrid({{0, 0}}, rect, &grid, nBound + 1, 1, 1000, 1000));
  CPoints many;
  for (LONG i = 0; i < 100; ++i) many.push_back({i * 1000, 0});
  const int nPerPad = PackagePatternMatcher::MAX_CELLS_PER_PAD;
  // With 100 balls the limit is their number times the cells per pad, again met exactly and then
  // passed by one.
  EXPECT_TRUE(matcher.BuildGrid(many, rect, &grid, 100 * nPerPad, 1, 1000, 1000));
  EXPECT_FALSE(matcher.BuildGrid(many, rect, &grid, 100 * nPerPad + 1, 1, 1000, 1000));
}

TEST(BgaUnregular, GathersRowsByTheRowToleranceBottomUp) {
  const CPoints pads = {{300, 20}, {0, 0}, {100, 5}, {50, 400}, {0, 410}};
  struct Case {
    int nRowTolerance;
    BOOL bHorizontal;
    CPoints pins;
  };
  // Row tolerance 20 joins y 400 and 410 into one row, sorted by x; 0 keeps them apart, and a
  // negative value acts like 0. In the column case, x 0 and 50 join within 60, but 100 starts a
  // new column though it is only 50 from its neighbour: the tolerance does not chain from ball to
  // ball.
  const Case cases[] = {
      {20, TRUE, {{0, 0}, {100, 5}, {300, 20}, {0, 410}, {50, 400}}},
      {0, TRUE, {{0, 0}, {100, 5}, {300, 20}, {50, 400}, {0, 410}}},
      {-7, TRUE, {{0, 0}, {100, 5}, {300, 20}, {50, 400}, {0, 410}}},
      {60, FALSE, {{0, 0}, {50, 400}, {0, 410}, {100, 5}, {300, 20}}},
  };
  for (const Case& c : cases) {
    CBgaRun run;
    // The general tolerance stays at 100 throughout, so the differences between the cases come
    // from the row tolerance and the direction.
    ASSERT_TRUE(run.Run(pads, BGA_NUMBERING_UNREGULAR, c.bHorizontal, TRUE, 100, c.nRowTolerance));
    EXPECT_EQ(run.pins, c.pins) << c.nRowTolerance;
    EXPECT_EQ(Numbers(run.numbers), (std::vector<int>{1, 2, 3, 4, 5}));
  }
}

}  // namespace
