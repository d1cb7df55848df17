// The polygon raster: resolution rule and canvas bound, offsets with exact vertices, voids that
// close, necks that split, the fill path and the inputs it must survive.
#include <corekit/IMath.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "mill/PolyRaster.h"

namespace {

// Owns a contour list built from rings of points.
struct Contours {
  explicit Contours(std::initializer_list<std::vector<POINT>> rings) {
    for (const auto& ring : rings) {
      auto* p = new CPointList;
      for (const POINT& pt : ring) p->Add(pt);
      list.Add(p);
    }
  }
  ~Contours() { CRasterTracer::FreeContours(list); }
  CContourList list;
};

// Owns the result of an offset.
struct Result {
  ~Result() { CRasterTracer::FreePolygonLists(polygons); }
  const CPointList& Contour(int p, int c) const {
    return *static_cast<const CPointList*>((*static_cast<const CContourList*>(polygons[p]))[c]);
  }
  INT_PTR Contours(int p) const { return static_cast<const CContourList*>(polygons[p])->GetSize(); }
  CPtrArray polygons;
};

std::vector<POINT> SquareOutline(LONG x0, LONG y0, LONG side) {
  return {{x0, y0}, {x0 + side, y0}, {x0 + side, y0 + side}, {x0, y0 + side}};
}

// Exposes the canvas that Create makes.
class CProbeRaster : public CPolyRaster {
public:
  const CLabelCanvas& Canvas() const { return m_canvas; }
};

// Distance from p to the square [0, s] x [0, s] when p lies outside it.
double OutsideDistance(const POINT& p, LONG s) {
  const double dx = std::max({0.0, -1.0 * p.x, 1.0 * p.x - s});
  const double dy = std::max({0.0, -1.0 * p.y, 1.0 * p.y - s});
  return std::hypot(dx, dy);
}

TEST(PolyRasterTest, ResolutionFollowsTheExtentAndTheCanvasStaysBounded) {
  struct Case {
    LONG x0;
    LONG side;
    int nResolution;
  };
  const Case cases[] = {
      {0, 500000, 200},   // 5 inch: above four million cells, twice coarser
      {0, 1200000, 400},  // 12 inch: above a hundred million cells, four times coarser
      {0, 20000, 21},     // 0.2 inch: 44,100 cells, k = 5, finer
      {0, 150000, 100},   // 1.5 inch: between one and four million cells, kept
  };
  for (const Case& c : cases) {
    Contours square({SquareOutline(c.x0, c.x0, c.side)});
    CProbeRaster raster;
    int res = 100;
    ASSERT_TRUE(raster.Create(square.list, 0, &res)) << c.side;
    EXPECT_EQ(res, c.nResolution) << c.side;
  }
  // 40 inches, or a square across the whole 32-bit range: coarsened to the canvas bound.
  const LONG nFar = 2000000000;
  for (const std::vector<POINT>& ring :
       {SquareOutline(-2000000, -2000000, 4000000),
        std::vector<POINT>{{-nFar, -nFar}, {nFar, -nFar}, {nFar, nFar}, {-nFar, nFar}}}) {
    Contours huge({ring});
    CProbeRaster raster;
    int res = 100;
    ASSERT_TRUE(raster.Create(huge.list, 0, &res)) << ring[1].x;
    const auto& canvas = raster.Canvas();
    EXPECT_LE(std::int64_t{canvas.GetWidth()} * canvas.GetHeight(), CLabelCanvas::MAX_PIXELS);
    EXPECT_GT(std::int64_t{canvas.GetWidth()} * canvas.GetHeight(), CLabelCanvas::MAX_PIXELS / 4);
  }
}

TEST(PolyRasterTest, GrowingASquareGivesExactSidesAndRoundedCorners) {
  Contours square({SquareOutline(0, 0, 1000)});
  CPolyRaster raster;
  Result out;
  ASSERT_TRUE(raster.Offset(square.list, 100, 100, out.polygons, nullptr, 0));
  ASSERT_EQ(out.polygons.GetSize(), 1);
  ASSERT_EQ(out.Contours(0), 1);
  const CPointList& ring = out.Contour(0, 0);
  int nOnSides = 0;
  for (INT_PTR i = 0; i < ring.GetSize(); ++i) {
    const POINT& p = ring[i];
    EXPECT_NEAR(OutsideDistance(p, 1000), 100, 1.5) << p.x << "," << p.y;
    if (p.x == -100 || p.x == 1100 || p.y == -100 || p.y == 1100) ++nOnSides;
  }
  // Both ends of each of the four straight sides, exactly 1 mil out.
  EXPECT_EQ(nOnSides, 8);
  // The corners follow the 30 degree arcs: a few points each, no raster staircase.
  EXPECT_GE(ring.GetSize(), 8 + 4 * 2);
  EXPECT_LE(ring.GetSize(), 8 + 4 * 3);
}

TEST(PolyRasterTest, ShrinkingGivesExactCornersOrNothing) {
  Contours square({SquareOutline(0, 0, 1000)});
  CPolyRaster raster;
  Result in;
  ASSERT_TRUE(raster.Offset(square.list, -100, 100, in.polygons, nullptr, 0));
  ASSERT_EQ(in.polygons.GetSize(), 1);
  const CPointList& ring = in.Contour(0, 0);
  ASSERT_EQ(ring.GetSize(), 4);
  std::vector<std::pair<LONG, LONG>> corners;
  for (INT_PTR i = 0; i < 4; ++i) corners.emplace_back(ring[i].x, ring[i].y);
  std::sort(corners.begin(), corners.end());
  const std::vector<std::pair<LONG, LONG>> expected = {{100, 100}, {100, 900}, {900, 100}, {900, 900}};
  EXPECT_EQ(corners, expected);

  Result none;
  EXPECT_FALSE(raster.Offset(square.list, -600, 100, none.polygons, nullptr, 0));
  EXPECT_EQ(none.polygons.GetSize(), 0);
}

TEST(PolyRasterTest, VoidsCloseAndNecksSplit) {
  Contours donut({SquareOutline(0, 0, 10000), SquareOutline(4800, 4800, 400)});
  CPolyRaster raster;
  Result kept;
  ASSERT_TRUE(raster.Offset(donut.list, 100, 100, kept.polygons, nullptr, 0));
  ASSERT_EQ(kept.polygons.GetSize(), 1);
  EXPECT_EQ(kept.Contours(0), 2);
  Result closed;
  ASSERT_TRUE(raster.Offset(donut.list, 300, 100, closed.polygons, nullptr, 0));
  ASSERT_EQ(closed.polygons.GetSize(), 1);
  EXPECT_EQ(closed.Contours(0), 1);
  Result shrunk;
  ASSERT_TRUE(raster.Offset(donut.list, -300, 100, shrunk.polygons, nullptr, 0));
  ASSERT_EQ(shrunk.polygons.GetSize(), 1);
  EXPECT_EQ(shrunk.Contours(0), 2);

  // Two 3 mil squares joined by a neck 2 mil wide.
  Contours dumbbell({{{0, 0},
                      {3000, 0},
                      {3000, 1400},
                      {5000, 1400},
                      {5000, 0},
                      {8000, 0},
                      {8000, 3000},
                      {5000, 3000},
                      {5000, 1600},
                      {3000, 1600},
                      {3000, 3000},
                      {0, 3000}}});
  Result split;
  ASSERT_TRUE(raster.Offset(dumbbell.list, -300, 100, split.polygons, nullptr, 0));
  EXPECT_EQ(split.polygons.GetSize(), 2);
}

TEST(PolyRasterTest, FillPathStrokesStayInsideEvenBelowAPixelPitch) {
  Contours square({SquareOutline(0, 0, 20000)});
  // A pitch of a whole number of pixels, and one below a pixel (it used to never end).
  for (const int nPitch : {394, 10}) {
    CPolyRaster raster;
    Result out;
    CPointList fill;
    ASSERT_TRUE(raster.Offset(square.list, -1000, 100, out.polygons, &fill, nPitch)) << nPitch;
    ASSERT_GT(fill.GetSize(), 0);
    ASSERT_EQ(fill.GetSize() % 2, 0);
    std::vector<LONG> rows;
    for (INT_PTR i = 0; i < fill.GetSize(); i += 2) {
      EXPECT_EQ(fill[i].y, fill[i + 1].y);
      EXPECT_LE(fill[i].x, fill[i + 1].x);
      for (const POINT& p : {fill[i], fill[i + 1]}) {
        EXPECT_GE(std::min(p.x, p.y), 1000 - 100);
        EXPECT_LE(std::max(p.x, p.y), 19000 + 100);
      }
      rows.push_back(fill[i].y);
    }
    std::sort(rows.begin(), rows.end());
    // Strokes cover the area from side to side, a pitch (at least a pixel) apart.
    EXPECT_LE(rows.front(), 1000 + nPitch + 100);
    EXPECT_GE(rows.back(), 19000 - nPitch - 100);
    for (size_t i = 1; i < rows.size(); ++i) EXPECT_LE(rows[i] - rows[i - 1], std::max(nPitch, 21) + 100);
  }
}

TEST(PolyRasterTest, BadInputFailsOrSurvivesCleanly) {
  CPolyRaster raster;
  const std::vector<std::vector<POINT>> rings = {
      {},
      {{0, 0}, {1000, 0}},
      {{0, 0}, {1000, 0}, {1000, 0}, {1000, 1000}, {1000, 1000}, {0, 1000}, {0, 0}},
      {{0, 0}, {1000, 1000}, {1000, 0}, {0, 1000}},  // self-crossing
  };
  for (const auto& ring : rings) {
    Contours c({ring});
    for (const LONG d : {200L, -200L}) {
      Result out;
      const BOOL bOk = raster.Offset(c.list, d, 100, out.polygons, nullptr, 0);
      EXPECT_EQ(bOk != FALSE, out.polygons.GetSize() > 0);
      if (ring.size() < 3) {
        EXPECT_FALSE(bOk);
      }
    }
  }
  // A void outside its outline.
  Contours stray({SquareOutline(0, 0, 1000), SquareOutline(5000, 5000, 500)});
  Result out;
  raster.Offset(stray.list, -100, 100, out.polygons, nullptr, 0);
  // Too many edges for the labels: refused, the out list untouched.
  std::vector<POINT> circle;
  for (int i = 0; i < 70000; ++i)
    circle.push_back(POINT{IMath::Long(1000000 * std::cos(i * IMath::PI2 / 70000)),
                           IMath::Long(1000000 * std::sin(i * IMath::PI2 / 70000))});
  Contours many({circle});
  Result refused;
  EXPECT_FALSE(raster.Offset(many.list, -1000, 100, refused.polygons, nullptr, 0));
  EXPECT_EQ(refused.polygons.GetSize(), 0);
}

}  // namespace
