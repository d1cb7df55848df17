// The tip tidy engine on small boards: the candidate order, a lone point's place on the ring,
// turning, shrinking and the place beside the point when nothing fits, a stop, step units,
// and on seeded random maps the bucket index against plain scans and the final placements
// against the final obstacles.
#include <boardkeep/IMapPt.h>
#include <corekit/IMath.h>
#include <wireweave/IMapTool.h>

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "TipBoard.h"
#include "tips/StepTextTidier.h"

using wwtest::CTipBoard;
using wwtest::TipOf;

namespace {

CArray<IMapPt*, IMapPt*> ListOf(const std::vector<IMapPt*>& points) {
  CArray<IMapPt*, IMapPt*> list;
  for (IMapPt* pPt : points) list.Add(pPt);
  return list;
}

POINT CentreOf(const RECT& rc) {
  return POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
}

int Pitch() {
  return CStepTextTidier::PitchOf(MeasureTipText(7500, "0000").cy);
}

// Board points where nothing fits: test points 3000 apart block every trial of the first
// passes, horizontal lines 100 apart every trial of the last.
void Crowd(CTipBoard& board, POINT c) {
  for (int i = -16; i <= 16; ++i)
    for (int j = -16; j <= 16; ++j)
      if (i != 0 || j != 0) board.TestPoint({c.x + i * 3000, c.y + j * 3000}, 100);
  for (int k = -500; k <= 500; ++k) {
    IMapPt* pA = board.FreeNode({c.x - 60000, c.y + k * 100});
    IMapPt* pB = board.FreeNode({c.x + 60000, c.y + k * 100});
    board.Line(pA, pB);
  }
}

LONG ShrunkTimes(LONG n, int nTimes) {
  for (int i = 0; i < nTimes; ++i) n = n * 3 / 4;
  return n;
}

}  // namespace

TEST(StepTextTidierTest, CandidateOrderPutsTheRingFirstThenNearerCellsThenFarther) {
  CArray<POINT, POINT&> order;
  CStepTextTidier::MakeCandidateOrder(order, 30, 5.7);
  ASSERT_EQ(order.GetSize(), 899);
  auto d = [&](INT_PTR k) { return std::pow(order[k].x - 15, 2) + std::pow(order[k].y - 15, 2); };
  for (INT_PTR k = 0; k < 12; ++k) EXPECT_EQ(d(k), 25.0) << k;
  // Every cell within the ring comes before every cell beyond it.
  INT_PTR nFirstBeyond = 0;
  while (d(nFirstBeyond) <= 25.0) ++nFirstBeyond;
  for (INT_PTR k = nFirstBeyond; k < order.GetSize(); ++k) EXPECT_GT(d(k), 25.0) << k;
  EXPECT_EQ(d(nFirstBeyond - 1), 1.0);

  // Below one pitch the nearest cells come first.
  CStepTextTidier::MakeCandidateOrder(order, 30, 0.5);
  for (INT_PTR k = 0; k < 4; ++k) EXPECT_EQ(d(k), 1.0) << k;
  for (INT_PTR k = 1; k < order.GetSize(); ++k) EXPECT_LE(d(k - 1) - 0.1, d(k)) << k;
}

TEST(StepTextTidierTest, LonePointGetsItsTipOnTheRing) {
  CTipBoard board;
  IMapPt* pPt = board.TestPoint({100000, 100000}, 7);
  CStepTextTidier().Tidy(ListOf({pPt}), board.Map(), &board, nullptr, nullptr);
  const RECT rc = TipOf(pPt);
  const SIZE size = MeasureTipText(7500, "7");
  EXPECT_EQ(rc.right - rc.left, size.cx);
  EXPECT_EQ(rc.bottom - rc.top, size.cy);
  EXPECT_EQ(pPt->IsTipHorizontal(), 1);
  // The default height makes a pitch of about 1500, so the ring of five cells holds points off
  // the axes too (3, 4): the tip's centre lies on it, whichever of them the order takes first.
  EXPECT_GE(Pitch(), 1400);
  EXPECT_LE(Pitch(), 1600);
  const int nRing = static_cast<int>(7874.0 / Pitch()) * Pitch();
  const POINT c = CentreOf(rc);
  const double fDistance = std::hypot(static_cast<double>(c.x - 100000), static_cast<double>(c.y - 100000));
  EXPECT_NEAR(fDistance, nRing, 1.5) << c.x << " " << c.y << " ring " << nRing;
}

TEST(StepTextTidierTest, VerticalTipsStartTurnedAndKeepTheirTurnWhenPlacedFirstTry) {
  CTipBoard board;
  IMapPt* pPt = board.TestPoint({0, 0}, 12);
  TIDY_STEP_TEXT_PARA para;
  para.m_bVertText = TRUE;
  CStepTextTidier().Tidy(ListOf({pPt}), board.Map(), &board, nullptr, &para);
  const SIZE size = MeasureTipText(7500, "12");
  const RECT rc = TipOf(pPt);
  EXPECT_EQ(pPt->IsTipHorizontal(), 0);
  EXPECT_EQ(rc.right - rc.left, size.cy);
  EXPECT_EQ(rc.bottom - rc.top, size.cx);
}

TEST(StepTextTidierTest, TipThatFitsNowhereIsShrunkOnEveryTryAndSetAsideOrLeftUnplaced) {
  struct CASE {
    BOOL bNotTidyNoPlace;
    int nShrinks;
  };
  for (const CASE& c : {CASE{FALSE, 12}, CASE{TRUE, 6}}) {
    CTipBoard board;
    IMapPt* pPt = board.TestPoint({0, 0}, 88);
    Crowd(board, {0, 0});
    TIDY_STEP_TEXT_PARA para;
    para.m_bNotTidyNoPlace = c.bNotTidyNoPlace;
    CStepTextTidier().Tidy(ListOf({pPt}), board.Map(), &board, nullptr, &para);
    const SIZE size = MeasureTipText(7500, "88");
    const RECT rc = TipOf(pPt);
    const LONG w = ShrunkTimes(size.cx, c.nShrinks);
    const LONG h = ShrunkTimes(size.cy, c.nShrinks);
    if (c.bNotTidyNoPlace) {
      EXPECT_EQ(rc.left, kUnplacedTip);
      EXPECT_EQ(rc.right, w);
      EXPECT_EQ(rc.bottom, h);
    } else {
      EXPECT_EQ(rc.left, 7874);
      EXPECT_EQ(rc.top, 0);
      EXPECT_EQ(rc.right, 7874 + w);
      EXPECT_EQ(rc.bottom, h);
    }
  }
}

TEST(StepTextTidierTest, StopAfterTheFirstPointLeavesTheOthersUnplaced) {
  CTipBoard board;
  std::vector<IMapPt*> points = board.Chain(3, 40000);
  board.m_wnd.StopDoing(TRUE);
  CStepTextTidier().Tidy(ListOf(points), board.Map(), &board, nullptr, nullptr);
  EXPECT_NE(TipOf(points[0]).left, kUnplacedTip);
  EXPECT_EQ(TipOf(points[1]).left, kUnplacedTip);
  EXPECT_EQ(TipOf(points[2]).left, kUnplacedTip);
}

TEST(StepTextTidierTest, StepUnitsSizeEveryTipAsTheSample) {
  CTipBoard board;
  board.AddUnit();
  IMapPt* pPt = board.TestPoint({0, 0}, 1);
  pPt->SetCustomTip("A-LONG-NAME");
  CStepTextTidier().Tidy(ListOf({pPt}), board.Map(), &board, nullptr, nullptr);
  const SIZE sample = MeasureTipText(7500, "0000");
  const RECT rc = TipOf(pPt);
  EXPECT_EQ(rc.right - rc.left, sample.cx);
  EXPECT_EQ(rc.bottom - rc.top, sample.cy);
}

TEST(StepTextTidierTest, DamagedParametersFallBackToTheDefaults) {
  const TIDY_STEP_TEXT_PARA defaults;
  for (int nBad : {0, -5, 2147483647, 2147483000}) {
    TIDY_STEP_TEXT_PARA para;
    para.m_nTextHeight = nBad;
    para.m_nBestTextLineLength = nBad;
    const TIDY_STEP_TEXT_PARA sane = SaneTidyPara(para);
    EXPECT_EQ(sane.m_nTextHeight, defaults.m_nTextHeight) << nBad;
    EXPECT_EQ(sane.m_nBestTextLineLength, defaults.m_nBestTextLineLength) << nBad;
  }
  EXPECT_EQ(SaneTextStep(0), 5);
  EXPECT_EQ(SaneTextStep(-3), 5);
}

TEST(StepTextTidierTest, PointsNearTheEdgeOfTheBoardRangeGetClampedPlaces) {
  CTipBoard board;
  IMapPt* pPt = board.TestPoint({2147480000, -2147480000}, 3);
  TIDY_STEP_TEXT_PARA para;
  para.m_bNotTidyNoPlace = FALSE;
  CStepTextTidier().Tidy(ListOf({pPt}), board.Map(), &board, nullptr, &para);
  const RECT rc = TipOf(pPt);
  EXPECT_LE(rc.left, rc.right);
  EXPECT_LE(rc.top, rc.bottom);
}

namespace {

// A map of nails in chains of 20 along rows, jittered by the seed; with a partner, every nail has
// a second one that far to its right, unchained, whose square holds it.
std::vector<IMapPt*> RandomMap(CTipBoard& board, unsigned nSeed, int nNails, int nGap = 12000, int nPartner = 0) {
  std::mt19937 random(nSeed);
  std::uniform_int_distribution<int> jitter(-3000, 3000);
  std::vector<IMapPt*> points;
  std::vector<IMapPt*> partners;
  const int nPerRow = 40;
  for (int i = 0; i < nNails; ++i) {
    const POINT c = {(i % nPerRow) * nGap + jitter(random), (i / nPerRow) * nGap + jitter(random)};
    points.push_back(board.TestPoint(c, i + 1));
    if (i % 20 != 0) board.Line(points[static_cast<size_t>(i - 1)], points.back());
    if (nPartner != 0) partners.push_back(board.TestPoint({c.x + nPartner, c.y}, nNails + i + 1));
  }
  points.insert(points.end(), partners.begin(), partners.end());
  return points;
}

// The tips of a tidied map that the first pass could not place: those put beside their points,
// and those whose places meet the final nails, tips or (unless skipped) lines.
int LaterTips(CTipBoard& board, const std::vector<IMapPt*>& points, BOOL bSkipLine) {
  CStepTextTidier checker(FALSE);
  TIP_OBSTACLES obstacles;
  checker.CollectObstacles(board.Map(), board.m_root->GetProbeDB(), obstacles);
  obstacles.m_bSkipLine = bSkipLine;
  int nLater = 0;
  for (IMapPt* pPt : points) {
    const RECT rc = TipOf(pPt);
    POINT ptMap;
    POINT ptAnchor;
    pPt->GetVertex(&ptMap, 0);
    pPt->GetVertex(&ptAnchor, pPt->GetVertexCount() - 1);
    // The tip is taken off while its place is tested, so that it does not meet itself.
    const RECT rcOff = {kUnplacedTip, 0, rc.right - rc.left, rc.bottom - rc.top};
    pPt->SetTipRect(&rcOff);
    const bool bAside = rc.left == ptMap.x + kFallbackOffset && rc.top == ptMap.y;
    if (bAside || checker.IsPlaceBlocked(obstacles, rc, ptMap, ptAnchor)) ++nLater;
    pPt->SetTipRect(&rc);
  }
  return nLater;
}

}  // namespace

TEST(StepTextTidierTest, LeaderTestAgreesWithThePointToLineDistance) {
  struct CASE {
    POINT c;
    POINT p;
    POINT a;
    LONG n;
  };
  const CASE cases[] = {
      {{0, 1000}, {-5000, 0}, {5000, 0}, 1000},    // exactly at the side: not nearer
      {{0, 999}, {-5000, 0}, {5000, 0}, 1000},     // just inside
      {{6000, 0}, {-5000, 0}, {5000, 0}, 1000},    // exactly beyond the end
      {{5600, 800}, {-5000, 0}, {5000, 0}, 1000},  // past the end, nearer than n
      {{0, 0}, {0, 0}, {0, 0}, 1},                 // a leader of no length on the centre
      {{3, 4}, {0, 0}, {0, 0}, 5},                 // of no length, at the distance
      {{2147483000, -2147483000}, {-2147483000, 2147483000}, {2147483000, 2147483000}, 2000000000},
  };
  for (const CASE& c : cases) {
    const BOOL bExpected = IMath::PointLine(&c.c, &c.p, &c.a) < c.n ? TRUE : FALSE;
    EXPECT_EQ(CStepTextTidier::LeaderPassesWithin(c.c, c.p, c.a, c.n), bExpected) << c.c.x << " " << c.c.y;
  }
  // Random leaders, with the limit drawn about the true distance so that many land on its edge.
  std::mt19937 random(17);
  std::uniform_int_distribution<int> coordinate(-60000, 60000);
  std::uniform_int_distribution<int> around(-2, 2);
  for (int i = 0; i < 200000; ++i) {
    const POINT c = {coordinate(random), coordinate(random)};
    const POINT p = {coordinate(random), coordinate(random)};
    const POINT a = i % 7 == 0 ? p : POINT{coordinate(random), coordinate(random)};
    const double fDistance = IMath::PointLine(&c, &p, &a);
    const LONG n = static_cast<LONG>(std::lround(fDistance)) + around(random);
    ASSERT_EQ(CStepTextTidier::LeaderPassesWithin(c, p, a, n), fDistance < n ? TRUE : FALSE)
        << c.x << "," << c.y << " " << p.x << "," << p.y << " " << a.x << "," << a.y << " " << n;
  }
}

TEST(StepTextTidierTest, BucketIndexPlacesExactlyAsPlainScans) {
  struct CASE {
    unsigned nSeed;
    int nNails;
    int nGap;
    int nPartner;
    BOOL bVertText;
    BOOL bIgnoreLineCross;
  };
  // Crowded enough that a fifth of the tips or more need the later passes; with partners every
  // leader is shut in by the neighbouring nail, so every tip does. Four rows of nails or fewer,
  // packed close: the plain scans the index is checked against grow faster than the square of
  // the nails.
  const CASE cases[] = {
      {1, 160, 3000, 0, FALSE, FALSE}, {7, 160, 3000, 0, FALSE, FALSE},  {3, 120, 2000, 0, TRUE, FALSE},
      {5, 160, 4000, 0, FALSE, TRUE},  {9, 60, 9000, 500, FALSE, FALSE},
  };
  for (const CASE& c : cases) {
    CTipBoard indexed;
    CTipBoard plain;
    const std::vector<IMapPt*> a = RandomMap(indexed, c.nSeed, c.nNails, c.nGap, c.nPartner);
    const std::vector<IMapPt*> b = RandomMap(plain, c.nSeed, c.nNails, c.nGap, c.nPartner);
    TIDY_STEP_TEXT_PARA para;
    para.m_bNotTidyNoPlace = FALSE;
    para.m_bVertText = c.bVertText;
    para.m_bIgnoreLineCross = c.bIgnoreLineCross;
    CStepTextTidier(TRUE).Tidy(ListOf(a), indexed.Map(), &indexed, nullptr, &para);
    CStepTextTidier(FALSE).Tidy(ListOf(b), plain.Map(), &plain, nullptr, &para);
    int nPlaced = 0;
    for (size_t i = 0; i < a.size(); ++i) {
      const RECT ra = TipOf(a[i]);
      const RECT rb = TipOf(b[i]);
      ASSERT_TRUE(ra.left == rb.left && ra.top == rb.top && ra.right == rb.right && ra.bottom == rb.bottom)
          << "seed " << c.nSeed << " point " << i;
      ASSERT_EQ(a[i]->IsTipHorizontal(), b[i]->IsTipHorizontal()) << i;
      if (ra.left != kUnplacedTip) ++nPlaced;
    }
    EXPECT_GT(nPlaced, 0) << "seed " << c.nSeed;
    const int nLater = LaterTips(plain, b, c.bIgnoreLineCross);
    EXPECT_GE(nLater * 5, static_cast<int>(b.size())) << "seed " << c.nSeed;
    if (c.nPartner != 0) {
      EXPECT_EQ(nLater, static_cast<int>(b.size())) << "seed " << c.nSeed;
    }
  }
}

TEST(StepTextTidierTest, EveryPlacedTipIsFreeOfTheFinalNailsAndTips) {
  for (unsigned nSeed : {3u, 11u, 29u}) {
    CTipBoard board;
    const std::vector<IMapPt*> points = RandomMap(board, nSeed, 300);
    CStepTextTidier().Tidy(ListOf(points), board.Map(), &board, nullptr, nullptr);
    CStepTextTidier checker(FALSE);
    TIP_OBSTACLES obstacles;
    checker.CollectObstacles(board.Map(), board.m_root->GetProbeDB(), obstacles);
    // Passes 1 and 2 both keep clear of nails and tips; lines only the first.
    obstacles.m_bSkipLine = TRUE;
    int nPlaced = 0;
    for (IMapPt* pPt : points) {
      const RECT rc = TipOf(pPt);
      if (rc.left == kUnplacedTip) continue;
      ++nPlaced;
      POINT ptMap;
      POINT ptAnchor;
      pPt->GetVertex(&ptMap, 0);
      pPt->GetVertex(&ptAnchor, pPt->GetVertexCount() - 1);
      const RECT rcAside = {kUnplacedTip, 0, rc.right - rc.left, rc.bottom - rc.top};
      pPt->SetTipRect(&rcAside);
      EXPECT_FALSE(checker.IsPlaceBlocked(obstacles, rc, ptMap, ptAnchor)) << "seed " << nSeed;
      pPt->SetTipRect(&rc);
    }
    EXPECT_GT(nPlaced, 250) << "seed " << nSeed;
  }
}

TEST(StepTextTidierTest, ExportedTidyingUsesTheSharedParameters) {
  const TIDY_STEP_TEXT_PARA kept = GetSharedTidyPara();
  TIDY_STEP_TEXT_PARA para = kept;
  para.m_bVertText = TRUE;
  SetSharedTidyPara(para);
  CTipBoard board;
  IMapPt* pPt = board.TestPoint({0, 0}, 4);
  CPtrArray points;
  points.Add(pPt);
  IMapTool::TidyStepText(points, board.Map(), &board, nullptr);
  SetSharedTidyPara(kept);
  EXPECT_EQ(pPt->IsTipHorizontal(), 0);
  EXPECT_NE(TipOf(pPt).left, kUnplacedTip);
}
