// Drawing of single features on small canvases: pads, the three line-width styles, the track
// width rules, the diagonal rule, arcs under every mirror mode and the highlight colour.
#include <apertory/IDCodeManager.h>
#include <boardkeep/IArc.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDraw.h>
#include <boardkeep/ILine.h>
#include <boardkeep/IPad.h>
#include <gtest/gtest.h>

#include "DrawCanvas.h"

using bktest::CDrawCanvas;
using bktest::MakeZoom;
using bktest::RED;
using bktest::WHITE;

namespace {


// Features store just a D-code number; the shape behind it is looked up in the manager handed to
// each draw call. No layer is involved, so a test can pair a feature with a missing number or a
// null manager. Both the draw object and the manager are new for each test, so styles, colours and
// added apertures do not carry over.
class DrawFeatureTest : public ::testing::Test {
protected:
  void SetUp() override {
    m_pDraw = GetICreateGraphicObj()->CreateDraw();
    m_pDCodes = CreateIDCodeManager();
    // The D-code is the next to last argument: 10 is a circle of 6000, 11 a rectangle of 6000 x
    // 4000, 12 a circle of 4000 and 13 a circle of 500. Tests that need another shape add it as
    // 20.
    m_pDCodes->AddCircle(6000, 10, 0);
    m_pDCodes->AddRect(6000, 4000, 0.0f, 11, 0);
    m_pDCodes->AddCircle(4000, 12, 0);
    m_pDCodes->AddCircle(500, 13, 0);
  }
  void TearDown() override {
    m_pDCodes->Release();
    m_pDraw->Release();
  }

  // Like Line and Arc below, records the new feature in m_owned, so that tests can create features
  // inside a draw call and never release them.
  IPad* Pad(POINT c, int nDCode) {
    IPad* p = GetICreateGraphicObj()->CreatePad();
    p->SetCenterAndDCode(c, nDCode);
    m_owned.push_back(p);
    return p;
  }
  ILine* Line(POINT a, POINT b, int nDCode) {
    ILine* p = GetICreateGraphicObj()->CreateLine();
    p->Set(a, b, nDCode);
    m_owned.push_back(p);
    return p;
  }
  // Angles are in degrees, and a negative sweep runs the other way from the start angle.
  IArc* Arc(POINT c, int r, float fStart, float fSweep, int nDCode) {
    IArc* p = GetICreateGraphicObj()->CreateArc();
    p->Set(c, r, fStart, fSweep, nDCode);
    m_owned.push_back(p);
    return p;
  }

  IDraw* m_pDraw = nullptr;
  IDCodeManager* m_pDCodes = nullptr;

private:
  // Releases the recorded features when the fixture is destroyed, which is after TearDown has
  // released the draw object and the D-codes.
  struct Releaser {
    std::vector<IFeature*>* p;
    ~Releaser() {
      for (IFeature* f : *p) f->Release();
    }
  };
  std::vector<IFeature*> m_owned;
  // Must stay declared after m_owned. Members are destroyed in reverse order, so the releaser
  // still finds the vector alive; the other way round it would walk a destroyed vector.
  Releaser m_releaser{&m_owned};
};

}  // namespace

TEST_F(DrawFeatureTest, RectanglePadFilledOutlinedAndHighlighted) {
  IZoom* pZoom = MakeZoom(16, 12);
  // 6000 x 4000 at (8000, 6000): pixels 5..11 across, 4..8 down (right and bottom edges in).
  IPad* pPad = Pad({8000, 6000}, 11);
  const char* pszFilled =
      "................\n"
      "................\n"
      "................\n"
      "................\n"
      ".....#######....\n"
      ".....#######....\n"
      ".....#######....\n"
      ".....#######....\n"
      ".....#######....\n"
      "................\n"
      "................\n"
      "................\n";
  const char* pszOutline =
      "................\n"
      "................\n"
      "................\n"
      "................\n"
      ".....#######....\n"
      ".....#.....#....\n"
      ".....#.....#....\n"
      ".....#.....#....\n"
      ".....#######....\n"
      "................\n"
      "................\n"
      "................\n";
  struct {
    int nStyle;
    BOOL bSelected;
    COLORREF crExpected;
    const char* pszMask;
  } cases[] = {{0, FALSE, RED, pszFilled},
               {1, FALSE, RED, pszOutline},
               {2, FALSE, RED, pszOutline},
               {0, TRUE, WHITE, pszFilled}};
  for (const auto& c : cases) {
    CDrawCanvas canvas(16, 12);
    m_pDraw->SetLineWidthStyle(c.nStyle);
    // Set for every case, since the same pad is drawn four times and would otherwise keep its
    // selection.
    pPad->SetSelected(c.bSelected);
    m_pDraw->DrawPad(canvas.DC(), pZoom, pPad, m_pDCodes, RED);
    EXPECT_EQ(canvas.Mask({{0, '.'}, {c.crExpected, '#'}}), c.pszMask) << c.nStyle;
  }
  pZoom->Release();
}

TEST_F(DrawFeatureTest, NothingIsDrawnWithoutApertureOrOutsideTheView) {
  IZoom* pZoom = MakeZoom(16, 12);
  CDrawCanvas canvas(16, 12);
  // Four reasons to draw nothing, on one canvas: number 99 is not in the manager, there is no
  // manager, the pad lies at 80000 in a view 16000 units wide, and the line lies wholly beyond the
  // view.
  m_pDraw->DrawPad(canvas.DC(), pZoom, Pad({8000, 6000}, 99), m_pDCodes, RED);
  m_pDraw->DrawPad(canvas.DC(), pZoom, Pad({8000, 6000}, 10), nullptr, RED);
  m_pDraw->DrawPad(canvas.DC(), pZoom, Pad({80000, 6000}, 10), m_pDCodes, RED);
  m_pDraw->DrawLine(canvas.DC(), pZoom, Line({90000, 0}, {99000, 9000}, 10), m_pDCodes, RED);
  // Extent reports -1 as the right edge when no pixel has the colour.
  EXPECT_EQ(canvas.Extent(RED).right, -1);
  pZoom->Release();
}

TEST_F(DrawFeatureTest, AxisParallelTracksOfOneWidthAreEquallyWide) {
  // Apart from the first, these zooms give the 4000-unit track a fractional width, such as 4000 x
  // 0.0013 = 5.2 pixels. Rounding its two edges separately could then make the width depend on
  // position or direction. The extent across the track is compared, not its length.
  for (double fZoom : {0.001, 0.0013, 0.0017, 0.0021, 0.0029}) {
    IZoom* pZoom = MakeZoom(64, 64, fZoom);
    CDrawCanvas across(64, 64);
    CDrawCanvas along(64, 64);
    m_pDraw->DrawLine(across.DC(), pZoom, Line({5000, 15000}, {25000, 15000}, 12), m_pDCodes, RED);
    m_pDraw->DrawLine(along.DC(), pZoom, Line({15000, 5000}, {15000, 25000}, 12), m_pDCodes, RED);
    const RECT h = across.Extent(RED);
    const RECT v = along.Extent(RED);
    EXPECT_EQ(h.bottom - h.top, v.right - v.left) << fZoom;
    pZoom->Release();
  }
}

TEST_F(DrawFeatureTest, NearDiagonalTracksBecomeExactlyDiagonal) {
  // One unit a pixel, with an aperture of one unit, so the extents measure the line itself and not
  // its width.
  IZoom* pZoom = MakeZoom(128, 128, 1.0);
  m_pDCodes->AddCircle(1, 20, 0);
  struct {
    POINT a, b;
    int nSide;
  } cases[] = {{{5, 5}, {105, 106}, 101}, {{5, 5}, {106, 105}, 100}, {{110, 5}, {10, 106}, 101}};
  for (const auto& c : cases) {
    CDrawCanvas canvas(128, 128);
    m_pDraw->DrawLine(canvas.DC(), pZoom, Line(c.a, c.b, 20), m_pDCodes, RED);
    const RECT r = canvas.Extent(RED);
    EXPECT_EQ(r.right - r.left + 1, c.nSide);
    EXPECT_EQ(r.bottom - r.top + 1, c.nSide);
  }
  pZoom->Release();
}

TEST_F(DrawFeatureTest, LineWidthStyles) {
  IZoom* pZoom = MakeZoom(40, 20);
  ILine* pLine = Line({8000, 10000}, {32000, 10000}, 10);
  struct {
    int nStyle;
    int nHeight;
    BOOL bCentreFilled;
  } cases[] = {{0, 7, TRUE}, {1, 7, FALSE}, {2, 1, TRUE}};
  for (const auto& c : cases) {
    CDrawCanvas canvas(40, 20);
    m_pDraw->SetLineWidthStyle(c.nStyle);
    m_pDraw->DrawLine(canvas.DC(), pZoom, pLine, m_pDCodes, RED);
    const RECT r = canvas.Extent(RED);
    EXPECT_EQ(r.bottom - r.top + 1, c.nHeight) << c.nStyle;
    EXPECT_EQ(canvas.At(20, 10) == RED, c.bCentreFilled) << c.nStyle;
  }
  pZoom->Release();
}

TEST_F(DrawFeatureTest, RectangularApertureOnAnAxisParallelLineCoversItsRectangle) {
  IZoom* pZoom = MakeZoom(40, 20);
  CDrawCanvas canvas(40, 20);
  m_pDraw->DrawLine(canvas.DC(), pZoom, Line({10000, 10000}, {30000, 10000}, 11), m_pDCodes, RED);
  const RECT r = canvas.Extent(RED);
  // The 6000 x 4000 rectangle adds half its width at each end of the line, 10 - 3 = 7 and 30 + 3 =
  // 33, and half its height above and below, 8 to 12.
  EXPECT_EQ(r.left, 7);
  EXPECT_EQ(r.right, 33);
  EXPECT_EQ(r.top, 8);
  EXPECT_EQ(r.bottom, 12);
  // The count equals the full area of the extent, 27 x 5 = 135, so there are neither gaps nor
  // rounded ends.
  EXPECT_EQ(canvas.Count(RED, {0, 0, 40, 20}), 27 * 5);
  pZoom->Release();
}

TEST_F(DrawFeatureTest, ArcsKeepTheirQuadrantUnderEveryMirrorMode) {
  // A quarter arc from 0 to 90 degrees, written both ways round: on the board it lies up and
  // right of its centre. Mode 1 flips x, mode 3 flips y, mode 2 both.
  struct {
    UINT nMode;
    int nSignX, nSignY;
  } modes[] = {{0, 1, -1}, {1, -1, -1}, {2, -1, 1}, {3, 1, 1}};
  for (const auto& m : modes) {
    for (int nWay = 0; nWay < 2; nWay++) {
      IZoom* pZoom = MakeZoom(40, 40, 0.001, m.nMode);
      CDrawCanvas canvas(40, 40);
      m_pDraw->SetLineWidthStyle(2);
      IArc* pArc = nWay == 0 ? Arc({20000, 20000}, 12000, 0.0f, 90.0f, 13)
                             : Arc({20000, 20000}, 12000, 90.0f, -90.0f, 13);
      m_pDraw->DrawArc(canvas.DC(), pZoom, pArc, m_pDCodes, RED);
      POINT c = {20000, 20000};
      // Mirroring can move the centre to another pixel, so its place is asked of the same zoom
      // that draws the arc.
      pZoom->LPtoDP(&c);
      // The centre's own row and column are left out. The arc ends on those axes, which is why the
      // check below lets 2 pixels lie outside the quadrant.
      const RECT quadrant = {m.nSignX > 0 ? c.x + 1 : 0, m.nSignY > 0 ? c.y + 1 : 0,
                             m.nSignX > 0 ? 40 : c.x, m.nSignY > 0 ? 40 : c.y};
      const int nAll = canvas.Count(RED, {0, 0, 40, 40});
      // Without this bound an empty canvas would pass the quadrant check, since 0 + 2 >= 0.
      EXPECT_GT(nAll, 12) << m.nMode << "/" << nWay;
      EXPECT_GE(canvas.Count(RED, quadrant) + 2, nAll) << m.nMode << "/" << nWay;
      pZoom->Release();
    }
  }
}

TEST_F(DrawFeatureTest, ArcWidthOnlyInFilledStyle) {
  IZoom* pZoom = MakeZoom(40, 40);
  IArc* pArc = Arc({20000, 20000}, 12000, 0.0f, 360.0f, 12);
  int nCounts[3];
  for (int nStyle = 0; nStyle < 3; nStyle++) {
    CDrawCanvas canvas(40, 40);
    m_pDraw->SetLineWidthStyle(nStyle);
    m_pDraw->DrawArc(canvas.DC(), pZoom, pArc, m_pDCodes, RED);
    nCounts[nStyle] = canvas.Count(RED, {0, 0, 40, 40});
    // The arc stays a band in every style; its inside is never filled, even for a full turn.
    EXPECT_NE(canvas.At(20, 20), RED);
  }
  // The aperture makes the filled band about 4 pixels wide against a single pixel line, so a
  // factor of 3 leaves room for rounding. Styles 1 and 2 agree, so an outlined arc is drawn as its
  // middle line and not as two edges.
  EXPECT_GT(nCounts[0], 3 * nCounts[1]);
  EXPECT_EQ(nCounts[1], nCounts[2]);
  pZoom->Release();
}

TEST_F(DrawFeatureTest, APadPaintsItsOwnPixelsOnly) {
  // The index painter relies on it: every pixel the feature covers gets the colour, no other
  // pixel changes.
  IZoom* pZoom = MakeZoom(16, 16);
  CDrawCanvas canvas(16, 16);
  canvas.Fill(0x00FF00);
  // A highlight colour that differs from the usual WHITE, from the background and from the RED
  // passed in, so that each possible source of a pixel can be told apart.
  m_pDraw->SetHighlightColor(0x000005);
  IPad* pPad = Pad({8000, 8000}, 10);
  pPad->SetSelected(TRUE);
  m_pDraw->DrawPad(canvas.DC(), pZoom, pPad, m_pDCodes, RED);
  // The two colours together must account for all 16 x 16 = 256 pixels. A blended edge or a stray
  // RED pixel would make the sum fall short.
  EXPECT_EQ(canvas.Count(0x000005, {0, 0, 16, 16}) + canvas.Count(0x00FF00, {0, 0, 16, 16}),
            256);
  const RECT r = canvas.Extent(0x000005);
  EXPECT_EQ(r.left, 5);
  EXPECT_EQ(r.right, 11);
  pZoom->Release();
}

TEST_F(DrawFeatureTest, ATurnedRectanglePadIsDrawnTurnedNotAsItsBox) {
  // A 12 x 2 pixel bar at 45 degrees: its bounding box holds about 100 pixels, the bar with its edge about 50.
  m_pDCodes->AddRect(12000, 2000, 45.0f, 20, 0);
  IZoom* pZoom = MakeZoom(32, 32);
  CDrawCanvas canvas(32, 32);
  canvas.Fill(WHITE);
  m_pDraw->DrawPad(canvas.DC(), pZoom, Pad({16000, 16000}, 20), m_pDCodes, RED);
  const int nPainted = canvas.Count(RED, {0, 0, 32, 32});
  EXPECT_GT(nPainted, 15);
  EXPECT_LT(nPainted, 70);
  const RECT box = canvas.Extent(RED);
  // Both sides of the turned bar's box measure (12 + 2) x cos 45 = 9.9 pixels. An unturned bar
  // would be about 12 by 2 and fail here.
  EXPECT_NEAR(box.right - box.left, 10, 2);
  EXPECT_NEAR(box.bottom - box.top, 10, 2);
  pZoom->Release();
}
