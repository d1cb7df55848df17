// Many ellipses drawn at once give the very pixels of Ellipse called on each box in turn: with
// every kind of pen and brush, raster operation, surface depth, clip and mapping, whether the
// ellipses are painted as one union or one after another.
#include "Canvas.h"

#include <gtest/gtest.h>

#include <random>

namespace {

constexpr int kWidth = 150, kHeight = 110;
constexpr COLORREF kInk = RGB(200, 40, 10), kOther = RGB(20, 90, 240);

enum class Brush { None, Solid, Other, Hatch };

struct ToolCase {
  const char* name;
  int nPenStyle;  // -1: no pen
  int nPenWidth;
  COLORREF crPen;
  Brush brush;
};

const ToolCase kTools[] = {
    {"brush alone", -1, 1, kInk, Brush::Solid},
    {"pen and brush alike", PS_SOLID, 1, kInk, Brush::Solid},
    {"wide pen and brush alike", PS_SOLID, 4, kInk, Brush::Solid},
    {"inside-frame pen and brush alike", PS_INSIDEFRAME, 5, kInk, Brush::Solid},
    {"outline alone", PS_SOLID, 1, kInk, Brush::None},
    {"wide outline alone", PS_SOLID, 3, kInk, Brush::None},
    {"pen and brush apart", PS_SOLID, 2, kInk, Brush::Other},
    {"hatched brush", PS_SOLID, 1, kInk, Brush::Hatch},
    {"dashed pen", PS_DASH, 1, kInk, Brush::Solid},
    {"nothing", -1, 1, kInk, Brush::None},
};

void PaintNoise(CTestCanvas& canvas, unsigned seed) {
  std::mt19937 rng(seed);
  BYTE* p = canvas.Bits();
  const size_t n = canvas.Snapshot().size();
  for (size_t i = 0; i < n; ++i) p[i] = BYTE(rng());
}

// Boxes over the canvas and past its edges, many overlapping, some flat or given right to left.
std::vector<RECT> RandomBoxes(unsigned seed) {
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> x(-30, kWidth + 10), y(-30, kHeight + 10), size(0, 45);
  std::vector<RECT> boxes;
  for (int i = 0; i < 60; ++i) {
    const int l = x(rng), t = y(rng), w = size(rng), h = rng() % 4 == 0 ? w : size(rng);
    boxes.push_back(rng() % 9 == 0 ? RECT{l + w, t, l, t + h} : RECT{l, t, l + w, t + h});
  }
  return boxes;
}

struct Setting {
  int nBits;
  bool bClipRegion;
  bool bScaled;
  int nRop;
};

// Draws the boxes with the case's tools, at once or one by one.
std::vector<BYTE> Draw(const ToolCase& tc, const Setting& s, const std::vector<RECT>& boxes, bool bAtOnce) {
  const RGBQUAD palette[4] = {{0, 0, 0, 0}, {10, 40, 200, 0}, {240, 90, 20, 0}, {255, 255, 255, 0}};
  CTestCanvas canvas(kWidth, kHeight, s.nBits, s.nBits == 8 ? palette : nullptr, s.nBits == 8 ? 4 : 0);
  PaintNoise(canvas, 11);
  CDC& dc = canvas.DC();
  CRgn clip;
  if (s.bClipRegion) {
    CRgn second;
    clip.CreateRectRgn(5, 5, 90, 70);
    second.CreateRectRgn(60, 40, 140, 100);
    clip.CombineRgn(&clip, &second, RGN_OR);
    dc.SelectClipRgn(&clip);
  }
  if (s.bScaled) {
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(2, 2);
    dc.SetViewportExt(3, 3);
    dc.SetViewportOrg(-7, 4);
  }
  dc.SetROP2(s.nRop);
  dc.SetBkColor(RGB(1, 2, 3));
  CPen pen;
  if (tc.nPenStyle >= 0) pen.CreatePen(tc.nPenStyle, tc.nPenWidth, tc.crPen);
  CBrush brush;
  if (tc.brush == Brush::Solid) brush.CreateSolidBrush(kInk);
  if (tc.brush == Brush::Other) brush.CreateSolidBrush(kOther);
  if (tc.brush == Brush::Hatch) brush.CreateHatchBrush(HS_DIAGCROSS, kInk);
  CGdiObject* pOldPen = tc.nPenStyle >= 0 ? dc.SelectObject(&pen) : dc.SelectStockObject(NULL_PEN);
  CGdiObject* pOldBrush = tc.brush != Brush::None ? dc.SelectObject(&brush) : dc.SelectStockObject(NULL_BRUSH);
  if (bAtOnce) {
    EXPECT_TRUE(vx::FillEllipses(dc.m_hDC, boxes.data(), int(boxes.size())));
  } else {
    for (const RECT& b : boxes) dc.Ellipse(b.left, b.top, b.right, b.bottom);
  }
  dc.SelectObject(pOldPen);
  dc.SelectObject(pOldBrush);
  return canvas.Snapshot();
}

}  // namespace

TEST(FillEllipses, PaintTheVeryPixelsOfEllipsesDrawnInTurn) {
  const Setting kSettings[] = {
      {32, false, false, R2_COPYPEN}, {32, false, false, R2_XORPEN},   {32, false, false, R2_MERGEPEN},
      {32, true, false, R2_COPYPEN},  {32, false, true, R2_COPYPEN},   {24, false, false, R2_COPYPEN},
      {8, true, false, R2_COPYPEN},   {8, false, false, R2_NOTXORPEN},
  };
  unsigned seed = 1;
  for (const Setting& s : kSettings) {
    for (const ToolCase& tc : kTools) {
      const std::vector<RECT> boxes = RandomBoxes(seed++);
      EXPECT_TRUE(Draw(tc, s, boxes, true) == Draw(tc, s, boxes, false))
          << tc.name << ", " << s.nBits << " bits, rop " << s.nRop << (s.bClipRegion ? ", clip region" : "")
          << (s.bScaled ? ", scaled" : "");
    }
  }
}

// A second run of ellipses on the same thread starts from an empty mask, also after a run on a
// canvas of another size.
TEST(FillEllipses, EachRunStartsAfresh) {
  const Setting plain{32, false, false, R2_COPYPEN};
  const ToolCase& tc = kTools[1];
  const std::vector<RECT> boxes = RandomBoxes(90);
  const std::vector<BYTE> first = Draw(tc, plain, boxes, true);
  CTestCanvas small(20, 20);
  const RECT one{2, 2, 15, 17};
  EXPECT_TRUE(vx::FillEllipses(small.DC().m_hDC, &one, 1));
  EXPECT_TRUE(Draw(tc, plain, {boxes[0]}, true) == Draw(tc, plain, {boxes[0]}, false));
  EXPECT_TRUE(Draw(tc, plain, boxes, true) == first);
}

TEST(FillEllipses, RefuseABadDcOrList) {
  CTestCanvas canvas(10, 10);
  EXPECT_FALSE(vx::FillEllipses(nullptr, nullptr, 0));
  EXPECT_FALSE(vx::FillEllipses(canvas.DC().m_hDC, nullptr, 3));
  EXPECT_FALSE(vx::FillEllipses(canvas.DC().m_hDC, nullptr, -1));
  EXPECT_TRUE(vx::FillEllipses(canvas.DC().m_hDC, nullptr, 0));
}
