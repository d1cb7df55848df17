// Tests of the press-bar cell search: the kept most-open-cell index against a plain scan of the
// reach rule through whole placements on random rasters, reach ties, the shore stencil and a
// board without a bottom raster.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "keepout/BalancePinPlacer.h"
#include "keepout/CellCanvas.h"
#include "keepout/OpenCellIndex.h"

namespace {

// Checks the press-bar cell search against a slow, literal version of the same rules.
// PlainPlacement and IndexedPlacement each place bars and shores on their own copy of a raster and
// record them as events; event order and final cells must then agree exactly. A placement blocks a
// disc around each pin, so every choice depends on the ones before it and one wrong pick shifts
// the rest. The later tests pin down ties, reach, the stencil and stopping with small worked
// rasters.
struct Raster {
  Raster(int w, int h, BYTE nFill = 1) : cells(static_cast<size_t>(w) * h, nFill), canvas(cells.data(), w, h, w) {}
  // The canvas points into the cells of its own raster. A default copy would leave the new canvas
  // on the other raster's buffer, and the two placements would then change the same cells.
  Raster(const Raster& other)
      : cells(other.cells), canvas(cells.data(), other.canvas.Width(), other.canvas.Height(), other.canvas.Width()) {}
  // Must stay declared before canvas, whose initialiser takes the address of these cells.
  std::vector<BYTE> cells;
  CCellCanvas canvas;
};

// The reach rule read literally.
int PlainReach(const CCellCanvas& g, int x, int y) {
  const int w = g.Width();
  const int h = g.Height();
  if (x < 1 || y < 1 || x > w - 2 || y > h - 2 || g.Get(x, y) == 0) return 0;
  // Distance to the nearest side, so that none of the four reads below leaves the raster.
  const int m = std::min({x, y, w - 1 - x, h - 1 - y});
  int k = 0;
  // Looks only at even steps, in the four axis directions at once. With a cell blocked six below,
  // steps 2 and 4 pass and 6 stops, giving a reach of 4.
  for (int j = 2; j <= m; j += 2) {
    if (g.Get(x - j, y) == 0 || g.Get(x + j, y) == 0 || g.Get(x, y - j) == 0 || g.Get(x, y + j) == 0) break;
    k = j;
  }
  return k;
}

bool PlainBest(const CCellCanvas& top, const CCellCanvas* pBottom, bool bPaired, POINT& best) {
  int nBest = 0;
  for (int y = 1; y + 1 < top.Height(); ++y) {
    for (int x = 1; x + 1 < top.Width(); ++x) {
      // In the paired pass a bar may stand only where the bottom cell is open too; without a
      // bottom raster nothing qualifies and that pass ends at once.
      if (bPaired && (pBottom == nullptr || pBottom->Get(x, y) == 0)) continue;
      const int r = PlainReach(top, x, y);
      // Strictly greater, so on equal reach the first cell in row order wins. The index has to
      // break ties the same way.
      if (r > nBest) {
        nBest = r;
        best = POINT{x, y};
      }
    }
  }
  // A cell of reach 0 is never chosen, so a placement can end with open cells left over.
  return nBest > 0;
}

bool PlainShore(const CCellCanvas& bottom, int rs, POINT bar, POINT& shore) {
  if (bottom.Get(bar.x, bar.y) != 0) {
    shore = bar;
    return true;
  }
  // Starting at 255 doubles as "none found": a distance cut to 255 is never below it and so never
  // taken.
  int nBest = 255;
  // Offsets run from -rs to rs - 1, one short on the right and at the bottom, which is the
  // stencil's 2 * rs square. A radius of 0 searches nothing.
  for (int row = 0; row < 2 * rs; ++row) {
    for (int col = 0; col < 2 * rs; ++col) {
      const double fDistance = std::hypot(col - rs, row - rs);
      if (fDistance > rs) continue;
      const int d = std::min(255, static_cast<int>(std::floor(fDistance)));
      const int x = bar.x - rs + col;
      const int y = bar.y - rs + row;
      // Skips the centre, already found blocked above, and tests Contains before reading the cell.
      // As d must be smaller to win, the first cell in row order keeps a tie.
      if (d < 1 || d >= nBest || !bottom.Contains(x, y) || bottom.Get(x, y) == 0) continue;
      nBest = d;
      shore = POINT{x, y};
    }
  }
  return nBest < 255;
}

struct EVENT {
  bool bShore;
  LONG x;
  LONG y;
  bool operator==(const EVENT& o) const { return bShore == o.bShore && x == o.x && y == o.y; }
};

std::vector<EVENT> PlainPlacement(CCellCanvas& top, CCellCanvas* pBottom, int nTop, int nBot, int rs) {
  std::vector<EVENT> events;
  // First the bars that have an open bottom cell beneath them, then those judged by the top raster
  // alone. A bar of the second pass may still find a shore nearby.
  for (bool bPaired : {true, false}) {
    POINT bar{};
    while (PlainBest(top, pBottom, bPaired, bar)) {
      // Blocking the chosen cell is what lets the loop end; otherwise the next search would return
      // the same cell.
      top.FillDisc(bar.x, bar.y, nTop, 0);
      events.push_back({false, bar.x, bar.y});
      POINT shore;
      if (pBottom != nullptr && PlainShore(*pBottom, rs, bar, shore)) {
        pBottom->FillDisc(shore.x, shore.y, nBot, 0);
        events.push_back({true, shore.x, shore.y});
      }
    }
  }
  return events;
}

std::vector<EVENT> IndexedPlacement(CCellCanvas& top, CCellCanvas* pBottom, int nTop, int nBot, int rs) {
  std::vector<EVENT> events;
  const CDistanceStencil stencil(rs);
  CBalancePinPlacer placer(top, pBottom, nTop, nBot, stencil);
  CBalancePinPlacer::CALLBACKS callbacks;
  callbacks.onBar = [&](POINT pt) { events.push_back({false, pt.x, pt.y}); };
  callbacks.onShore = [&](POINT pt) { events.push_back({true, pt.x, pt.y}); };
  // With no stop callback set, Run must go through to the end and return true.
  EXPECT_TRUE(placer.Run(callbacks));
  return events;
}

// Blocked blobs and scattered cells, as components and probes leave a raster.
Raster RandomRaster(std::mt19937& rng, int w, int h, int nScatterPerMille) {
  Raster r(w, h);
  std::uniform_int_distribution<int> coin(0, 999);
  for (int n = std::uniform_int_distribution<int>(0, 6)(rng); n > 0; --n) {
    r.canvas.FillDisc(coin(rng) % w, coin(rng) % h, 1 + coin(rng) % 8, 0);
  }
  for (BYTE& cell : r.cells) {
    // coin gives 0 to 999, so a value of 40 blocks about 4% of the cells.
    if (coin(rng) < nScatterPerMille) cell = 0;
  }
  return r;
}

}  // namespace

// Small rasters with small steps, and rasters whose rows and columns span several words of the
// index's blocked-cell bits, with larger steps.
struct RANDOM_CASES {
  int nCases;
  int nLeastSize;
  int nMostSize;
  int nLeastStep;
  int nMostStep;
  int nScatterPerMille;
};

TEST(BalancePinPlacerTest, KeptIndexChoosesExactlyAsAPlainScanThroughWholePlacements) {
  std::mt19937 rng(20261213);
  // First row: 60 cases with sides 12 to 70, steps 0 to 9 and 40 cells per thousand blocked.
  // Second row: 6 cases with sides 130 to 290, steps 12 to 40 and 1 per thousand.
  const RANDOM_CASES table[] = {{60, 12, 70, 0, 9, 40}, {6, 130, 290, 12, 40, 1}};
  int nCase = 0;
  for (const RANDOM_CASES& cases : table) {
    for (int n = 0; n < cases.nCases; ++n, ++nCase) {
      std::uniform_int_distribution<int> size(cases.nLeastSize, cases.nMostSize);
      const int w = size(rng);
      const int h = size(rng);
      Raster top = RandomRaster(rng, w, h, cases.nScatterPerMille);
      Raster bottom = RandomRaster(rng, w, h, cases.nScatterPerMille);
      const int nTop = std::uniform_int_distribution<int>(cases.nLeastStep, cases.nMostStep)(rng);
      const int nBot = std::uniform_int_distribution<int>(cases.nLeastStep, cases.nMostStep)(rng);
      const int rs = std::uniform_int_distribution<int>(0, 7)(rng);
      // Every fourth case, starting with case 0, runs without a bottom raster.
      const bool bBottom = nCase % 4 != 0;
      // Copied before either placement runs, since both change the rasters they are given.
      Raster plainTop = top;
      Raster plainBottom = bottom;
      const std::vector<EVENT> expected =
          PlainPlacement(plainTop.canvas, bBottom ? &plainBottom.canvas : nullptr, nTop, nBot, rs);
      const std::vector<EVENT> actual =
          IndexedPlacement(top.canvas, bBottom ? &bottom.canvas : nullptr, nTop, nBot, rs);
      ASSERT_EQ(actual, expected) << "case " << nCase << ": " << w << " x " << h << ", steps " << nTop << "/" << nBot
                                  << ", radius " << rs;
      // Equal events alone would not show a disc filled at the wrong size by the last pins.
      EXPECT_EQ(top.cells, plainTop.cells);
      EXPECT_EQ(bottom.cells, plainBottom.cells);
      POINT bar{};
      for (const EVENT& e : actual) {
        if (!e.bShore) {
          bar = POINT{e.x, e.y};
          continue;
        }
        EXPECT_LE(std::hypot(e.x - bar.x, e.y - bar.y), rs) << "case " << nCase;
      }
    }
  }
}

TEST(BalancePinPlacerTest, EqualReachGoesToTheTopmostThenLeftmostCell) {
  // On an open 11 x 7 raster every cell of rows 2 to 4 away from the sides reaches 2.
  Raster r(11, 7);
  COpenCellIndex index(r.canvas, nullptr);
  int x = -1;
  int y = -1;
  ASSERT_TRUE(index.Best(x, y));
  EXPECT_EQ(x, 2);
  EXPECT_EQ(y, 2);
  EXPECT_EQ(index.Reach(5, 3), 2);
  // Blocking a cell two steps to its left takes (2, 2) out; (3, 2) is next in scan order.
  r.canvas.Set(0, 2, 0);
  // The index keeps its own data, so it has to be told of a changed cell before Best is asked
  // again.
  index.TopChanged(0, 2, 1, 3);
  ASSERT_TRUE(index.Best(x, y));
  EXPECT_EQ(x, 3);
  EXPECT_EQ(y, 2);
}

TEST(BalancePinPlacerTest, ReachStopsAtTheFirstBlockedEvenStepAndAtTheNearestSide) {
  Raster r(21, 21);
  const COpenCellIndex open(r.canvas, nullptr);
  EXPECT_EQ(open.Reach(10, 10), 10);
  EXPECT_EQ(open.Reach(9, 10), 8);  // m 9, cut to the even 8
  EXPECT_EQ(open.Reach(1, 10), 0);  // m 1
  EXPECT_EQ(open.Reach(0, 10), 0);  // border
  r.canvas.Set(10, 16, 0);          // six below
  r.canvas.Set(15, 10, 0);          // an odd step right is not looked at
  // A new index is built because the cells were changed without telling the first one.
  const COpenCellIndex blocked(r.canvas, nullptr);
  EXPECT_EQ(blocked.Reach(10, 10), 4);
}

TEST(BalancePinPlacerTest, StencilHoldsFlooredDistancesInsideItsDiscOnly) {
  EXPECT_EQ(CDistanceStencil(0).Size(), 0);
  EXPECT_EQ(CDistanceStencil(-5).Size(), 0);
  EXPECT_EQ(CDistanceStencil(2000000000).Radius(), 256);
  const CDistanceStencil s(3);
  // The side is twice the radius, so indexes run 0 to 5 with the centre at 3.
  ASSERT_EQ(s.Size(), 6);
  EXPECT_EQ(s.At(3, 3), 0);  // the centre
  EXPECT_EQ(s.At(3, 0), 3);
  EXPECT_EQ(s.At(1, 1), 2);  // sqrt(8)
  // 0 means both the centre and outside the disc, so a search has to treat it as no candidate:
  // here sqrt(18) is beyond 3.
  EXPECT_EQ(s.At(0, 0), 0);  // outside the disc
  EXPECT_EQ(s.At(1, 0), 0);  // sqrt(13) lies beyond the radius
}

TEST(BalancePinPlacerTest, ShoreTakesTheSameCellElseTheNearestFreeStencilCell) {
  Raster top(40, 40);
  Raster bottom(40, 40);
  const CDistanceStencil stencil(5);
  CBalancePinPlacer placer(top.canvas, &bottom.canvas, 3, 3, stencil);
  POINT shore{};
  ASSERT_TRUE(placer.FindShore(POINT{20, 20}, shore));
  EXPECT_EQ(shore.x, 20);
  EXPECT_EQ(shore.y, 20);
  // Blocks the bar's own cell on the bottom, which forces the second search onto the stencil.
  bottom.canvas.FillDisc(20, 20, 3, 0);
  ASSERT_TRUE(placer.FindShore(POINT{20, 20}, shore));
  // The disc about the cell's corner leaves (22, 22), at distance 2, as the nearest free cell.
  EXPECT_EQ(shore.x, 22);
  EXPECT_EQ(shore.y, 22);
  // Without a stencil a shore stands only under its bar.
  const CDistanceStencil none(0);
  CBalancePinPlacer bare(top.canvas, &bottom.canvas, 3, 3, none);
  EXPECT_FALSE(bare.FindShore(POINT{20, 20}, shore));
}

TEST(BalancePinPlacerTest, WithoutABottomRasterTheSinglePassPlacesTheBars) {
  Raster top(30, 30);
  const CDistanceStencil stencil(4);
  CBalancePinPlacer placer(top.canvas, nullptr, 10, 10, stencil);
  int nBars = 0;
  int nShores = 0;
  CBalancePinPlacer::CALLBACKS callbacks;
  callbacks.onBar = [&](POINT) { ++nBars; };
  callbacks.onShore = [&](POINT) { ++nShores; };
  // Asks for a stop once two bars stand; Run then returns false, and the count shows that no third
  // bar was placed.
  callbacks.stopRequested = [&]() { return nBars == 2; };
  EXPECT_FALSE(placer.Run(callbacks));
  EXPECT_EQ(nBars, 2);
  EXPECT_EQ(nShores, 0);
}
