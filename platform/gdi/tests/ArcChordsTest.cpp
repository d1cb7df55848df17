// Arcs stroked into small clips: every pixel inside a clip is the pixel of the arc stroked into the
// whole canvas, with thin and wide pens, by a plain copy and by XOR, whatever the arc's size; only
// the chords near a clip are stroked.
#include "Canvas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int kArcCanvasWidth = 120;
constexpr int kArcCanvasHeight = 90;
constexpr COLORREF kArcBackground = RGB(20, 40, 60);
constexpr COLORREF kArcInk = RGB(200, 100, 50);

struct ARC_CASE {
  const char* name;
  int x, y, r;
  float fStart, fSweep;
  int nStyle, nPen, nRop;
  POINT from;  // where the arc's lead starts
};

// Strokes the arc, the canvas's clip narrowed to rc (the whole canvas for none); the work done.
long long StrokeArcInto(CTestCanvas& canvas, const ARC_CASE& c, const RECT* pClip) {
  canvas.Fill(kArcBackground);
  const HDC hdc = canvas.DC().m_hDC;
  if (pClip != nullptr) ::IntersectClipRect(hdc, pClip->left, pClip->top, pClip->right, pClip->bottom);
  const HPEN hPen = ::CreatePen(c.nStyle, c.nPen, kArcInk);
  const HGDIOBJ hOld = ::SelectObject(hdc, hPen);
  ::SetROP2(hdc, c.nRop);
  ::MoveToEx(hdc, c.from.x, c.from.y, nullptr);
  long long nWork = 0;
  EXPECT_TRUE(vx::StrokeAngleArc(hdc, c.x, c.y, DWORD(c.r), c.fStart, c.fSweep, &nWork));
  ::SelectObject(hdc, hOld);
  ::DeleteObject(hPen);
  ::SelectClipRgn(hdc, nullptr);
  return nWork;
}

std::vector<RECT> ArcClips() {
  std::vector<RECT> clips;
  for (int y = -3; y < kArcCanvasHeight; y += 11) {
    for (int x = -5; x < kArcCanvasWidth; x += 13) clips.push_back({x, y, x + 9, y + 7});
  }
  clips.push_back({0, 40, kArcCanvasWidth, 41});
  clips.push_back({60, 0, 61, kArcCanvasHeight});
  return clips;
}

TEST(ArcChordsTest, ArcsStrokedIntoSmallClipsPaintThePixelsOfTheWholeArc) {
  const ARC_CASE cases[] = {
      {"circle in view, thin", 60, 45, 30, 0, 360, PS_SOLID, 1, R2_COPYPEN, {90, 45}},
      {"circle in view, wide", 60, 45, 30, 10, 360, PS_SOLID, 5, R2_COPYPEN, {0, 0}},
      {"arc backwards, even pen", 50, 40, 35, 200, -250, PS_SOLID, 4, R2_COPYPEN, {50, 40}},
      {"large arc through the view", 60, 3045, 3000, 60, 60, PS_SOLID, 3, R2_COPYPEN, {0, 90}},
      {"huge circle, capped chords", -200000, 45, 200060, 0, 360, PS_SOLID, 6, R2_COPYPEN, {-5, 45}},
      {"huge circle, thin", 60, -400000, 400040, 0, 360, PS_SOLID, 1, R2_COPYPEN, {60, 40}},
      {"xor, wide", 60, 45, 40, 30, 300, PS_SOLID, 7, R2_XORPEN, {60, 45}},
      {"dashed", 60, 45, 40, 0, 360, PS_DASH, 1, R2_COPYPEN, {100, 45}},
      {"tiny", 30, 30, 1, 0, 360, PS_SOLID, 2, R2_COPYPEN, {30, 30}},
  };
  CTestCanvas blank(kArcCanvasWidth, kArcCanvasHeight);
  blank.Fill(kArcBackground);
  const DWORD nBackground = blank.Raw32(0, 0);
  for (const ARC_CASE& c : cases) {
    SCOPED_TRACE(c.name);
    CTestCanvas whole(kArcCanvasWidth, kArcCanvasHeight);
    StrokeArcInto(whole, c, nullptr);
    int nInked = 0;
    for (int y = 0; y < kArcCanvasHeight; ++y) {
      for (int x = 0; x < kArcCanvasWidth; ++x) nInked += whole.Raw32(x, y) != nBackground ? 1 : 0;
    }
    EXPECT_GT(nInked, 0);
    for (const RECT& rc : ArcClips()) {
      CTestCanvas part(kArcCanvasWidth, kArcCanvasHeight);
      StrokeArcInto(part, c, &rc);
      for (int y = 0; y < kArcCanvasHeight; ++y) {
        for (int x = 0; x < kArcCanvasWidth; ++x) {
          const bool bIn = x >= rc.left && x < rc.right && y >= rc.top && y < rc.bottom;
          const DWORD nExpected = bIn ? whole.Raw32(x, y) : nBackground;
          ASSERT_EQ(part.Raw32(x, y), nExpected) << "clip " << rc.left << "," << rc.top << ", pixel " << x << "," << y;
        }
      }
    }
  }
}

TEST(ArcChordsTest, AClipNearAHugeCircleCostsTheChordsNearIt) {
  const ARC_CASE c = {"huge", -400000, 45, 400060, 0, 360, PS_SOLID, 3, R2_COPYPEN, {60, 45}};
  CTestCanvas canvas(kArcCanvasWidth, kArcCanvasHeight);
  const RECT rc = {50, 30, 70, 60};
  const long long nNear = StrokeArcInto(canvas, c, &rc);
  // Of 4,000 chords about 10 reach the clip: they and the pieces looked at to find them.
  EXPECT_GT(nNear, 0);
  EXPECT_LT(nNear, 200);
  const RECT far = {0, 0, 5, 5};
  EXPECT_LT(StrokeArcInto(canvas, c, &far), 100);
}

}  // namespace
