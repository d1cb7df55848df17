// Tests of the recognition engine's shared routines and of the SOT23, SOIC, QFP and PLCC rules:
// the tie table of the nearest side, the inclusive row tolerance, the pin orders at the edges of
// each rule, the two message boxes, and input that must fail cleanly.
#include <decalwork/CustomPackageSetting.h>
#include <decalwork/PackagePatternMatcher.h>
#include <gtest/gtest.h>
#include <testing/PromptScript.h>

#include <climits>

#include "PadBoard.h"

using namespace decaltest;
using vx::test::Prompts;

namespace {

// One silent match with the automatic settings.
struct CMatchRun {
  BOOL bMatched = FALSE;
  CArray<int, int> numbers;
  CStringArray names;
  // No custom setting is passed, so the helper suits the built-in rules; the Match tests call the
  // matcher directly for PACKAGE_CUSTOM. The SOIC tolerance test depends on the default of 500 and
  // must change with it.
  BOOL Run(CPadBoard& board, int nAngle, int nType, BOOL bClockwise = FALSE, int nTolerance = 500) {
    const PackagePatternMatcher matcher(nTolerance);
    bMatched = matcher.Match(&board.Pads(), &numbers, &names, nAngle, nType, nullptr, 0, BGA_NUMBERING_NORMAL, TRUE,
                             TRUE, 0, bClockwise);
    return bMatched;
  }
};

// Two rows of four, pitch 5000, 20000 apart.
CPoints Soic8() {
  // Indexes 0 to 3 are the row at y 0 and 4 to 7 the row at y 20000, both from left to right, so
  // pads[2] in the tolerance test is {10000, 0}.
  CPoints points;
  for (int i = 0; i < 4; ++i) points.push_back({i * 5000, 0});
  for (int i = 0; i < 4; ++i) points.push_back({i * 5000, 20000});
  return points;
}

TEST(SharedRoutines, NearestSideSettlesTiesAsTheSharedSortLeavesThem) {
  struct Case {
    RECT rect;
    POINT pt;
    int nSide;
  };
  // Y grows upwards, so the top side lies at the RECT's bottom value: {10, 90} is 10 from the left
  // edge and 10 from y 100, the top.
  const RECT square = {0, 0, 100, 100};
  // The ties fit one ranking: right wins over bottom, bottom over top, and top over left. The last
  // case has a left distance of 4294967295, which a 32-bit difference cannot hold; wrapped to -1
  // it would look nearer than the true answer, right at 0.
  const Case cases[] = {
      {square, {10, 90}, PACKAGE_SIDE_TOP},                 // left = top
      {square, {10, 10}, PACKAGE_SIDE_BOTTOM},              // left = bottom
      {square, {90, 90}, PACKAGE_SIDE_RIGHT},               // right = top
      {square, {90, 10}, PACKAGE_SIDE_RIGHT},               // right = bottom
      {{0, 0, 100, 1000}, {50, 500}, PACKAGE_SIDE_RIGHT},   // left = right
      {{0, 0, 1000, 100}, {500, 50}, PACKAGE_SIDE_BOTTOM},  // top = bottom
      {square, {3, 50}, PACKAGE_SIDE_LEFT},
      {{INT_MIN, INT_MIN, INT_MAX, INT_MAX}, {INT_MAX, 0}, PACKAGE_SIDE_RIGHT},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PackagePatternMatcher::NearestSide(c.pt, c.rect), c.nSide) << c.pt.x << "," << c.pt.y;
}

TEST(SharedRoutines, SplitByMiddleAndIsAlignedAtTheirEdges) {
  const CPoints points = {{0, -3}, {0, 0}, {0, 5}, {0, 10}};
  PackagePatternMatcher::CIndexes high;
  PackagePatternMatcher::CIndexes low;
  // The middle is (-3 + 10) / 2 = 3.5, cut to 3. The points share x 0, so the split can come from
  // y alone, and the results are indexes into points in their input order.
  PackagePatternMatcher::SplitByMiddle(points, {0, -3, 0, 10}, &high, &low);
  EXPECT_EQ(low, (PackagePatternMatcher::CIndexes{0, 1}));
  EXPECT_EQ(high, (PackagePatternMatcher::CIndexes{2, 3}));  // y 3 is the middle; 5 and 10 lie above

  const PackagePatternMatcher matcher(500);
  const CPoints row = {{0, 0}, {100, 500}, {200, -500}, {300, 501}};
  // Points 1 and 2 are 1000 apart, yet each is exactly 500 from point 0, which is what counts. In
  // the next check 501 is one too many.
  EXPECT_TRUE(matcher.IsAligned(row, {0, 1, 2}, FALSE));
  EXPECT_FALSE(matcher.IsAligned(row, {0, 1, 3}, FALSE));
  // A single point makes no row, however large the tolerance.
  EXPECT_FALSE(matcher.IsAligned(row, {0}, FALSE));
  EXPECT_TRUE(matcher.IsAligned(row, {1, 3}, FALSE));  // measured from the first point
  // TRUE compares x instead of y: the x values differ by the permitted 500, and the 9000 between
  // the y values does not matter.
  EXPECT_TRUE(matcher.IsAligned({{0, 0}, {500, 9000}}, {0, 1}, TRUE));
  EXPECT_FALSE(matcher.IsAligned({{0, 0}, {501, 0}}, {0, 1}, TRUE));
}

TEST(SharedRoutines, FindPadAtPointFollowsTheRectangleRules) {
  CPadBoard board;
  board.Add({{0, 0}, {100, 0}});  // round 300: 0 covers -150..150, 1 covers -50..250
  // The low edges belong to a pad and the high edges do not. At x 149 both pads cover the point
  // and the lower index wins; x 150 is just outside pad 0, so pad 1 answers.
  const struct {
    POINT pt;
    int nPad;
  } cases[] = {{{-150, -150}, 0}, {{149, 0}, 0}, {{150, 0}, 1}, {{249, 149}, 1}, {{250, 0}, -1}, {{0, 150}, -1}};
  for (const auto& c : cases)
    EXPECT_EQ(PackagePatternMatcher::FindPadAtPoint(&board.Pads(), board.DCodes(), c.pt), c.nPad) << c.pt.x;
  const POINT unset = {BOARD_UNSET, BOARD_UNSET};
  EXPECT_EQ(PackagePatternMatcher::FindPadAtPoint(&board.Pads(), board.DCodes(), unset), -1);
  // The origin lies inside pad 0, but without the D-codes no pad size is known, so the answer is
  // -1 rather than a crash.
  EXPECT_EQ(PackagePatternMatcher::FindPadAtPoint(&board.Pads(), nullptr, POINT{0, 0}), -1);
}

TEST(MakeContinuous, ClosesGapsKeepingOrderAndLeavesOutsideNumbers) {
  const struct {
    std::vector<int> in;
    std::vector<int> out;
  } cases[] = {
      {{1, 2, 5, 6, 9}, {1, 2, 3, 4, 5}},
      {{3, 1, 7}, {2, 1, 3}},
      {{0, 10001, -5, 4, 10000}, {0, 10001, -5, 1, 2}},
      {{}, {}},
  };
  for (const auto& c : cases) {
    CArray<int, int> numbers;
    for (int n : c.in) numbers.Add(n);
    PackagePatternMatcher::MakeContinuous(&numbers);
    EXPECT_EQ(Numbers(numbers), c.out);
  }
}

TEST(Sot23, PinOrderOfTwoAndThreePads) {
  struct Case {
    CPoints pads;
    int nAngle;
    BOOL bMatched;
    CPoints pins;
  };
  // Three pads need the lone one at the top once the angle is undone. At 180 the points are
  // negated, so {5000, 10000} becomes the lower left and pin 1, {2500, 0} the top and pin 2, and
  // {0, 10000} the lower right and pin 3.
  const Case cases[] = {
      {{{1000, 0}, {0, 300}}, 0, TRUE, {{0, 300}, {1000, 0}}},
      {{{0, 0}, {0, 600}}, 0, FALSE, {}},                      // one above the other
      {{{7, 7}, {7, 7}}, 0, TRUE, {{7, 7}, {7, 7}}},           // equal x: the second pad first
      {{{0, 10000}, {5000, 10000}, {2500, 0}}, 0, FALSE, {}},  // two at the top
      {{{0, 10000}, {5000, 10000}, {2500, 0}}, 180, TRUE, {{5000, 10000}, {2500, 0}, {0, 10000}}},
      {{{5000, 0}, {2500, 9000}, {0, 0}}, 0, TRUE, {{0, 0}, {2500, 9000}, {5000, 0}}},
      {{{0, 0}, {1, 0}, {2, 0}, {3, 0}}, 0, FALSE, {}},
  };
  for (const Case& c : cases) {
    CPadBoard board;
    board.Add(c.pads);
    // Taken before the match, because with two pads at {7, 7} the centres look the same in either
    // order and the pointer alone shows the swap.
    IPad* pSecond = board.Pad(1);
    CMatchRun run;
    EXPECT_EQ(run.Run(board, c.nAngle, PACKAGE_SOT23), c.bMatched) << c.pads.size() << " pads at " << c.nAngle;
    // A refused match must leave the pads in their original order.
    EXPECT_EQ(board.Centres(), c.bMatched ? c.pins : c.pads);
    if (c.bMatched && c.pads.size() == 2 && c.pads[0] == c.pads[1]) {
      EXPECT_EQ(board.Pad(0), pSecond);
    }
  }
}

TEST(Soic, NumbersCounterClockwiseOrClockwiseAndOnlyAtItsAngle) {
  CPadBoard board;
  board.Add(Soic8());
  CMatchRun run;
  ASSERT_TRUE(run.Run(board, 0, PACKAGE_SOIC));
  EXPECT_EQ(
      board.Centres(),
      (CPoints{{0, 0}, {5000, 0}, {10000, 0}, {15000, 0}, {15000, 20000}, {10000, 20000}, {5000, 20000}, {0, 20000}}));
  EXPECT_EQ(Numbers(run.numbers), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(run.names.GetSize(), 0);

  // The board is already in the order of the first match, so this also shows that the result does
  // not hang on the order of the input. Clockwise starts at the right end of the lower row, and
  // pin 5 is at the left end of the upper one.
  ASSERT_TRUE(run.Run(board, 0, PACKAGE_SOIC, TRUE));
  EXPECT_EQ(board.Centres()[0], (POINT{15000, 0}));
  EXPECT_EQ(board.Centres()[4], (POINT{0, 20000}));

  CPadBoard upright;
  CPoints turned;
  // A quarter turn counter-clockwise: {0, 20000} becomes {-20000, 0}, so the rows turn into
  // columns. The origin maps to itself and therefore stays pin 1 at 90.
  for (const POINT& pt : Soic8()) turned.push_back({-pt.y, pt.x});
  upright.Add(turned);
  EXPECT_FALSE(run.Run(upright, 0, PACKAGE_SOIC));
  EXPECT_TRUE(run.Run(upright, 90, PACKAGE_SOIC));
  EXPECT_EQ(upright.Centres()[0], (POINT{0, 0}));
}

TEST(Soic, ARowOffByTheToleranceIsStillARow) {
  for (const LONG nOff : {500, 501}) {
    CPoints pads = Soic8();
    pads[2].y = nOff;
    CPadBoard board;
    board.Add(pads);
    CMatchRun run;
    EXPECT_EQ(run.Run(board, 0, PACKAGE_SOIC), nOff == 500) << nOff;
  }
}

TEST(Qfp, WalksCounterClockwiseFromTheLeftOfTheBottomAndNeedsTwoPadsASide) {
  // The pads are shuffled and the sides uneven, with two at the bottom and top and three at the
  // right and left, so neither input order nor equal sides can produce the expected walk.
  const CPoints pads = {{-2000, 6000}, {0, -6000},   {6000, 0},  {-6000, 2000}, {2000, -6000},
                        {2000, 6000},  {6000, 2000}, {-6000, 0}, {6000, -2000}, {-6000, -2000}};
  CPadBoard board;
  board.Add(pads);
  CMatchRun run;
  ASSERT_TRUE(run.Run(board, 0, PACKAGE_QFP));
  EXPECT_EQ(board.Centres(), (CPoints{{0, -6000},
                                      {2000, -6000},
                                      {6000, -2000},
                                      {6000, 0},
                                      {6000, 2000},
                                      {2000, 6000},
                                      {-2000, 6000},
                                      {-6000, 2000},
                                      {-6000, 0},
                                      {-6000, -2000}}));

  CPoints lonely = pads;
  lonely.erase(lonely.begin() + 1);  // the bottom side keeps one pad
  CPadBoard oneSide;
  oneSide.Add(lonely);
  EXPECT_FALSE(run.Run(oneSide, 0, PACKAGE_QFP));
}

// A square PLCC with three pads a side.
CPoints Plcc12() {
  CPoints pads;
  for (int i = -1; i <= 1; ++i) {
    // Each pass adds one pad to each side, so neighbours on a side are four indexes apart and the
    // matcher has to sort them itself.
    pads.push_back({i * 2000, -6000});
    pads.push_back({6000, i * 2000});
    pads.push_back({i * 2000, 6000});
    pads.push_back({-6000, i * 2000});
  }
  return pads;
}

TEST(Plcc, StudyStartsAtTheFirstPinAndReportsWhatIsMissing) {
  CPadBoard board;
  board.Add(Plcc12());
  // A copy of the pointers, kept to prove that a failed study does not reorder the board's own
  // array.
  const CPtrArray before = board.Pads();
  CArray<int, int> numbers;
  CStringArray names;
  const PackagePatternMatcher matcher(1000);
  auto study = [&](const POINT* pFirst) {
    return matcher.StudyPads(&board.Pads(), &numbers, &names, 0, PACKAGE_PLCC, nullptr, pFirst, 0, TRUE, TRUE, 0,
                             board.DCodes(), FALSE, FALSE);
  };

  const POINT outside = {0, 0};
  // The answer must be queued before the call that shows the box. The point {0, 0} is the empty
  // middle of the package, so no pad is found there.
  Prompts().ExpectMessage(IDOK);
  EXPECT_FALSE(study(&outside));
  EXPECT_EQ(Prompts().GetShown().back().sText, "Plcc initial pin has not been set!");
  Prompts().ExpectMessage(IDOK);
  EXPECT_FALSE(study(nullptr));
  EXPECT_EQ(Prompts().GetShown().back().sText, "Plcc initial pin has not been set!");

  // This point does hit a pad, so the first-pin check passes and the second message comes from the
  // match itself.
  const POINT bottomLeft = {-2000, -6000};
  Prompts().ExpectMessage(IDOK);
  EXPECT_FALSE(study(&bottomLeft));
  EXPECT_EQ(Prompts().GetShown().back().sText, "Angle or type error!");
  for (INT_PTR i = 0; i < before.GetSize(); ++i) EXPECT_EQ(board.Pads()[i], before[i]);
  EXPECT_EQ(numbers.GetSize(), 0);

  // The point need not be the pad's centre: it is 100 off in x and y, within the 150 that a pad
  // reaches. Numbering goes left from there, so the right-hand neighbour {2000, 6000} comes last,
  // as pin 12.
  const POINT topMiddle = {100, 6100};
  ASSERT_TRUE(study(&topMiddle));
  const CPoints pins = board.Centres();
  EXPECT_EQ(pins[0], (POINT{0, 6000}));
  EXPECT_EQ(pins[1], (POINT{-2000, 6000}));
  EXPECT_EQ(pins[11], (POINT{2000, 6000}));
}

TEST(Match, RefusesWhatItCannotNumberAndLeavesNoStaleOutput) {
  CPadBoard board;
  board.Add(Soic8());
  CArray<int, int> numbers;
  CStringArray names;
  const PackagePatternMatcher matcher(500);
  for (const int nType : {-1, 6, 1000}) {
    // Leftovers from an earlier match, so that the refusal has something to clear.
    numbers.Add(9);
    names.Add("X");
    EXPECT_FALSE(matcher.Match(&board.Pads(), &numbers, &names, 0, nType, nullptr, 0, 0, TRUE, TRUE, 0, FALSE));
    EXPECT_TRUE(numbers.IsEmpty() && names.IsEmpty());
  }
  EXPECT_FALSE(matcher.Match(&board.Pads(), &numbers, &names, 0, PACKAGE_CUSTOM, nullptr, 0, 0, TRUE, TRUE, 0, FALSE));
  CPtrArray empty;
  // A valid setting is passed, so PACKAGE_CUSTOM has to fail because of the empty array and not
  // for want of a setting, as in the check above.
  CustomPackageSetting custom;
  for (int nType = PACKAGE_SOT23; nType <= PACKAGE_CUSTOM; ++nType)
    EXPECT_FALSE(matcher.Match(&empty, &numbers, &names, 0, nType, &custom, 0, 2, TRUE, TRUE, 0, FALSE)) << nType;
  CPtrArray holed = board.Pads();
  holed.SetAt(3, nullptr);
  EXPECT_FALSE(matcher.Match(&holed, &numbers, &names, 0, PACKAGE_SOIC, nullptr, 0, 0, TRUE, TRUE, 0, FALSE));
}

TEST(Match, FarApartAndRepeatedPadsNeverReachOutsideTheArrays) {
  // Spans wider than 32 bits, five pads on one spot, a lone pad, and two rows with gaps of 1 and
  // about INT_MAX: input on which pitch or index arithmetic could overflow or divide by zero.
  const CPoints extremes[] = {
      {{INT_MIN, INT_MIN}, {INT_MAX, INT_MAX}, {INT_MIN, INT_MAX}, {INT_MAX, INT_MIN}},
      {{5, 5}, {5, 5}, {5, 5}, {5, 5}, {5, 5}},
      {{0, 0}},
      {{0, 0}, {1, 0}, {INT_MAX, 0}, {0, INT_MAX}, {INT_MAX, INT_MAX}, {1, INT_MAX}},
  };
  CustomPackageSetting custom;
  for (const CPoints& pads : extremes) {
    for (int nType = PACKAGE_SOT23; nType <= PACKAGE_CUSTOM; ++nType) {
      for (const int nAngle : {0, 45, 90}) {
        for (const int nNumbering : {0, 1, 2}) {
          // Built afresh for each combination, because a match reorders the pads and would change
          // the input of the next one.
          CPadBoard board;
          board.Add(pads);
          CArray<int, int> numbers;
          CStringArray names;
          const PackagePatternMatcher matcher(nNumbering == 2 ? 0 : 500);
          custom.m_bOneOrTwoRows = nAngle == 90 ? 0 : 1;
          const BOOL bMatched = matcher.Match(&board.Pads(), &numbers, &names, nAngle, nType, &custom, 0, nNumbering,
                                              TRUE, TRUE, -5, TRUE);
          // Whether a combination matches is left open; what must hold is one number for each pad
          // on success and none on failure.
          EXPECT_EQ(numbers.GetSize(), bMatched ? board.Pads().GetSize() : 0);
        }
      }
    }
  }
}

}  // namespace
