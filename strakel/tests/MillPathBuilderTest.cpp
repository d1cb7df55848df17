// The mill tool path: ring step, single rings for mill-through, pocket rings linked inside,
// parallel strokes, direction and order options, and the paths a missing tool must not keep.
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IMillLayer.h>
#include <boardkeep/IMillPoly.h>
#include <corekit/IMath.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "mill/MillPathBuilder.h"

namespace {

bool IsPenUp(const POINT& p) {
  return p.x == IMath::PEN_UP && p.y == IMath::PEN_UP;
}

// A path split at its pen-ups.
std::vector<std::vector<POINT>> Runs(const POINT* p, int n) {
  std::vector<std::vector<POINT>> runs(1);
  for (int i = 0; i < n; ++i) {
    if (IsPenUp(p[i])) {
      runs.emplace_back();
      continue;
    }
    runs.back().push_back(p[i]);
  }
  return runs;
}

std::vector<POINT> Square(LONG x0, LONG y0, LONG side) {
  return {{x0, y0}, {x0 + side, y0}, {x0 + side, y0 + side}, {x0, y0 + side}};
}

class MillPathBuilderTest : public ::testing::Test {
protected:
  MillPathBuilderTest() : m_pLayer(GetICreateGraphicObj()->CreateMillLayer()) {
    MILL_TOOL tool;
    tool.nSize = 10000;  // 100 mil, radius 5000
    m_pLayer->SetTool(1, tool);
    tool.nSize = 150;  // below 2 mil
    m_pLayer->SetTool(2, tool);
  }
  ~MillPathBuilderTest() override { m_pLayer->Release(); }

  IMillPoly* Poly(const std::vector<POINT>& outline, int nZ, const std::vector<POINT>& hole = {}) {
    IMillPoly* p = m_pLayer->AddMillPoly();
    p->SetOutline(outline.data(), static_cast<int>(outline.size()), 1, nZ);
    if (!hole.empty()) p->AddVoid(hole.data(), static_cast<int>(hole.size()));
    return p;
  }
  static std::vector<std::vector<POINT>> PathRuns(IMillPoly* p) { return Runs(p->GetPath(), p->GetPathPointCount()); }

  IMillLayer* m_pLayer;
};

TEST_F(MillPathBuilderTest, RingStepRule) {
  const int cases[][3] = {
      // radius, cover, step
      {5000, 0, 5000},                        // cover 0 counts as the radius
      {5000, 5000, 5000},                     // cover equal to the radius
      {5000, 3000, 5000},                     // less cover than the radius: never more than the radius
      {5000, 8000, 2000}, {5000, 9900, 394},  // 2r - 100: the 0.1 mm floor
  };
  for (const auto& c : cases) EXPECT_EQ(CMillPathBuilder::RingStep(c[0], c[1]), c[2]) << c[1];
}

TEST_F(MillPathBuilderTest, MillThroughGetsOneRingInsideAndOneAroundTheVoid) {
  IMillPoly* p = Poly(Square(0, 0, 100000), 0, Square(40000, 40000, 20000));
  for (const BOOL bCcw : {TRUE, FALSE}) {
    CMillPathBuilder builder(FALSE, bCcw);
    ASSERT_TRUE(builder.Build(p, m_pLayer, FALSE, 0, FALSE));
    const auto runs = PathRuns(p);
    ASSERT_EQ(runs.size(), 2u);
    const std::vector<POINT> outer = {{5000, 5000}, {95000, 5000}, {95000, 95000}, {5000, 95000}};
    const std::vector<POINT> around = {{35000, 35000}, {65000, 35000}, {65000, 65000}, {35000, 65000}};
    for (const auto& run : runs) {
      ASSERT_GE(run.size(), 5u);
      EXPECT_EQ(run.front().x, run.back().x);  // closed
      EXPECT_EQ(run.front().y, run.back().y);
      EXPECT_EQ(IMath::IsCounterClockwise(run.data(), static_cast<int>(run.size()) - 1) != 0, bCcw != FALSE);
    }
    // The outline ring has exact corners; the void ring rounds its corners at the radius.
    EXPECT_EQ(runs[0].size(), 5u);
    for (const POINT& q : runs[0]) EXPECT_TRUE(q.x == 5000 || q.x == 95000) << q.x;
    for (const POINT& q : runs[1]) {
      const double dx = std::max({0.0, 40000.0 - q.x, q.x - 60000.0});
      const double dy = std::max({0.0, 40000.0 - q.y, q.y - 60000.0});
      EXPECT_NEAR(std::hypot(dx, dy), 5000, 75);  // within a pixel where no edges meet
    }
    EXPECT_EQ(p->GetParam2(), bCcw);
  }
}

TEST_F(MillPathBuilderTest, PocketRingsAreLinkedWithoutLifting) {
  IMillPoly* p = Poly(Square(0, 0, 100000), 500);
  CMillPathBuilder builder(FALSE, TRUE);
  ASSERT_TRUE(builder.Build(p, m_pLayer, FALSE, 0, FALSE));
  const auto runs = PathRuns(p);
  ASSERT_EQ(runs.size(), 1u);
  // Rings at 5000, 10000, ... 45000 inside: nine closed squares of 5 points.
  EXPECT_EQ(runs[0].size(), 9u * 5u);
  EXPECT_EQ(runs[0][5].x, 10000);
  EXPECT_EQ(runs[0].back().x, 45000);

  // From inner to outer: the same path end to end.
  std::vector<POINT> forward(p->GetPath(), p->GetPath() + p->GetPathPointCount());
  CMillPathBuilder reverse(TRUE, TRUE);
  ASSERT_TRUE(reverse.Build(p, m_pLayer, FALSE, 0, FALSE));
  std::vector<POINT> backward(p->GetPath(), p->GetPath() + p->GetPathPointCount());
  ASSERT_EQ(forward.size(), backward.size());
  for (size_t i = 0; i < forward.size(); ++i) EXPECT_EQ(forward[i].x, backward[backward.size() - 1 - i].x);
  EXPECT_EQ(p->GetParam1(), TRUE);
  // The accurate path is one ring and never reversed.
  p->SetAccurateTool(1);
  ASSERT_TRUE(reverse.Build(p, m_pLayer, TRUE, 0, FALSE));
  const auto accurate = Runs(p->GetAccuratePath(), p->GetAccuratePathPointCount());
  ASSERT_EQ(accurate.size(), 1u);
  EXPECT_EQ(accurate[0].front().x, 5000);
}

TEST_F(MillPathBuilderTest, SecondIslandStartsAfterAPenUp) {
  // Two pockets joined by a neck too narrow for the tool: two islands at the first ring.
  IMillPoly* p = Poly({{0, 0},
                       {40000, 0},
                       {40000, 19000},
                       {60000, 19000},
                       {60000, 0},
                       {100000, 0},
                       {100000, 40000},
                       {60000, 40000},
                       {60000, 21000},
                       {40000, 21000},
                       {40000, 40000},
                       {0, 40000}},
                      500);
  CMillPathBuilder builder(FALSE, TRUE);
  ASSERT_TRUE(builder.Build(p, m_pLayer, FALSE, 0, FALSE));
  const auto runs = PathRuns(p);
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_LT(runs[0].front().x, 40000);
  EXPECT_GT(runs[1].front().x, 60000);
}

TEST_F(MillPathBuilderTest, ParallelModeZigzagsAfterOneRing) {
  IMillPoly* p = Poly(Square(0, 0, 100000), 500);
  CMillPathBuilder builder(FALSE, TRUE);
  ASSERT_TRUE(builder.Build(p, m_pLayer, FALSE, 0, TRUE));
  const auto runs = PathRuns(p);
  ASSERT_GE(runs.size(), 2u);
  EXPECT_EQ(runs[0].size(), 5u);  // the ring at the tool radius
  // The strokes: horizontal pairs, each next one started at the nearer end, linked directly.
  const auto& hatch = runs[1];
  ASSERT_GE(hatch.size(), 10u);
  for (size_t i = 0; i + 1 < hatch.size(); i += 2) EXPECT_EQ(hatch[i].y, hatch[i + 1].y);
  for (size_t i = 2; i + 1 < hatch.size(); i += 2) {
    EXPECT_NEAR(hatch[i].x, hatch[i - 1].x, 200);
    EXPECT_LE(std::abs(hatch[i].y - hatch[i - 1].y), 5000 + 200);
  }
  EXPECT_EQ(p->GetParam4(), 1);
}

TEST_F(MillPathBuilderTest, NoUsableToolOrNoRoomClearsTheOldPath) {
  IMillPoly* p = Poly(Square(0, 0, 100000), 0);
  CMillPathBuilder builder(FALSE, TRUE);
  ASSERT_TRUE(builder.Build(p, m_pLayer, FALSE, 0, FALSE));
  ASSERT_GT(p->GetPathPointCount(), 0);
  for (const int nTool : {2, 7}) {  // below 2 mil; not in the table
    p->SetTool(nTool);
    EXPECT_FALSE(builder.Build(p, m_pLayer, FALSE, 0, FALSE));
    EXPECT_EQ(p->GetPathPointCount(), 0) << nTool;
    p->SetTool(1);
    ASSERT_TRUE(builder.Build(p, m_pLayer, FALSE, 0, FALSE));
  }
  IMillPoly* small = Poly(Square(0, 0, 8000), 500);
  EXPECT_FALSE(builder.Build(small, m_pLayer, FALSE, 0, FALSE));
  EXPECT_EQ(small->GetPathPointCount(), 0);
}

TEST_F(MillPathBuilderTest, LinkTestStaysInTheToolCentreArea) {
  CContourList contours;
  IMillPoly* p = Poly(Square(0, 0, 100000), 0, Square(40000, 40000, 20000));
  CMillPathBuilder::GetContours(p, contours);
  CPolyInflater inflater;
  EXPECT_FALSE(inflater.IsLineInside(10000, 10000, 20000, 10000));  // not inflated yet
  ASSERT_TRUE(inflater.Inflate(contours, 5000, 100));
  EXPECT_TRUE(inflater.IsLineInside(5000, 5000, 95000, 5000));  // on the ring itself
  EXPECT_TRUE(inflater.IsLineInside(10000, 10000, 10000, 90000));
  EXPECT_FALSE(inflater.IsLineInside(10000, 50000, 90000, 50000));  // across the void
  EXPECT_FALSE(inflater.IsLineInside(2000, 10000, 2000, 90000));    // too near the outline
  EXPECT_FALSE(inflater.IsLineInside(-500000, 0, 10000, 10000));    // off the canvas
  CRasterTracer::FreeContours(contours);
}

}  // namespace
