// The tiles a feature's drawn shape reaches, against a brute force that strokes the shape point
// by point (every half pixel along a line or an arc, every half pixel inside a surface) and tests
// each point's disc against every tile: no tile the shape meets may be missed, and no tile far
// from the shape may be taken.
#include <apertory/IDCodeManager.h>
#include <boardkeep/IArc.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IIndexPainter.h>
#include <boardkeep/ILine.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPhysicLayer.h>
#include <boardkeep/ISurface.h>
#include <common/BoardUnits.h>
#include <common/QvRef.h>
#include <corekit/IDib.h>
#include <corekit/IZoom.h>
#include <joinscan/FeatureReach.h>
#include <joinscan/RasterTiling.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <random>
#include <set>
#include <utility>
#include <vector>

namespace {

constexpr int kTileTarget = 20;  // pixels: a small grid of many tiles

using Tile = std::pair<int, int>;
using Tiles = std::set<Tile>;

struct Grid {
  CRasterTiling tiling;
  int nResolution = 10;
  int nMargin = 0;
};

// Whether a disc meets tile (r, c) grown by the margin: the tile's pixels, as board units.
bool DiscMeetsTile(const Grid& grid, int r, int c, double x, double y, double h) {
  const CRasterTiling& t = grid.tiling;
  const double res = grid.nResolution;
  const double l = (t.nLeft + static_cast<double>(c) * t.nColumnStep - grid.nMargin) * res;
  const double top = (t.nTop + static_cast<double>(r) * t.nRowStep - grid.nMargin) * res;
  const double rr = l + (t.nTileWidth + 2.0 * grid.nMargin) * res;
  const double b = top + (t.nTileHeight + 2.0 * grid.nMargin) * res;
  const double dx = std::max({l - x, 0.0, x - rr});
  const double dy = std::max({top - y, 0.0, y - b});
  return dx * dx + dy * dy <= h * h;
}

// A box edge in the 32-bit range, a unit beyond x where the range leaves room.
LONG Held(double x) {
  return static_cast<LONG>(std::clamp(x, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

// The tiles a disc meets: those its box may meet, each tested exactly.
void AddDisc(const Grid& grid, double x, double y, double h, Tiles* pTiles) {
  const RECT box = {Held(std::floor(x - h) - 1), Held(std::floor(y - h) - 1), Held(std::ceil(x + h) + 1),
                    Held(std::ceil(y + h) + 1)};
  int r0 = 0;
  int c0 = 0;
  int r1 = -1;
  int c1 = -1;
  if (!grid.tiling.GetTileRange(box, grid.nResolution, grid.nMargin + 1, &r0, &c0, &r1, &c1)) return;
  for (int r = r0; r <= r1; ++r) {
    for (int c = c0; c <= c1; ++c) {
      if (DiscMeetsTile(grid, r, c, x, y, h)) pTiles->insert({r, c});
    }
  }
}

Tiles Walked(const Grid& grid, IGraphicFeature* pFeature, IDCodeManager* pApertures) {
  Tiles tiles;
  ForEachReachedTile(grid.tiling, grid.nResolution, grid.nMargin, pFeature, pApertures, [&](int r, int c0, int c1) {
    for (int c = c0; c <= c1; ++c) tiles.insert({r, c});
  });
  return tiles;
}

// The points of a stroke, each with the radius of its disc.
struct Disc {
  double x, y, h;
};
using Discs = std::vector<Disc>;

// Every tile the discs meet is walked, and every walked tile lies within nNear tiles of one that
// the discs grown by a tile meet (a range of tiles may take one beyond an edge), or within the
// stroke's width of one (a wide stroke is walked in wide pieces).
void ExpectReach(const Grid& grid, const Tiles& walked, const Discs& discs, int nNear, LONG nWidth = 0) {
  const double fTile = static_cast<double>(grid.tiling.nColumnStep) * grid.nResolution;
  nNear += static_cast<int>(2 * nWidth / fTile);
  Tiles brute;
  Tiles loose;
  for (const Disc& d : discs) {
    AddDisc(grid, d.x, d.y, d.h, &brute);
    AddDisc(grid, d.x, d.y, d.h + fTile, &loose);
  }
  for (const Tile& t : brute) EXPECT_EQ(walked.count(t), 1U) << "missed tile " << t.first << "," << t.second;
  for (const Tile& t : walked) {
    const bool bNear = std::any_of(loose.begin(), loose.end(), [&](const Tile& b) {
      return std::abs(b.first - t.first) <= nNear && std::abs(b.second - t.second) <= nNear;
    });
    EXPECT_TRUE(bNear) << "far tile " << t.first << "," << t.second;
  }
}

class FeatureReachTest : public ::testing::Test {
protected:
  void SetUp() override {
    m_layer.Reset(GetICreateGraphicObj()->CreatePhysicLayer());
    m_pLogic = m_layer->AddLogicLayer();
    m_pLogic->SetPolarity(1);
  }
  // A grid of 20-pixel tiles at 10 units per pixel over the board rectangle.
  static Grid MakeGrid(const RECT& rc, int nMargin) {
    Grid grid;
    grid.nMargin = nMargin;
    EXPECT_TRUE(grid.tiling.Create(rc, grid.nResolution, kTileTarget));
    return grid;
  }
  int Round(LONG nWidth) { return m_layer->GetDCodeManager()->AddCircle(nWidth, -1, 0); }
  IDCodeManager* Apertures() { return m_layer->GetDCodeManager(); }

  CQvRef<IPhysicLayer> m_layer;
  ILogicLayer* m_pLogic = nullptr;
};

struct LineCase {
  POINT a, b;
  LONG nWidth;
};

TEST_F(FeatureReachTest, LinesReachTheTilesTheirStrokeMeets) {
  const RECT area = {0, 0, 4000, 4000};
  std::vector<LineCase> cases = {
      {{0, 0}, {4000, 4000}, 20},              // the diagonal
      {{0, 4000}, {4000, 0}, 20},              // the other diagonal
      {{100, 3900}, {3900, 3700}, 60},         // nearly along the rows
      {{2000, -500}, {2010, 4500}, 10},        // nearly along the columns, beyond the grid
      {{1234, 2345}, {1234, 2345}, 150},       // zero length
      {{-90000, 50000}, {90000, -40000}, 30},  // from far outside across the grid
      {{500, 500}, {3500, 3000}, 1500},        // wider than a tile
      {{2000, 2000}, {2600, 2000}, 2000000},   // wider than the board
  };
  std::mt19937 random(7);
  std::uniform_int_distribution<LONG> coordinate(-500, 4500);
  std::uniform_int_distribution<LONG> width(1, 400);
  for (int i = 0; i < 24; ++i)
    cases.push_back(
        {{coordinate(random), coordinate(random)}, {coordinate(random), coordinate(random)}, width(random)});
  for (const int nMargin : {0, 2}) {
    const Grid grid = MakeGrid(area, nMargin);
    for (const LineCase& c : cases) {
      SCOPED_TRACE(testing::Message() << c.a.x << "," << c.a.y << " " << c.b.x << "," << c.b.y << " w" << c.nWidth);
      ILine* pLine = m_pLogic->AddLine();
      pLine->Set(c.a, c.b, Round(c.nWidth));
      Discs discs;
      const double fLength = std::hypot(double(c.b.x) - c.a.x, double(c.b.y) - c.a.y);
      const int nSteps = std::min(200000, static_cast<int>(fLength / 5) + 1);
      for (int s = 0; s <= nSteps; ++s) {
        const double t = static_cast<double>(s) / nSteps;
        discs.push_back({c.a.x + t * (c.b.x - c.a.x), c.a.y + t * (c.b.y - c.a.y), c.nWidth / 2.0});
      }
      ExpectReach(grid, Walked(grid, pLine, Apertures()), discs, 2, c.nWidth);
    }
  }
}

struct ArcCase {
  POINT c;
  int nRadius;
  float fStart, fSweep;
  LONG nWidth;
};

TEST_F(FeatureReachTest, ArcsReachTheTilesTheirBandMeets) {
  const RECT area = {0, 0, 4000, 4000};
  std::vector<ArcCase> cases = {
      {{2000, 2000}, 1500, 0.0f, 90.0f, 20},      // a quarter
      {{2000, 2000}, 1500, 45.0f, -270.0f, 20},   // clockwise through three axes
      {{2000, 2000}, 1500, 725.0f, 10.0f, 40},    // a start two turns on
      {{2000, 2000}, 1500, -1000.0f, 30.0f, 40},  // a start turns back
      {{2000, 2000}, 1800, 10.0f, 360.0f, 10},    // a whole turn
      {{2000, 2000}, 1800, 10.0f, 725.0f, 10},    // more than two turns
      {{0, 0}, 5000, 10.0f, 70.0f, 30},           // the centre off the grid, the band across it
      {{2000, 2000}, 1700, 300.0f, 0.001f, 200},  // a sliver
      {{2000, 2000}, 0, 0.0f, 90.0f, 300},        // no radius
  };
  std::mt19937 random(11);
  std::uniform_int_distribution<LONG> coordinate(0, 4000);
  std::uniform_int_distribution<int> radius(1, 3000);
  std::uniform_real_distribution<float> start(-1080.0f, 1080.0f);
  std::uniform_real_distribution<float> sweep(-400.0f, 400.0f);
  std::uniform_int_distribution<LONG> width(1, 300);
  for (int i = 0; i < 24; ++i)
    cases.push_back(
        {{coordinate(random), coordinate(random)}, radius(random), start(random), sweep(random), width(random)});
  for (const int nMargin : {0, 2}) {
    const Grid grid = MakeGrid(area, nMargin);
    for (const ArcCase& c : cases) {
      SCOPED_TRACE(testing::Message() << c.c.x << "," << c.c.y << " r" << c.nRadius << " " << c.fStart << " "
                                      << c.fSweep << " w" << c.nWidth);
      IArc* pArc = m_pLogic->AddArc();
      pArc->Set(c.c, c.nRadius, c.fStart, c.fSweep, Round(c.nWidth));
      Discs discs;
      const double fSweep = std::clamp(static_cast<double>(c.fSweep), -360.0, 360.0);
      const int nSteps = static_cast<int>(std::fabs(fSweep) * PI_DOUBLE / 180 * c.nRadius / 5) + 1;
      for (int s = 0; s <= nSteps; ++s) {
        const double a = (c.fStart + fSweep * s / nSteps) * PI_DOUBLE / 180;
        discs.push_back({c.c.x + c.nRadius * std::cos(a), c.c.y + c.nRadius * std::sin(a), c.nWidth / 2.0});
      }
      ExpectReach(grid, Walked(grid, pArc, Apertures()), discs, 2, c.nWidth);
    }
  }
}

// The tiles of a grid that the drawing really paints: the raster drawn by the index painter in
// strips as wide as the grid, each painted pixel marking the tiles that hold it.
Tiles Painted(const Grid& grid, IGraphicFeature* pFeature, IDCodeManager* pApertures) {
  constexpr int kStrip = 100;
  const CRasterTiling& t = grid.tiling;
  const CQvRef<IIndexPainter> painter(GetICreateGraphicObj()->CreateIndexPainter());
  const CQvRef<IZoom> zoom(CreateZoom());
  const CQvRef<IDib> dib(CreateIDib());
  const int nWidth = static_cast<int>(t.nWidth);
  EXPECT_TRUE(dib->Create(nWidth, kStrip, 32));
  CPtrArray features;
  features.Add(pFeature);
  const auto spanOf = [](long long n, int nStep, int nSize, int nCount, int* p0, int* p1) {
    *p0 = static_cast<int>(std::max(0LL, (n - nSize) / nStep + 1));
    *p1 = static_cast<int>(std::min<long long>(nCount - 1, n / nStep));
  };
  Tiles tiles;
  for (long long y0 = 0; y0 < t.nHeight; y0 += kStrip) {
    SIZE client = {nWidth, kStrip};
    zoom->SetClientSize(&client);
    RECT view = {static_cast<LONG>(t.nLeft * grid.nResolution), static_cast<LONG>((t.nTop + y0) * grid.nResolution),
                 static_cast<LONG>((t.nLeft + nWidth) * grid.nResolution),
                 static_cast<LONG>((t.nTop + y0 + kStrip) * grid.nResolution)};
    zoom->SetViewRect(&view);
    CDC* pDC = dib->GetDC(0, TRUE);
    painter->DrawFeatures(pDC, zoom.Get(), &features, pApertures);
    dib->ReleaseDC();
    // The board's y may grow up the strip.
    POINT first = {view.left, view.top};
    zoom->LPtoDP(&first);
    const bool bUp = first.y >= kStrip / 2;
    const auto* pBits = reinterpret_cast<const DWORD*>(dib->GetBits(nullptr));
    for (int y = 0; y < kStrip; ++y) {
      const long long nRow = y0 + (bUp ? kStrip - 1 - y : y);
      if (nRow >= t.nHeight) continue;
      for (int x = 0; x < nWidth; ++x) {
        if (pBits[static_cast<size_t>(y) * nWidth + x] == 0) continue;
        int r0 = 0, r1 = 0, c0 = 0, c1 = 0;
        spanOf(nRow, t.nRowStep, t.nTileHeight, t.nRows, &r0, &r1);
        spanOf(x, t.nColumnStep, t.nTileWidth, t.nColumns, &c0, &c1);
        for (int r = r0; r <= r1; ++r) {
          for (int c = c0; c <= c1; ++c) tiles.insert({r, c});
        }
      }
    }
  }
  return tiles;
}

// Arcs of a huge radius and sweeps of less than a turn, a little more, and many turns: every
// tile the drawing paints (a pixel row of tiles 20 pixels of 1000 units each, across the circle's
// rightmost part) is one the walk reaches, at the net analysis' margin of 2 pixels.
TEST_F(FeatureReachTest, ArcsOfManyTurnsReachEveryTileTheirDrawingPaints) {
  constexpr LONG kRadius = 3000000;
  Grid grid;
  grid.nResolution = 1000;
  grid.nMargin = 2;
  ASSERT_TRUE(grid.tiling.Create(RECT{2400000, -1500000, 3100000, 1500000}, grid.nResolution, kTileTarget));
  for (const float fSweep : {10.0f, 359.0f, 361.0f, 720.0f, 72000.0f, -72000.0f, 7.2e6f}) {
    SCOPED_TRACE(testing::Message() << "sweep " << fSweep);
    IArc* pArc = m_pLogic->AddArc();
    pArc->Set(POINT{0, 0}, kRadius, -5.0f, fSweep, Round(5000));
    const Tiles painted = Painted(grid, pArc, Apertures());
    const Tiles walked = Walked(grid, pArc, Apertures());
    EXPECT_FALSE(painted.empty());
    for (const Tile& t : painted) EXPECT_EQ(walked.count(t), 1U) << "painted tile " << t.first << "," << t.second;
  }
}

// How many times a closed outline winds around a point.
int Winding(const std::vector<POINT>& outline, double x, double y) {
  int nWinding = 0;
  for (size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
    const POINT& a = outline[j];
    const POINT& b = outline[i];
    if ((a.y > y) == (b.y > y)) continue;
    if (x < (b.x - a.x) * (y - a.y) / static_cast<double>(b.y - a.y) + a.x) nWinding += b.y > a.y ? 1 : -1;
  }
  return nWinding;
}

bool Inside(const std::vector<POINT>& outline, double x, double y) {
  return Winding(outline, x, y) != 0;
}

TEST_F(FeatureReachTest, SurfacesReachTheTilesTheirOutlineAndInsideMeet) {
  const RECT area = {0, 0, 4000, 4000};
  struct SurfaceCase {
    std::vector<POINT> outline;
    int nLineWidth;
  };
  std::vector<SurfaceCase> cases = {
      {{{0, 0}, {300, 0}, {4000, 3700}, {4000, 4000}, {3700, 4000}, {0, 300}}, 0},  // a band along the diagonal
      {{{200, 200}, {3800, 200}, {3800, 3800}, {2100, 3800}, {2100, 900}, {1900, 900}, {1900, 3800}, {200, 3800}},
       40},                                                                       // a U around a narrow slot
      {{{2000, 100}, {3900, 3900}, {100, 1500}, {3900, 1500}, {100, 3900}}, 20},  // a self-crossing star
      {{{-3000, -3000}, {7000, -3000}, {7000, 7000}, {-3000, 7000}}, 0},          // larger than the grid
      {{{500, 500}, {600, 520}, {550, 610}}, 30},                                 // a small one
  };
  // A comb whose closing edge runs back over the bottoms of its gaps.
  SurfaceCase comb{{}, 0};
  for (LONG x = 0; x < 4000; x += 800) {
    for (const POINT p : {POINT{x, -50}, POINT{x, 4050}, POINT{x + 400, 4050}, POINT{x + 400, -50}})
      comb.outline.push_back(p);
  }
  cases.push_back(comb);
  std::mt19937 random(5);
  std::uniform_int_distribution<LONG> coordinate(-200, 4200);
  for (int i = 0; i < 6; ++i) {
    SurfaceCase c{{}, 30};
    for (int k = 0; k < 7; ++k) c.outline.push_back({coordinate(random), coordinate(random)});
    cases.push_back(c);
  }
  // Corners on a coarse lattice: vertices and edges on the lines the inside search halves along.
  std::uniform_int_distribution<LONG> lattice(-1, 17);
  for (int i = 0; i < 10; ++i) {
    SurfaceCase c{{}, 0};
    for (int k = 0; k < 9; ++k) c.outline.push_back({lattice(random) * 250, lattice(random) * 250});
    cases.push_back(c);
  }
  for (const int nMargin : {0, 2}) {
    const Grid grid = MakeGrid(area, nMargin);
    for (const SurfaceCase& c : cases) {
      SCOPED_TRACE(testing::Message() << c.outline[0].x << "," << c.outline[0].y << " " << c.outline.size());
      ISurface* pSurface = m_pLogic->AddSurface();
      pSurface->SetOutline(c.outline.data(), static_cast<int>(c.outline.size()), c.nLineWidth);
      Discs discs;
      for (size_t i = 0; i < c.outline.size(); ++i) {
        const POINT& a = c.outline[i];
        const POINT& b = c.outline[(i + 1) % c.outline.size()];
        const int nSteps = static_cast<int>(std::hypot(double(b.x) - a.x, double(b.y) - a.y) / 5) + 1;
        for (int s = 0; s <= nSteps; ++s) {
          const double t = static_cast<double>(s) / nSteps;
          discs.push_back({a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), c.nLineWidth / 2.0});
        }
      }
      for (double y = -500; y <= 4500; y += 5) {
        for (double x = -500; x <= 4500; x += 5) {
          if (Inside(c.outline, x, y)) discs.push_back({x, y, 0});
        }
      }
      ExpectReach(grid, Walked(grid, pSurface, Apertures()), discs, 3, c.nLineWidth);
    }
  }
}

// A comb of long teeth over a height and a filter that looks near two points, one inside the
// first tooth at the bottom and one beside the comb at the top, as loosely as a pyramid of blocks
// does: a rectangle is taken when the square of its longer side about its centre holds a point.
struct CombWork {
  long long nCalls = 0;
  bool bPointReached = false;  // a visited rectangle holds the point inside the first tooth
};

CombWork WalkComb(ILogicLayer* pLogic, LONG nHeight) {
  constexpr LONG kTooth = 1000;
  constexpr int kTeeth = 10;
  std::vector<POINT> outline;
  for (int k = 0; k < kTeeth; ++k) {
    const LONG x = 2 * k * kTooth;
    for (const POINT p :
         {POINT{x, -10}, POINT{x, nHeight + 10}, POINT{x + kTooth, nHeight + 10}, POINT{x + kTooth, -10}})
      outline.push_back(p);
  }
  ISurface* pSurface = pLogic->AddSurface();
  pSurface->SetOutline(outline.data(), static_cast<int>(outline.size()), 0);
  const POINT points[2] = {{kTooth / 2, 0}, {2 * kTeeth * kTooth + kTooth, nHeight}};
  CombWork work;
  const auto holds = [](const RECT& rc, const POINT& p) {
    return rc.left <= p.x && p.x <= rc.right && rc.top <= p.y && p.y <= rc.bottom;
  };
  const ReachFilter near = [&](const RECT& rc) {
    ++work.nCalls;
    const double fHalf = std::max(double(rc.right) - rc.left, double(rc.bottom) - rc.top) / 2;
    const double cx = (double(rc.left) + rc.right) / 2;
    const double cy = (double(rc.top) + rc.bottom) / 2;
    return std::any_of(std::begin(points), std::end(points),
                       [&](const POINT& p) { return std::fabs(p.x - cx) <= fHalf && std::fabs(p.y - cy) <= fHalf; });
  };
  WalkFeatureReach(pSurface, nullptr, 500, near,
                   [&](const RECT& rc) { work.bPointReached = work.bPointReached || holds(rc, points[0]); });
  return work;
}

// The work of the walk follows what its filter keeps: 16 times the height costs four more halvings
// of the pieces near the points, well below twice the calls (in proportion to the height, 16
// times).
TEST_F(FeatureReachTest, ASurfaceCostsWhatItsFilterKeepsWhateverItsHeight) {
  const CombWork low = WalkComb(m_pLogic, 2000000);
  const CombWork high = WalkComb(m_pLogic, 32000000);
  EXPECT_TRUE(low.bPointReached);
  EXPECT_TRUE(high.bPointReached);
  EXPECT_GT(low.nCalls, 0);
  EXPECT_LT(high.nCalls, low.nCalls * 2) << low.nCalls << " filter calls, " << high.nCalls << " at 16 times the height";
}

// Near the ends of the coordinate range the pieces stay in it and still hold the stroke.
TEST_F(FeatureReachTest, ShapesNearTheEndsOfTheRangeReachTheirTiles) {
  const RECT area = {INT_MAX - 4000000, INT_MIN + 100000, INT_MAX - 300000, INT_MIN + 3000000};
  Grid grid;
  grid.nResolution = 10000;
  ASSERT_TRUE(grid.tiling.Create(area, grid.nResolution, kTileTarget));
  ILine* pLine = m_pLogic->AddLine();
  pLine->Set(POINT{INT_MAX, INT_MIN}, POINT{INT_MAX - 5000000, INT_MIN + 5000000}, Round(30000));
  IArc* pArc = m_pLogic->AddArc();
  pArc->Set(POINT{INT_MAX, INT_MIN}, 3000000, 90.0f, 90.0f, Round(30000));
  Discs discs[2];
  for (int s = 0; s <= 100000; ++s) {
    const double t = s / 100000.0;
    discs[0].push_back({INT_MAX - t * 5000000, INT_MIN + t * 5000000, 15000});
    const double a = (90 + 90 * t) * PI_DOUBLE / 180;
    discs[1].push_back({INT_MAX + 3000000 * std::cos(a), INT_MIN + 3000000 * std::sin(a), 15000});
  }
  const Tiles line = Walked(grid, pLine, Apertures());
  const Tiles arc = Walked(grid, pArc, Apertures());
  EXPECT_FALSE(line.empty());
  EXPECT_FALSE(arc.empty());
  ExpectReach(grid, line, discs[0], 2, 30000);
  ExpectReach(grid, arc, discs[1], 2, 30000);
}

std::vector<POINT> SquareOf(LONG l, LONG t, LONG r, LONG b) {
  return {{l, t}, {r, t}, {r, b}, {l, b}};
}

// A surface's cut-outs are taken out of its inside: no rectangle of the walk holds a point deep in
// a cut-out, every point the drawing paints lies in one, and a rectangle told covered holds only
// points the drawing fills (an odd winding of the outline, an even one of every cut-out). The
// cut-outs: a square holding an island, a square wound twice, which the drawing fills, three
// squares each inside the next and two that overlap, keyed out wherever any of them is.
TEST_F(FeatureReachTest, ASurfacesCutOutsAreTakenOutOfItsInside) {
  const std::vector<POINT> outline = SquareOf(0, 0, 4000, 4000);
  const std::vector<POINT> island = SquareOf(1800, 1800, 2200, 2200);
  std::vector<POINT> twice = SquareOf(1000, 3000, 3000, 3600);
  const std::vector<POINT> once = twice;
  twice.insert(twice.end(), once.begin(), once.end());
  const std::vector<std::vector<POINT>> cutouts = {SquareOf(1000, 1000, 3000, 2600), twice,
                                                   SquareOf(100, 100, 900, 900),     SquareOf(250, 250, 750, 750),
                                                   SquareOf(400, 400, 600, 600),     SquareOf(100, 3000, 600, 3700),
                                                   SquareOf(400, 3300, 900, 3900)};
  ISurface* pSurface = m_pLogic->AddSurface();
  pSurface->SetOutline(outline.data(), 4, 0);
  pSurface->AddVoid(cutouts[0].data(), 4, 0);
  pSurface->AddVoid(island.data(), 4, 1);
  for (size_t i = 1; i < cutouts.size(); ++i)
    pSurface->AddVoid(cutouts[i].data(), static_cast<int>(cutouts[i].size()), 0);
  std::vector<std::pair<RECT, bool>> rects;
  ReachWork work;
  WalkFeatureCover(
      pSurface, nullptr, 100, nullptr,
      [&](const RECT& rc, bool bCovered) {
        rects.push_back({rc, bCovered});
      },
      1, &work);
  const auto holds = [](const RECT& rc, double x, double y) {
    return rc.left <= x && x <= rc.right && rc.top <= y && y <= rc.bottom;
  };
  const auto painted = [&](double x, double y) {
    const bool bKeyed = std::any_of(cutouts.begin(), cutouts.end(),
                                    [&](const std::vector<POINT>& c) { return Winding(c, x, y) % 2 != 0; });
    return (Winding(outline, x, y) % 2 != 0 && !bKeyed) || Winding(island, x, y) % 2 != 0;
  };
  for (double y = -50; y <= 4050; y += 25) {
    for (double x = -50; x <= 4050; x += 25) {
      const auto in = [&](const std::pair<RECT, bool>& r) { return holds(r.first, x, y); };
      const bool bPainted = painted(x, y);
      EXPECT_TRUE(!bPainted || std::any_of(rects.begin(), rects.end(), in)) << "missed " << x << "," << y;
      const auto covers = [&](const std::pair<RECT, bool>& r) { return r.second && in(r); };
      EXPECT_TRUE(bPainted || std::none_of(rects.begin(), rects.end(), covers)) << "covered " << x << "," << y;
    }
  }
  for (const POINT deep :
       {POINT{1300, 1300}, POINT{2700, 2300}, POINT{1300, 2300}, POINT{500, 500}, POINT{250, 3350}, POINT{750, 3600}}) {
    const auto in = [&](const std::pair<RECT, bool>& r) { return holds(r.first, deep.x, deep.y); };
    EXPECT_FALSE(std::any_of(rects.begin(), rects.end(), in)) << "in the cut-out " << deep.x << "," << deep.y;
  }
  EXPECT_TRUE(std::any_of(rects.begin(), rects.end(), [](const auto& r) { return r.second; }));
  EXPECT_GT(work.nBoxes, 0);
  EXPECT_GT(work.nEdgeTests, 0);
}

// The cut-outs wholly round a box cost it nothing: among 2,000 nested cut-outs, each box the walk
// searches near a few points holds two windings, whatever the hundreds of cut-outs round it, and
// windings move only across the edges the boxes hold. No box is visited: every point lies in a
// cut-out.
TEST_F(FeatureReachTest, CutOutsWhollyRoundABoxAreCountedAsNumbers) {
  constexpr LONG kMiddle = 1000000;
  constexpr int kCutouts = 2000;
  ISurface* pSurface = m_pLogic->AddSurface();
  const std::vector<POINT> outline = SquareOf(0, 0, 2 * kMiddle, 2 * kMiddle);
  pSurface->SetOutline(outline.data(), 4, 0);
  for (int k = 1; k <= kCutouts; ++k) {
    const LONG nHalf = k * 450;
    const std::vector<POINT> cutout = SquareOf(kMiddle - nHalf, kMiddle - nHalf, kMiddle + nHalf, kMiddle + nHalf);
    pSurface->AddVoid(cutout.data(), 4, 0);
  }
  std::vector<POINT> points;
  // Each halfway between two cut-outs' right sides.
  for (int i = 0; i < 16; ++i)
    points.push_back(POINT{kMiddle + 450 * 20 * (i + 1) + 225, kMiddle + 1000 * (i % 5) + 77});
  const ReachFilter near = [&](const RECT& rc) {
    return std::any_of(points.begin(), points.end(), [&](const POINT& p) {
      return rc.left <= p.x + 50 && p.x - 50 <= rc.right && rc.top <= p.y + 50 && p.y - 50 <= rc.bottom;
    });
  };
  ReachWork work;
  bool bVisited = false;
  WalkFeatureReach(
      pSurface, nullptr, 100, near, [&](const RECT&) { bVisited = true; }, 1, &work);
  EXPECT_FALSE(bVisited);
  EXPECT_GT(work.nBoxes, 100);
  EXPECT_LE(work.nWindings, 2 * work.nBoxes + work.nEdgeTests)
      << work.nBoxes << " boxes, " << work.nEdgeTests << " edges tested";
}

TEST_F(FeatureReachTest, ALineCoversTheRectanglesItsPenHolds) {
  IDCodeManager* pApertures = Apertures();
  const int nRound = pApertures->AddCircle(2000, -1, 0);
  const int nRect = pApertures->AddRect(2000, 600, 0.0f, -1, 0);
  struct Case {
    const char* name;
    POINT a, b;
    int nDCode;
    RECT rc;
    long long nMargin;
    bool bCovers;
  } const cases[] = {
      {"round, across the middle", {0, 0}, {10000, 10000}, nRound, {4800, 4800, 5200, 5200}, 0, true},
      {"round, a corner beyond the pen", {0, 0}, {10000, 10000}, nRound, {4000, 5200, 4400, 5600}, 0, false},
      {"round, inside but not with the margin", {0, 0}, {10000, 0}, nRound, {100, -800, 200, 800}, 300, false},
      {"round, past the end", {0, 0}, {10000, 0}, nRound, {10500, -100, 11100, 100}, 0, false},
      {"rectangle along x", {0, 0}, {10000, 0}, nRect, {-900, -250, 10900, 250}, 0, true},
      {"rectangle along x, taller than it", {0, 0}, {10000, 0}, nRect, {0, -400, 100, 0}, 0, false},
      {"unknown aperture", {0, 0}, {10000, 0}, 999, {0, 0, 1, 1}, 0, false},
  };
  for (const Case& c : cases) {
    ILine* pLine = m_pLogic->AddLine();
    pLine->Set(c.a, c.b, c.nDCode);
    EXPECT_EQ(LineCoversRect(pLine, pApertures, c.rc, c.nMargin), c.bCovers) << c.name;
  }
}

}  // namespace
