// Polygon fills: random polygons, self-crossing and with many edges starting on one row, and stars
// whose edges all cross, give the pixels a pixel-by-pixel count of their edges gives, in both fill
// modes and through clip boxes; and the fill's work follows the edges crossing its rows, however
// often they cross one another.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "PixelCount.h"
#include "Rasterizer.h"

namespace {

using filltest::CPixelCount;
using filltest::Inside;
using filltest::kSize;

// One polygon or more of random points around the canvas; with bSharedTop, every other point
// of the first polygon lies on one row, so many edges start there together.
void RandomPolygons(std::mt19937& random, bool bSharedTop, std::vector<POINT>& pts, std::vector<int>& counts) {
  std::uniform_int_distribution<int> coord(-8, kSize + 8), nPolys(1, 3), nPoints(3, 24);
  pts.clear();
  counts.clear();
  for (int k = nPolys(random); k > 0; --k) {
    const int n = nPoints(random);
    for (int i = 0; i < n; ++i) {
      const bool bTop = bSharedTop && counts.empty() && i % 2 == 0;
      pts.push_back(POINT{coord(random), bTop ? 5 : coord(random)});
    }
    counts.push_back(n);
  }
}

TEST(PolygonFill, PaintsEachPixelInsideOnceAndNoOther) {
  std::mt19937 random(1234);
  std::uniform_int_distribution<int> edge(-4, kSize + 4);
  std::vector<POINT> pts;
  std::vector<int> counts;
  for (int nCase = 0; nCase < 600; ++nCase) {
    RandomPolygons(random, nCase % 2 == 1, pts, counts);
    const bool bWinding = nCase % 3 == 0;
    RECT clip{0, 0, kSize, kSize};
    if (nCase % 4 >= 2) {
      const int x0 = edge(random), x1 = edge(random), y0 = edge(random), y1 = edge(random);
      clip = RECT{std::clamp(std::min(x0, x1), 0, kSize), std::clamp(std::min(y0, y1), 0, kSize),
                  std::clamp(std::max(x0, x1), 0, kSize), std::clamp(std::max(y0, y1), 0, kSize)};
    }
    CPixelCount painted;
    gdi::FillPolygons(pts.data(), counts.data(), int(counts.size()), bWinding, clip, painted);
    for (int y = 0; y < kSize; ++y) {
      for (int x = 0; x < kSize; ++x) {
        const bool bInClip = x >= clip.left && x < clip.right && y >= clip.top && y < clip.bottom;
        const int nWanted = bInClip && Inside(pts, counts, bWinding, x, y) ? 1 : 0;
        ASSERT_EQ(painted.At(x, y), nWanted)
            << "case " << nCase << (bWinding ? " winding" : " alternate") << ", pixel (" << x << ", " << y << ")";
      }
    }
  }
}

// A triangle over the whole range of coordinates, seen from row 10 down: its long edge's rows
// down to there times its slope pass 64 bits, and it still crosses row y at x = y.
TEST(PolygonFill, EdgesOverTheWholeRangeCrossWhereTheyLie) {
  const LONG lo = std::numeric_limits<LONG>::min() + 1, hi = std::numeric_limits<LONG>::max() - 1;
  const POINT pts[] = {{lo, lo}, {hi, hi}, {lo, hi}};
  const int n = 3;
  CPixelCount painted;
  gdi::FillPolygons(pts, &n, 1, false, RECT{0, 10, kSize, kSize}, painted);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x)
      ASSERT_EQ(painted.At(x, y), y >= 10 && x < y ? 1 : 0) << "pixel (" << x << ", " << y << ")";
}

// A comb of n teeth 4 pixels apart, listed from its right end: every row of the clip box below
// crosses two edges a tooth. Upright, all edges start together on a row above the clip box;
// staggered, the teeth's tops step down the clip box's ten rows, so that a tenth of the edges
// start on each row among the edges already there.
constexpr LONG kClipTop = 100;

std::vector<POINT> Comb(int nTeeth, bool bStaggered) {
  std::vector<POINT> pts;
  for (int k = nTeeth - 1; k >= 0; --k) {
    const LONG x0 = 4 * k, x1 = x0 + 2;
    const LONG top = bStaggered ? kClipTop + k % 10 : 0;
    for (const POINT& p : {POINT{x1, top}, POINT{x1, 1000}, POINT{x0, 1000}, POINT{x0, top}}) pts.push_back(p);
  }
  return pts;
}

class CNoSink : public gdi::ISpanSink {
public:
  void Span(int, int, int) override {}
};

// The work of filling a comb through a clip box of ten rows, per edge.
double WorkPerEdge(int nTeeth, bool bStaggered) {
  const std::vector<POINT> pts = Comb(nTeeth, bStaggered);
  const int n = int(pts.size());
  const RECT clip{-100000, kClipTop, 100000, kClipTop + 10};
  CNoSink sink;
  gdi::FillWork work;
  gdi::FillPolygons(pts.data(), &n, 1, false, clip, sink, &work);
  return double(work.nSteps + work.nComparisons) / (2.0 * nTeeth);
}

TEST(PolygonFill, WorkFollowsTheEdgesCrossingTheRows) {
  for (const bool bStaggered : {false, true}) {
    const double fSmall = WorkPerEdge(250, bStaggered);
    const double fLarge = WorkPerEdge(4000, bStaggered);
    // Sixteen times the edges: putting them in order of their top rows costs a logarithm more;
    // edges moved in one at a time would cost each edge the others.
    EXPECT_LT(fLarge, 1.5 * fSmall) << (bStaggered ? "staggered" : "upright") << ": " << fSmall
                                    << " per edge at 500 edges, " << fLarge << " at 8,000";
  }
}

// A star of n points on the border of the canvas, each joined to the one nearly opposite: each
// edge crosses nearly every other, so that from one row to the next the order of the crossings
// changes almost wholly.
std::vector<POINT> CrossingStar(int nPoints) {
  constexpr int64_t kSide = kSize - 1, kBorder = 4 * kSide;
  std::vector<POINT> pts;
  const int64_t nStep = (nPoints - 1) / 2;
  for (int64_t k = 0; k < nPoints; ++k) {
    const int64_t t = (k * nStep) % nPoints * kBorder / nPoints;
    const int64_t side = t / kSide, along = t % kSide;
    const int64_t x = side == 0 ? along : side == 1 ? kSide : side == 2 ? kSide - along : 0;
    const int64_t y = side == 0 ? 0 : side == 1 ? along : side == 2 ? kSide : kSide - along;
    pts.push_back(POINT{LONG(x), LONG(y)});
  }
  return pts;
}

// Whole and through a clip box that cuts off crossings on both sides.
TEST(PolygonFill, AStarWhoseEdgesAllCrossPaintsWhatItsEdgesSay) {
  const std::vector<POINT> pts = CrossingStar(2001);
  const std::vector<int> counts = {int(pts.size())};
  for (const RECT& clip : {RECT{0, 0, kSize, kSize}, RECT{11, 3, 29, 40}}) {
    for (const bool bWinding : {false, true}) {
      CPixelCount painted;
      gdi::FillPolygons(pts.data(), counts.data(), 1, bWinding, clip, painted);
      for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
          const bool bInClip = x >= clip.left && x < clip.right && y >= clip.top && y < clip.bottom;
          ASSERT_EQ(painted.At(x, y), bInClip && Inside(pts, counts, bWinding, x, y) ? 1 : 0)
              << (bWinding ? "winding" : "alternate") << ", clip left " << clip.left << ", pixel (" << x << ", " << y
              << ")";
        }
      }
    }
  }
}

// Crossings moved one place at a time would cost a star of n points about n * n / 2 moves over
// its rows; sorting a row costs n log n.
TEST(PolygonFill, ARowCostsItsCrossingsTimesTheirLogarithm) {
  for (const int nPoints : {4001, 32001}) {
    const std::vector<POINT> pts = CrossingStar(nPoints);
    CNoSink sink;
    gdi::FillWork work;
    gdi::FillPolygons(pts.data(), &nPoints, 1, false, RECT{0, 0, kSize, kSize}, sink, &work);
    const double fRowBound = 4.0 * nPoints * std::log2(double(nPoints));
    EXPECT_LT(double(work.nComparisons), kSize * fRowBound) << nPoints << " points";
    EXPECT_LE(work.nSteps, int64_t(kSize) * nPoints) << nPoints << " points";
  }
}

}  // namespace
