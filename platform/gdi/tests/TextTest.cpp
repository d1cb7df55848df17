// Text: metric-compatible faces, rotation, Chinese fallback, determinism and DrawText layout.
#include "Canvas.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Paper colour of the canvases: InkBox counts every pixel that differs from it as ink, so a canvas
// must be filled with it before text is drawn.
constexpr COLORREF kTextWhite = RGB(255, 255, 255);

// Scans every pixel and grows the box around the ink. Right and bottom are exclusive: a single
// pixel at (5, 7) gives (5, 7, 6, 8), width 1. Without ink the box stays inverted, which
// IsRectEmpty reports as empty.
CRect InkBox(CTestCanvas& c) {
  CRect box(INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN);
  for (int y = 0; y < c.Height(); ++y)
    for (int x = 0; x < c.Width(); ++x)
      if (c.DC().GetPixel(x, y) != kTextWhite) {
        box.left = std::min<LONG>(box.left, x);
        box.top = std::min<LONG>(box.top, y);
        box.right = std::max<LONG>(box.right, x + 1);
        box.bottom = std::max<LONG>(box.bottom, y + 1);
      }
  return box;
}

// A negative height sets the em size rather than the line height, so -100 means 100 pixels per em.
// Escapement is in tenths of a degree. Returns the caller's font so that the call can sit inside
// SelectObject.
CFont* MakeFont(CFont& f, int height, const char* face, int escapement = 0) {
  LOGFONT lf{};
  lf.lfHeight = height;
  lf.lfEscapement = escapement;
  lf.lfWeight = FW_NORMAL;
  // The zeroed structure keeps the last byte as terminator when the name is cut.
  std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
  f.CreateFontIndirect(&lf);
  return &f;
}

TEST(Text, ArialExtentsFollowItsMetrics) {
  CTestCanvas c(8, 8);
  CFont font;
  c.DC().SelectObject(MakeFont(font, -100, "Arial"));
  // Advance widths of the metric-compatible face at 2048 units per em: W 1933, i 455.
  const CSize w = c.DC().GetTextExtent(CString("W"));
  const CSize i = c.DC().GetTextExtent(CString("i"));
  // 1933 * 100 / 2048 is about 94.4 pixels, and the i about 22.2; the tolerance of 1 allows for
  // rounding to whole pixels.
  EXPECT_NEAR(w.cx, 1933 * 100 / 2048.0, 1.0);
  EXPECT_NEAR(i.cx, 455 * 100 / 2048.0, 1.0);
  TEXTMETRIC tm{};
  ASSERT_TRUE(c.DC().GetTextMetrics(&tm));
  EXPECT_EQ(w.cy, tm.tmHeight);
  EXPECT_NEAR(tm.tmAscent, 1854 * 100 / 2048.0, 1.0);
  EXPECT_NEAR(tm.tmDescent, 434 * 100 / 2048.0, 1.0);
  CString face;
  c.DC().GetTextFace(face);
  EXPECT_EQ(face, CString("Liberation Sans"));
  CFont narrow;
  c.DC().SelectObject(MakeFont(narrow, -100, "Arial Narrow"));
  c.DC().GetTextFace(face);
  EXPECT_EQ(face, CString("Liberation Sans Narrow"));
  EXPECT_LT(c.DC().GetTextExtent(CString("W")).cx, w.cx);
  c.DC().SelectStockObject(DEFAULT_GUI_FONT);
  c.DC().GetTextFace(face);
  EXPECT_EQ(face, CString("DejaVu Sans"));
}

TEST(Text, RotatedNinetyDegreesOccupiesTheTransposedBox) {
  CTestCanvas flat(200, 200), turned(200, 200);
  CFont f0, f90;
  for (auto* c : {&flat, &turned}) {
    c->Fill(kTextWhite);
    c->DC().SetBkMode(TRANSPARENT);
  }
  flat.DC().SelectObject(MakeFont(f0, -30, "Arial"));
  // 900 is 90 degrees anticlockwise, so this text starts near the bottom, at y 180, to have room
  // above it.
  turned.DC().SelectObject(MakeFont(f90, -30, "Arial", 900));
  flat.DC().TextOut(20, 20, CString("HWH"));
  turned.DC().TextOut(20, 180, CString("HWH"));
  const CRect a = InkBox(flat), b = InkBox(turned);
  // An inverted box has no meaningful width or height to compare below.
  ASSERT_FALSE(a.IsRectEmpty());
  EXPECT_NEAR(a.Width(), b.Height(), 2);
  EXPECT_NEAR(a.Height(), b.Width(), 2);
  EXPECT_LT(b.bottom, 181);  // the text runs upwards from its origin
}

TEST(Text, ChineseRendersAndRepeatsExactly) {
  CTestCanvas a(120, 40), b(120, 40);
  CFont fa, fb;
  for (auto* c : {&a, &b}) {
    c->Fill(kTextWhite);
    c->DC().SetBkMode(TRANSPARENT);
  }
  a.DC().SelectObject(MakeFont(fa, -24, "Arial"));
  b.DC().SelectObject(MakeFont(fb, -24, "Arial"));
  const CString text("\xe4\xb8\xad\xe6\x96\x87 ICT");  // Chinese "Chinese", then Latin
  a.DC().TextOut(2, 2, text);
  b.DC().TextOut(2, 2, text);
  EXPECT_FALSE(InkBox(a).IsRectEmpty());
  // Each canvas has its own font object, so equal pixels show that drawing does not depend on the
  // instance.
  EXPECT_TRUE(a.Snapshot() == b.Snapshot());
  // The first glyph alone has ink: it came from the fallback face.
  CTestCanvas one(40, 40);
  one.Fill(kTextWhite);
  CFont fc;
  one.DC().SelectObject(MakeFont(fc, -24, "Arial"));
  one.DC().TextOut(2, 2, CString("\xe4\xb8\xad"));
  EXPECT_GT(InkBox(one).Width(), 10);
}

TEST(Text, DrawTextLayout) {
  CTestCanvas c(200, 60);
  c.Fill(kTextWhite);
  CFont font;
  c.DC().SelectObject(MakeFont(font, -16, "Arial"));
  c.DC().SetBkMode(TRANSPARENT);
  const CSize ext = c.DC().GetTextExtent(CString("Hello"));
  CRect calc(0, 0, 0, 0);
  // DT_CALCRECT only measures: it resizes calc and draws nothing, so the canvas is still blank for
  // the centring check.
  const int h = c.DC().DrawText(CString("Hello"), &calc, DT_CALCRECT | DT_SINGLELINE);
  EXPECT_EQ(calc.Width(), ext.cx);
  EXPECT_EQ(h, ext.cy);
  CRect box(0, 0, 200, 60);
  c.DC().DrawText(CString("Hello"), &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  const CRect ink = InkBox(c);
  EXPECT_NEAR((ink.left + ink.right) / 2.0, 100, 3);
  // Centring goes by the line height, not by the ink, hence the wider tolerance.
  EXPECT_NEAR((ink.top + ink.bottom) / 2.0, 30, 4);
  CRect wrap(0, 0, 60, 0);
  c.DC().DrawText(CString("one two three four"), &wrap, DT_CALCRECT | DT_WORDBREAK);
  EXPECT_GE(wrap.Height(), 3 * ext.cy);
  EXPECT_LE(wrap.Width(), 60);
  // Clears the centred Hello, whose ink lies beyond x 50 and would fail the last check.
  c.Fill(kTextWhite);
  CRect narrow(0, 0, 50, 20);
  c.DC().DrawText(CString("A rather long caption"), &narrow, DT_END_ELLIPSIS | DT_SINGLELINE);
  EXPECT_LE(InkBox(c).right, 50);
}

TEST(Text, ScreenDcMeasures) {
  HDC screen = GetDC(nullptr);
  ASSERT_NE(screen, nullptr);
  SIZE s{};
  EXPECT_TRUE(GetTextExtentPoint32(screen, "Width", 5, &s));
  EXPECT_GT(s.cx, 0);
  EXPECT_EQ(GetDeviceCaps(screen, BITSPIXEL), 32);
  // At 96 pixels per logical inch a 12 point font is 16 pixels high.
  EXPECT_EQ(GetDeviceCaps(screen, LOGPIXELSY), 96);
  EXPECT_EQ(ReleaseDC(nullptr, screen), 1);
}

}  // namespace
