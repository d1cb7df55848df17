// Surfaces painted into small clips: every pixel inside a clip is the pixel of the
// whole drawing, by either fill rule, with thin and wide edges, cut-outs and islands; nothing
// outside the clip changes. The work of a drawing into a small clip is the edges crossing it.
#include <base/Collections.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDraw.h>
#include <boardkeep/IIndexPainter.h>
#include <boardkeep/ISurface.h>
#include <common/QvRef.h>
#include <corekit/IMath.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "DrawCanvas.h"

namespace {

using bktest::CDrawCanvas;

constexpr COLORREF kBackground = 0x00ABCDEF;
// The background as the 32-bit canvas stores it: red in bits 16-23, blue in bits 0-7.
constexpr DWORD kBackgroundPixel = 0x00EFCDAB;
constexpr int kWidth = 96;
constexpr int kHeight = 72;

// The colour the painter paints a number in.
COLORREF NumberColor(int n) {
  return static_cast<COLORREF>(n & 0xFF) << 16;
}

// nCount points round (cx, cy) at radius r, wobbling by fWobble of r nWaves times a turn; with
// nStep > 1 the points are taken nStep apart round the turn, a star whose edges cross.
std::vector<POINT> Round(int nCount, double cx, double cy, double r, double fWobble = 0, int nWaves = 0,
                         int nStep = 1) {
  std::vector<POINT> points;
  for (int i = 0; i < nCount; ++i) {
    const double a = IMath::PI2 * ((static_cast<long long>(i) * nStep) % nCount) / nCount;
    const double rr = r * (1 + fWobble * std::sin(nWaves * a));
    points.push_back(
        {static_cast<LONG>(std::lround(cx + rr * std::cos(a))), static_cast<LONG>(std::lround(cy + rr * std::sin(a)))});
  }
  return points;
}

struct SURFACE_CASE {
  const char* pName;
  std::function<void(ISurface*)> build;
  int nLineWidth;
  UINT nMirror;
};

void Ring(ISurface* pSurface) {
  // Far beyond the view on the right, some points a pixel apart, most several to a pixel.
  const auto outline = Round(3000, 60000, 36000, 55000, 0.05, 7);
  pSurface->SetOutline(outline.data(), static_cast<int>(outline.size()), 0);
}

void Star(ISurface* pSurface) {
  const auto outline = Round(401, 48000, 36000, 33000, 0.1, 5, 200);
  pSurface->SetOutline(outline.data(), static_cast<int>(outline.size()), 0);
}

void WithVoids(ISurface* pSurface) {
  const auto outline = Round(200, 48000, 36000, 45000, 0.2, 3);
  pSurface->SetOutline(outline.data(), static_cast<int>(outline.size()), 0);
  const auto cutA = Round(120, 30000, 30000, 12000, 0.1, 4);
  const auto island = Round(90, 30000, 30000, 6000, 0.3, 2);
  const auto cutB = Round(150, 66000, 44000, 9000, 0.2, 6);
  const std::vector<POINT> cutSmall = {{50000, 10000}, {56000, 10000}, {56000, 16000}, {50000, 16000}};
  pSurface->AddVoid(cutA.data(), static_cast<int>(cutA.size()), 0);
  pSurface->AddVoid(island.data(), static_cast<int>(island.size()), 1);
  pSurface->AddVoid(cutB.data(), static_cast<int>(cutB.size()), 0);
  pSurface->AddVoid(cutSmall.data(), static_cast<int>(cutSmall.size()), 0);
}

// A square ring of four points a side, a square island in its cut-out: many clips lie wholly
// inside the cut-out, some beside the island.
void SquareRing(ISurface* pSurface) {
  const std::vector<POINT> outline = {{6000, 4000}, {90000, 4000}, {90000, 68000}, {6000, 68000}};
  const std::vector<POINT> cut = {{20000, 16000}, {80000, 16000}, {80000, 58000}, {20000, 58000}};
  const std::vector<POINT> island = {{60000, 40000}, {70000, 40000}, {70000, 50000}, {60000, 50000}};
  pSurface->SetOutline(outline.data(), static_cast<int>(outline.size()), 0);
  pSurface->AddVoid(cut.data(), static_cast<int>(cut.size()), 0);
  pSurface->AddVoid(island.data(), static_cast<int>(island.size()), 1);
}

// A surface whose lower side zig-zags across the view, several times a pixel, and far beyond it
// on both sides.
void ZigZagRow(ISurface* pSurface) {
  std::vector<POINT> outline;
  for (int k = 0; k <= 600; ++k) outline.push_back({-200000 + k * 700, k % 2 == 0 ? 20000 : 45000});
  outline.push_back({220000, 60000});
  outline.push_back({-200000, 60000});
  pSurface->SetOutline(outline.data(), static_cast<int>(outline.size()), 0);
}

// Teeth hanging across the view from a band above it, far beyond it on both sides.
void CombAcross(ISurface* pSurface) {
  std::vector<POINT> outline;
  for (int k = 0; k < 300; ++k) {
    const LONG x0 = -150000 + k * 1000;
    for (const POINT& p : {POINT{x0, 62000}, POINT{x0, 8000}, POINT{x0 + 450, 8000}, POINT{x0 + 450, 62000}})
      outline.push_back(p);
  }
  outline.push_back({150000, 70000});
  outline.push_back({-150000, 70000});
  pSurface->SetOutline(outline.data(), static_cast<int>(outline.size()), 0);
}

// Small clips over the whole canvas and past its sides, rows and columns one pixel thin, and
// clips of two parts.
struct CLIP {
  RECT rc;
  RECT rcHole;  // a part of rc left out, or empty
};

std::vector<CLIP> Clips() {
  std::vector<CLIP> clips;
  for (int y = -3; y < kHeight; y += 7) {
    for (int x = -4; x < kWidth; x += 9) clips.push_back({{x, y, x + 8, y + 6}, {}});
  }
  for (int y = 0; y < kHeight; y += 13) clips.push_back({{0, y, kWidth, y + 1}, {}});
  for (int x = 5; x < kWidth; x += 17) clips.push_back({{x, 0, x + 1, kHeight}, {}});
  clips.push_back({{20, 20, 70, 50}, {30, 20, 60, 50}});
  clips.push_back({{0, 0, kWidth, kHeight}, {}});
  return clips;
}

void ExpectClippedLikeWhole(const SURFACE_CASE& c, int nFillMode, int nNumber) {
  const CQvRef<IZoom> zoom(bktest::MakeZoom(kWidth, kHeight, 0.001, c.nMirror));
  const CQvRef<ISurface> surface(GetICreateGraphicObj()->CreateSurface());
  c.build(surface.Get());
  surface->SetLineWidth(c.nLineWidth);
  CDrawCanvas whole(kWidth, kHeight);
  whole.Fill(kBackground);
  whole.DC()->SetPolyFillMode(nFillMode);
  const CQvRef<IDraw> draw(GetICreateGraphicObj()->CreateDraw());
  draw->DrawSurface(whole.DC(), zoom.Get(), surface.Get(), NumberColor(nNumber));
  // One painter for every clip: its outlines are filed once.
  const CQvRef<IIndexPainter> painter(GetICreateGraphicObj()->CreateIndexPainter());
  CPtrArray features;
  features.Add(surface.Get());
  for (const CLIP& clip : Clips()) {
    CDrawCanvas canvas(kWidth, kHeight);
    canvas.Fill(kBackground);
    canvas.DC()->SetPolyFillMode(nFillMode);
    canvas.DC()->IntersectClipRect(&clip.rc);
    canvas.DC()->ExcludeClipRect(&clip.rcHole);
    painter->DrawNumbered(canvas.DC(), zoom.Get(), &features, &nNumber, nullptr);
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        const POINT pt = {x, y};
        const bool bInClip = PtInRect(&clip.rc, pt) && !PtInRect(&clip.rcHole, pt);
        const size_t i = static_cast<size_t>(y) * kWidth + x;
        const DWORD nExpected = bInClip ? whole.Bits()[i] : kBackgroundPixel;
        ASSERT_EQ(canvas.Bits()[i], nExpected)
            << c.pName << ", fill mode " << nFillMode << ", number " << nNumber << ", clip " << clip.rc.left << ","
            << clip.rc.top << "-" << clip.rc.right << "," << clip.rc.bottom << ", pixel " << x << "," << y;
      }
    }
  }
}

TEST(OutlineClipTest, SmallClipsPaintThePixelsOfTheWholeDrawing) {
  // Edges of 1, 2, 3 and 5 pixels: an even width sits half a pixel off its line.
  const SURFACE_CASE cases[] = {
      {"ring", Ring, 0, 0},
      {"ring, wide edge", Ring, 3000, 0},
      {"ring, both mirrors", Ring, 2000, 1},
      {"star", Star, 0, 0},
      {"star, wide edge", Star, 4500, 0},
      {"star, left and right mirrored", Star, 0, 2},
      {"voids", WithVoids, 0, 0},
      {"voids, wide edge", WithVoids, 2000, 3},
      {"square ring", SquareRing, 0, 0},
      {"square ring, wide edge, left and right mirrored", SquareRing, 3000, 2},
      {"zig-zag row", ZigZagRow, 0, 0},
      {"zig-zag row, wide edge, left and right mirrored", ZigZagRow, 2000, 2},
      {"comb across, up and down mirrored", CombAcross, 0, 3},
      {"comb across, wide edge, both mirrors", CombAcross, 3000, 1},
  };
  for (const SURFACE_CASE& c : cases) {
    for (int nFillMode : {ALTERNATE, WINDING}) {
      for (int nNumber : {7, 0}) ExpectClippedLikeWhole(c, nFillMode, nNumber);
    }
  }
}

// The points converted and the edges handed on by one drawing of a ring of nCount points a
// quarter pixel apart into a 10-pixel clip on its left side, which every ring crosses alike.
struct PAINT_WORK {
  long long nPoints = 0;
  long long nEdges = 0;
};

PAINT_WORK RingWork(int nCount) {
  const CQvRef<IZoom> zoom(bktest::MakeZoom(kWidth, kHeight));
  const double r = nCount * 250.0 / IMath::PI2;
  const auto outline = Round(nCount, 15000 + r, 36000, r);
  const CQvRef<ISurface> surface(GetICreateGraphicObj()->CreateSurface());
  surface->SetOutline(outline.data(), nCount, 0);
  const RECT rcClip = {10, 30, 20, 40};
  CDrawCanvas whole(kWidth, kHeight);
  whole.Fill(kBackground);
  const CQvRef<IDraw> draw(GetICreateGraphicObj()->CreateDraw());
  draw->DrawSurface(whole.DC(), zoom.Get(), surface.Get(), NumberColor(1));
  const CQvRef<IIndexPainter> painter(GetICreateGraphicObj()->CreateIndexPainter());
  CPtrArray features;
  features.Add(surface.Get());
  const int nNumber = 1;
  CDrawCanvas canvas(kWidth, kHeight);
  canvas.Fill(kBackground);
  canvas.DC()->IntersectClipRect(&rcClip);
  painter->DrawNumbered(canvas.DC(), zoom.Get(), &features, &nNumber, nullptr);
  for (int y = rcClip.top; y < rcClip.bottom; ++y) {
    for (int x = rcClip.left; x < rcClip.right; ++x) {
      const size_t i = static_cast<size_t>(y) * kWidth + x;
      EXPECT_EQ(canvas.Bits()[i], whole.Bits()[i]) << nCount << " points, pixel " << x << "," << y;
    }
  }
  PAINT_WORK work;
  painter->GetPaintWork(&work.nPoints, &work.nEdges);
  return work;
}

TEST(OutlineClipTest, DrawingIntoASmallClipCostsTheEdgesCrossingIt) {
  const PAINT_WORK small = RingWork(100000);
  const PAINT_WORK large = RingWork(400000);
  // About 100 edges cross the clip's rows on each side of a ring, as many as on any other.
  EXPECT_LT(small.nPoints, 1000);
  EXPECT_LT(small.nEdges, 1000);
  EXPECT_LE(large.nPoints, small.nPoints * 3 / 2);
  EXPECT_LE(large.nEdges, small.nEdges * 3 / 2);
  // A new painter has done nothing.
  const CQvRef<IIndexPainter> painter(GetICreateGraphicObj()->CreateIndexPainter());
  PAINT_WORK none{-1, -1};
  painter->GetPaintWork(&none.nPoints, &none.nEdges);
  EXPECT_EQ(none.nPoints, 0);
  EXPECT_EQ(none.nEdges, 0);
}

}  // namespace
