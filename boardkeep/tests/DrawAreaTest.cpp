// Drawing and hit tests of surfaces and texts: voids seen through in filled style, islands,
// outlines in the thin styles, the highlight colour, the stroke pen and the surface hit rules.
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDraw.h>
#include <boardkeep/ISurface.h>
#include <boardkeep/IText.h>
#include <boardkeep/IUnit.h>
#include <boardkeep/IVectorFont.h>
#include <common/QvRef.h>
#include <gtest/gtest.h>

#include <vector>

#include "DrawCanvas.h"
#include "model/text/DocumentFont.h"

using bktest::CDrawCanvas;
using bktest::MakeZoom;
using bktest::RED;
using bktest::BLUE;
using bktest::WHITE;

namespace {


// Draws surfaces and texts into small canvases and checks the pixels, then asks the same drawing
// object for hit results. Square gives the corners from which outlines, holes and islands are
// made. Both fixtures create the drawing object and its item before a test and release them after
// it. The text fixture also installs a document-wide font, which must be in place before text is
// set and drawn. Tests that draw make their own zoom, where 1000 units are one pixel and board y
// runs up from the bottom edge.
std::vector<POINT> Square(LONG lo, LONG hi) { return {{lo, lo}, {hi, lo}, {hi, hi}, {lo, hi}}; }

// Each test gets a new surface and drawing object, so a line style or selection set in one does
// not reach the next.
class DrawAreaTest : public ::testing::Test {
protected:
  void SetUp() override {
    m_pDraw = GetICreateGraphicObj()->CreateDraw();
    m_pSurface = GetICreateGraphicObj()->CreateSurface();
  }
  void TearDown() override {
    m_pSurface->Release();
    m_pDraw->Release();
  }

  /// The square 1000..15000 with a hole 4000..12000 and an island 7000..9000 in the hole.
  void HoleAndIsland() {
    const auto outline = Square(1000, 15000);
    const auto hole = Square(4000, 12000);
    const auto island = Square(7000, 9000);
    m_pSurface->SetOutline(outline.data(), 4, 0);
    m_pSurface->AddVoid(hole.data(), 4, 0);
    // The last argument tells the two apart: the void given 0 is cut out, the one given 1 is
    // filled again inside it.
    m_pSurface->AddVoid(island.data(), 4, 1);
  }

  IDraw* m_pDraw = nullptr;
  ISurface* m_pSurface = nullptr;
};

TEST_F(DrawAreaTest, FilledSurfaceShowsWhatLiesBelowThroughItsVoid) {
  IZoom* pZoom = MakeZoom(16, 16);
  HoleAndIsland();
  CDrawCanvas canvas(16, 16);
  // The background differs from both black and the surface colour, so a void painted in any colour
  // instead of left open shows up in the mask.
  canvas.Fill(BLUE);
  m_pDraw->DrawSurface(canvas.DC(), pZoom, m_pSurface, RED);
  // Both ends of a range are painted: 1000 to 15000 covers columns 1 to 15, the hole columns 4 to
  // 12 and the island 7 to 9. Rows count from the top, so y = 15000 falls in row 1.
  EXPECT_EQ(canvas.Mask({{BLUE, '.'}, {RED, '#'}}),
            "................\n"
            ".###############\n"
            ".###############\n"
            ".###############\n"
            ".###.........###\n"
            ".###.........###\n"
            ".###.........###\n"
            ".###...###...###\n"
            ".###...###...###\n"
            ".###...###...###\n"
            ".###.........###\n"
            ".###.........###\n"
            ".###.........###\n"
            ".###############\n"
            ".###############\n"
            ".###############\n");
  pZoom->Release();
}

TEST_F(DrawAreaTest, BlackSurfaceKeysOnWhiteAndKeepsItsVoidClear) {
  IZoom* pZoom = MakeZoom(16, 16);
  HoleAndIsland();
  CDrawCanvas canvas(16, 16);
  canvas.Fill(BLUE);
  m_pDraw->DrawSurface(canvas.DC(), pZoom, m_pSurface, 0);
  // The three points lie in the body, the hole and the island. If black were treated as
  // transparent, the first and the last would show blue.
  EXPECT_EQ(canvas.At(2, 2), 0u);
  EXPECT_EQ(canvas.At(5, 5), BLUE);
  EXPECT_EQ(canvas.At(8, 8), 0u);
  pZoom->Release();
}

TEST_F(DrawAreaTest, ThinStylesDrawOutlineAndVoidsAsOnePixelRings) {
  IZoom* pZoom = MakeZoom(16, 16);
  const auto outline = Square(1000, 15000);
  const auto hole = Square(5000, 11000);
  // The edge is 3000 units, three pixels at this zoom, yet the rings below are one pixel wide.
  m_pSurface->SetOutline(outline.data(), 4, 3000);
  m_pSurface->AddVoid(hole.data(), 4, 0);
  const char* pszRings =
      "................\n"
      ".###############\n"
      ".#.............#\n"
      ".#.............#\n"
      ".#.............#\n"
      ".#...#######...#\n"
      ".#...#.....#...#\n"
      ".#...#.....#...#\n"
      ".#...#.....#...#\n"
      ".#...#.....#...#\n"
      ".#...#.....#...#\n"
      ".#...#######...#\n"
      ".#.............#\n"
      ".#.............#\n"
      ".#.............#\n"
      ".###############\n";
  for (int nStyle : {1, 2}) {
    // A new canvas for each style keeps the second drawing from passing on pixels left by the
    // first.
    CDrawCanvas canvas(16, 16);
    m_pDraw->SetLineWidthStyle(nStyle);
    m_pDraw->DrawSurface(canvas.DC(), pZoom, m_pSurface, RED);
    EXPECT_EQ(canvas.Mask({{0, '.'}, {RED, '#'}}), pszRings) << nStyle;
  }
  pZoom->Release();
}

TEST_F(DrawAreaTest, SelectedSurfaceTakesTheHighlightAndDegenerateOnesAreSkipped) {
  IZoom* pZoom = MakeZoom(16, 16);
  const auto outline = Square(1000, 15000);
  m_pSurface->SetOutline(outline.data(), 4, 0);
  m_pSurface->SetSelected(TRUE);
  CDrawCanvas canvas(16, 16);
  m_pDraw->DrawSurface(canvas.DC(), pZoom, m_pSurface, RED);
  // Columns and rows 1 to 15 are covered, as the right and bottom of the area are exclusive.
  EXPECT_EQ(canvas.Count(WHITE, {1, 1, 16, 16}), 15 * 15);
  EXPECT_EQ(canvas.Count(RED, {0, 0, 16, 16}), 0);
  CDrawCanvas empty(16, 16);
  // Two points enclose no area. The surface is still selected and would show in white, so the
  // check counts black pixels, which catches a drawing in any colour.
  m_pSurface->SetOutline(outline.data(), 2, 0);
  m_pDraw->DrawSurface(empty.DC(), pZoom, m_pSurface, RED);
  EXPECT_EQ(empty.Count(0, {0, 0, 16, 16}), 16 * 16);
  pZoom->Release();
}

TEST_F(DrawAreaTest, SurfaceOnlyPartlyInTheViewIsCutToTheView) {
  // 1000 units a pixel; the surface runs far beyond the 16-pixel view on every side.
  IZoom* pZoom = MakeZoom(16, 16);
  // The outline runs from pixel -500 to 500, while the hole lies wholly inside the view.
  const auto outline = Square(-500000, 500000);
  const auto hole = Square(4000, 12000);
  m_pSurface->SetOutline(outline.data(), 4, 0);
  m_pSurface->AddVoid(hole.data(), 4, 0);
  CDrawCanvas canvas(16, 16);
  canvas.Fill(BLUE);
  m_pDraw->DrawSurface(canvas.DC(), pZoom, m_pSurface, RED);
  // The hole covers pixels 4 to 12 each way, 9 by 9 or 81, which leaves 175 of the 256 pixels red.
  EXPECT_EQ(canvas.Count(BLUE, {0, 0, 16, 16}), 9 * 9);
  EXPECT_EQ(canvas.Count(RED, {0, 0, 16, 16}), 16 * 16 - 9 * 9);
  pZoom->Release();
}

// The keyed drawing of a surface with a void paints only what the target's clip lets through:
// inside the clip the very pixels of the whole drawing, the wide edge included, and none beyond.
TEST_F(DrawAreaTest, KeyedSurfaceThroughAClipPaintsThePixelsOfTheWholeDrawing) {
  // ASSERT_EQ leaves the test at the first wrong pixel, so the zoom sits in a holder that releases
  // it on that path as well.
  const CQvRef<IZoom> zoom(MakeZoom(16, 16));
  IZoom* pZoom = zoom.Get();
  HoleAndIsland();
  m_pSurface->SetLineWidth(3000);
  CDrawCanvas whole(16, 16);
  whole.Fill(BLUE);
  m_pDraw->DrawSurface(whole.DC(), pZoom, m_pSurface, RED);
  // The clips are the full view, a part of the hole and island, a single column, a strip, a
  // corner, one that starts outside the canvas and an empty one.
  const RECT clips[] = {{0, 0, 16, 16}, {5, 5, 9, 9},     {3, 0, 4, 16},  {0, 11, 16, 13},
                        {14, 14, 16, 16}, {-4, -4, 2, 2}, {8, 8, 8, 8}};
  for (const RECT& rc : clips) {
    CDrawCanvas canvas(16, 16);
    canvas.Fill(BLUE);
    canvas.DC()->IntersectClipRect(&rc);
    m_pDraw->DrawSurface(canvas.DC(), pZoom, m_pSurface, RED);
    ::SelectClipRgn(canvas.DC()->GetSafeHdc(), nullptr);
    // The clip is taken off before the pixels are read, because GetPixel gives CLR_INVALID for a
    // point outside it.
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 16; ++x) {
        // Right and bottom are exclusive, so the clip from 8 to 8 contains no pixel and the whole
        // canvas must stay blue.
        const bool bInClip = x >= rc.left && x < rc.right && y >= rc.top && y < rc.bottom;
        ASSERT_EQ(canvas.At(x, y), bInClip ? whole.At(x, y) : BLUE)
            << "clip " << rc.left << "," << rc.top << "-" << rc.right << "," << rc.bottom << ", pixel " << x
            << "," << y;
      }
    }
  }
}

TEST_F(DrawAreaTest, SurfaceHitsInsideOnTheEdgeAndInIslandsButNotInHoles) {
  HoleAndIsland();
  // Half of this width, 500, counts as surface on the outer side of the edge.
  m_pSurface->SetLineWidth(1000);
  struct {
    POINT pt;
    int nExpected;
  } cases[] = {{{2000, 2000}, IDraw::DISTANCE_INSIDE},  // in the outline
               {{5000, 5000}, -1},                      // in the hole
               {{8000, 8000}, IDraw::DISTANCE_INSIDE},  // in the island
               {{1000, 8000}, IDraw::DISTANCE_INSIDE},  // on the edge
               {{600, 8000}, IDraw::DISTANCE_INSIDE},   // 400 outside, within the half edge
               {{20000, 8000}, -1}};                    // far outside
  for (const auto& c : cases) {
    POINT pt = c.pt;
    EXPECT_EQ(m_pDraw->PtInSurface(&pt, m_pSurface), c.nExpected) << pt.x << "," << pt.y;
  }
  // Without a width the edge has no outer half, so the point 400 outside, a hit above, is now a
  // miss.
  m_pSurface->SetLineWidth(0);
  POINT edge = {600, 8000};
  EXPECT_EQ(m_pDraw->PtInSurface(&edge, m_pSurface), -1);
}

class DrawTextTest : public ::testing::Test {
protected:
  void SetUp() override {
    m_pFonts = GetICreateGraphicObj()->CreateVectorFont();
    m_pFonts->Load();
    // The font is shared state outside the fixture, and the tests that expect strokes depend on
    // it.
    SetDocumentVectorFont(m_pFonts);
    m_pDraw = GetICreateGraphicObj()->CreateDraw();
    m_pText = GetICreateGraphicObj()->CreateText();
    const POINT at = {4000, 4000};
    // At 1000 units a pixel the 3000 makes a stroke three pixels wide.
    m_pText->Set("L", &at, 20000, 3000, 0, 0, 0, 0, 0);
  }
  void TearDown() override {
    m_pText->Release();
    m_pDraw->Release();
    // The shared pointer is cleared before the font is released, so it never refers to a font that
    // is gone.
    SetDocumentVectorFont(nullptr);
    m_pFonts->Release();
  }

  IVectorFont* m_pFonts = nullptr;
  IDraw* m_pDraw = nullptr;
  IText* m_pText = nullptr;
};

TEST_F(DrawTextTest, StrokesTakeTheirWidthOnlyInFilledStyle) {
  IZoom* pZoom = MakeZoom(40, 40);
  CDrawCanvas filled(40, 40);
  CDrawCanvas thin(40, 40);
  m_pDraw->DrawText(filled.DC(), pZoom, m_pText, RED);
  m_pDraw->SetLineWidthStyle(2);
  m_pDraw->DrawText(thin.DC(), pZoom, m_pText, RED);
  const int nFilled = filled.Count(RED, {0, 0, 40, 40});
  const int nThin = thin.Count(RED, {0, 0, 40, 40});
  // If the thin text came out blank, the comparison of the two counts would prove little.
  ASSERT_GT(nThin, 10);
  EXPECT_GT(nFilled, 2 * nThin);
  // The stroke pen reaches about half its width beyond the thin strokes' extent.
  const RECT a = filled.Extent(RED);
  const RECT b = thin.Extent(RED);
  // Half of three pixels is 1.5, so a difference of 0 to 2 pixels is accepted.
  EXPECT_NEAR(b.left - a.left, 1, 1);
  EXPECT_NEAR(a.bottom - b.bottom, 1, 1);
  pZoom->Release();
}

TEST_F(DrawTextTest, SelectedTextIsHighlightedAndHitInItsRectangle) {
  IZoom* pZoom = MakeZoom(40, 40);
  m_pText->SetSelected(TRUE);
  CDrawCanvas canvas(40, 40);
  m_pDraw->DrawText(canvas.DC(), pZoom, m_pText, RED);
  EXPECT_GT(canvas.Count(WHITE, {0, 0, 40, 40}), 10);
  EXPECT_EQ(canvas.Count(RED, {0, 0, 40, 40}), 0);
  RECT r;
  m_pText->GetRect(&r, nullptr);
  // The rectangle decides, not the strokes: its middle gives 0, and a point 10 units past its
  // right edge gives -1.
  POINT inside = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  POINT outside = {r.right + 10, r.top};
  EXPECT_EQ(m_pDraw->PtInText(&inside, m_pText), 0);
  EXPECT_EQ(m_pDraw->PtInText(&outside, m_pText), -1);
  pZoom->Release();
}

TEST_F(DrawTextTest, TextOutsideTheViewOrWithoutFontsDrawsNothing) {
  IZoom* pZoom = MakeZoom(40, 40);
  CDrawCanvas canvas(40, 40);
  // This x is pixel 400, far beyond the 40 pixels of the view.
  const POINT far = {400000, 4000};
  m_pText->Set("L", &far, 20000, 3000, 0, 0, 0, 0, 0);
  m_pDraw->DrawText(canvas.DC(), pZoom, m_pText, RED);
  SetDocumentVectorFont(nullptr);
  const POINT at = {4000, 4000};
  // The text is back at a visible place, so only the missing font can keep it from being drawn.
  // Both attempts share one canvas, and a single count covers them.
  m_pText->Set("L", &at, 20000, 3000, 0, 0, 0, 0, 0);
  m_pDraw->DrawText(canvas.DC(), pZoom, m_pText, RED);
  EXPECT_EQ(canvas.Count(RED, {0, 0, 40, 40}), 0);
  pZoom->Release();
}

TEST_F(DrawTextTest, UnitMirroredInXShowsTheTextMirroredAtItsMirroredPlace) {
  IZoom* pZoom = MakeZoom(40, 40);
  CDrawCanvas plain(40, 40);
  // The style stays set for both drawings, so their extents follow strokes of the same thin width.
  m_pDraw->SetLineWidthStyle(2);
  m_pDraw->DrawText(plain.DC(), pZoom, m_pText, RED);
  IUnit* pUnit = GetICreateGraphicObj()->CreateUnit();
  pUnit->InitUnit(nullptr, 2);
  const int nMirrorX = 1;
  // The mirror point 20000 is the middle of the 40-pixel view, so column x lands on 39 - x, for
  // example 4 on 35.
  pUnit->Apply({0, 0}, &nMirrorX, 1, {20000, 20000});
  ASSERT_TRUE(pUnit->GetMirrorX());
  m_pDraw->SetDrawUnit(pUnit);
  CDrawCanvas mirrored(40, 40);
  m_pDraw->DrawText(mirrored.DC(), pZoom, m_pText, RED);
  // The unit is detached before its release, so the drawing object is not left pointing at it.
  m_pDraw->SetDrawUnit(nullptr);
  pUnit->Release();
  const RECT a = plain.Extent(RED);
  const RECT b = mirrored.Extent(RED);
  EXPECT_NEAR(b.left, 39 - a.right, 1);
  EXPECT_NEAR(b.right, 39 - a.left, 1);
  EXPECT_EQ(b.top, a.top);
  // The stem of the "L" stands on the left, and on the right once mirrored.
  auto column = [](CDrawCanvas& c, int x) { return c.Count(RED, {x, 0, x + 1, 40}); };
  // The stem fills most of its column, while the far end of the foot fills only a few pixels of
  // its own.
  EXPECT_GT(column(plain, a.left), column(plain, a.right));
  EXPECT_GT(column(mirrored, b.right), column(mirrored, b.left));
  pZoom->Release();
}

}  // namespace
