// The grids drawn over the board: the wiring map's region grid against a hand-made mask, its
// labels in letters and digits in both orders, the press-check grid's cells with the extra
// cell of a long rest, the region copies in step units, and the region in the board extent.
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDraw.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/ISurface.h>
#include <boardkeep/IUnit.h>
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "DrawBoard.h"
#include "DrawCanvas.h"

using bktest::CDrawBoard;
using bktest::CDrawCanvas;
using bktest::MakeZoom;

namespace {

constexpr COLORREF FRAME = 0xFFFFFF;

class DrawGridTest : public ::testing::Test {
protected:
  void SetUp() override {
    m_pDraw = GetICreateGraphicObj()->CreateDraw();
    m_pDraw->SetBrowseNetMode(0);
    m_pDraw->SetMapVisible(TRUE);
    m_pDraw->SetRegionFrameColor(FRAME);
    m_pRoot = static_cast<IIctGraphicData*>(GetICreateGraphicObj()->CreateGraphicData());
    ASSERT_NE(m_pRoot, nullptr);
    m_pPara = m_pRoot->GetIctPara();
  }
  void TearDown() override {
    m_pRoot->Release();
    m_pDraw->Release();
  }

  void Draw(CDrawCanvas& canvas, int w, int h, double fZoom = 0.001) {
    IZoom* pZoom = MakeZoom(w, h, fZoom);
    canvas.DC()->SetBkColor(0);
    m_pDraw->DrawLayers(canvas.DC(), pZoom, m_pRoot, nullptr);
    pZoom->Release();
  }

  IDraw* m_pDraw = nullptr;
  IIctGraphicData* m_pRoot = nullptr;
  ICT_PARA* m_pPara = nullptr;
};

/// The actual mask with every pixel that the expected one leaves open ('~') opened too.
std::string Masked(const std::string& sActual, const std::string& sExpected) {
  std::string s = sActual;
  for (size_t i = 0; i < s.size() && i < sExpected.size(); i++) {
    if (sExpected[i] == '~') s[i] = '~';
  }
  return s;
}

/// The pixels of a colour inside a rectangle, cropped to their bounding box.
std::string Glyph(CDrawCanvas& canvas, const RECT& area, COLORREF cr) {
  RECT box = {area.right, area.bottom, area.left - 1, area.top - 1};
  for (int y = area.top; y < area.bottom; y++) {
    for (int x = area.left; x < area.right; x++) {
      if (canvas.At(x, y) != cr) continue;
      box = {std::min<LONG>(box.left, x), std::min<LONG>(box.top, y),
             std::max<LONG>(box.right, x), std::max<LONG>(box.bottom, y)};
    }
  }
  std::string s;
  for (int y = box.top; y <= box.bottom; y++) {
    for (int x = box.left; x <= box.right; x++) s += canvas.At(x, y) == cr ? '#' : '.';
    s += '\n';
  }
  return s;
}

/// A character drawn alone in the labels' face, nHeight pixels high, upright or turned.
std::string ReferenceGlyph(char ch, int nHeight, BOOL bVertical) {
  CDrawCanvas canvas(60, 60);
  CFont font;
  font.CreateFont(-nHeight, 0, bVertical ? 900 : 0, bVertical ? 900 : 0, FW_NORMAL, 0, 0, 0,
                  DEFAULT_CHARSET, 0, 0, 0, 0, "Arial");
  CFont* pOld = canvas.DC()->SelectObject(&font);
  canvas.DC()->SetBkMode(TRANSPARENT);
  canvas.DC()->SetTextColor(FRAME);
  canvas.DC()->TextOut(20, bVertical ? 40 : 20, CString(ch));
  canvas.DC()->SelectObject(pOld);
  return Glyph(canvas, {0, 0, 60, 60}, FRAME);
}

}  // namespace

TEST_F(DrawGridTest, RegionGridOfThreeByTwoCellsWithDottedInnerLines) {
  // R runs from (5, 5) to (35, 25) mm-thousandths: pixels 5 to 35 across and rows 26 to 6;
  // the cells are 10001 units, so the boundaries fall on pixels 15, 25 and rows 16, 6. The
  // margin is 4 pixels. Label cells are left open ('~'): their glyphs are checked elsewhere.
  m_pPara->rcMapRegion = {5000, 5000, 35000, 25000};
  m_pPara->nRegionCountX = 3;
  m_pPara->nRegionCountY = 2;
  m_pPara->nFrameTextSize = 4000;
  m_pPara->nRegionLineType = 1;
  CDrawCanvas canvas(41, 31);
  Draw(canvas, 41, 31);
  const std::string sExpected =
      ".........................................\n"
      ".........................................\n"
      ".#######################################.\n"
      ".#...#~~~~~~~~~#~~~~~~~~~#~~~~~~~~~#...#.\n"
      ".#...#~~~~~~~~~#~~~~~~~~~#~~~~~~~~~#...#.\n"
      ".#...#~~~~~~~~~#~~~~~~~~~#~~~~~~~~~#...#.\n"
      ".#######################################.\n"
      ".#~~~#.........#.........#.........#~~~#.\n"
      ".#~~~#.........#.........#.........#~~~#.\n"
      ".#~~~#.............................#~~~#.\n"
      ".#~~~#.............................#~~~#.\n"
      ".#~~~#.............................#~~~#.\n"
      ".#~~~#.........#.........#.........#~~~#.\n"
      ".#~~~#.........#.........#.........#~~~#.\n"
      ".#~~~#.........#.........#.........#~~~#.\n"
      ".#~~~#.............................#~~~#.\n"
      ".#######...###...###...###...###...#####.\n"
      ".#~~~#.............................#~~~#.\n"
      ".#~~~#.........#.........#.........#~~~#.\n"
      ".#~~~#.........#.........#.........#~~~#.\n"
      ".#~~~#.........#.........#.........#~~~#.\n"
      ".#~~~#.............................#~~~#.\n"
      ".#~~~#.............................#~~~#.\n"
      ".#~~~#.............................#~~~#.\n"
      ".#~~~#.........#.........#.........#~~~#.\n"
      ".#~~~#.........#.........#.........#~~~#.\n"
      ".#######################################.\n"
      ".#...#~~~~~~~~~#~~~~~~~~~#~~~~~~~~~#...#.\n"
      ".#...#~~~~~~~~~#~~~~~~~~~#~~~~~~~~~#...#.\n"
      ".#...#~~~~~~~~~#~~~~~~~~~#~~~~~~~~~#...#.\n"
      ".#######################################.\n";
  EXPECT_EQ(Masked(canvas.Mask({{0, '.'}, {FRAME, '#'}}), sExpected), sExpected);
  // Every label cell got its label.
  EXPECT_GT(canvas.Count(FRAME, {6, 3, 15, 6}), 0);
  EXPECT_GT(canvas.Count(FRAME, {2, 7, 5, 16}), 0);
}

TEST_F(DrawGridTest, InnerLineStylesAndTheInnerFrame) {
  m_pPara->rcMapRegion = {5000, 5000, 35000, 25000};
  m_pPara->nRegionCountX = 3;
  m_pPara->nRegionCountY = 2;
  m_pPara->nFrameTextSize = 4000;
  struct Case {
    int nStyle;
    int nInnerFrame;
    int nLinePixels;  // on the inner line x = 15 between the frames (rows 7 to 25)
    bool bInnerFrame;
  };
  const Case cases[] = {{0, 1, 19, true}, {1, 1, 10, true}, {2, 1, 0, true}, {0, 0, 19, false}};
  for (const Case& c : cases) {
    m_pPara->nRegionLineType = c.nStyle;
    m_pDraw->SetRegionInnerFrame(c.nInnerFrame);
    CDrawCanvas canvas(41, 31);
    Draw(canvas, 41, 31);
    EXPECT_EQ(canvas.Count(FRAME, {15, 7, 16, 26}), c.nLinePixels) << c.nStyle;
    EXPECT_EQ(canvas.At(10, 6) == FRAME, c.bInnerFrame) << c.nStyle;
    EXPECT_EQ(canvas.At(10, 2), FRAME) << c.nStyle;
  }
}

TEST_F(DrawGridTest, LabelsInLettersAndDigitsInBothOrders) {
  // Ten columns of 20 pixels from x = 20 and two rows of 20 pixels from row 60 upwards; the
  // margin, and so the label height, is 12 pixels.
  m_pPara->rcMapRegion = {20000, 20000, 220000, 60000};
  m_pPara->nRegionCountX = 10;
  m_pPara->nRegionCountY = 2;
  m_pPara->nFrameTextSize = 12000;
  m_pPara->nRegionLineType = 2;
  m_pPara->bRotate90First = 0;
  m_pPara->bRotate90Second = 1;
  struct Case {
    BYTE bDigits;
    BYTE bAscending;
    char chLeftColumn;
    char chRightColumn;
    char chBottomRow;
    char chTopRow;
  };
  const Case cases[] = {{0, 1, 'A', 'J', 'A', 'B'},
                        {0, 0, 'J', 'A', 'B', 'A'},
                        {1, 1, '1', 'A', '1', '2'},
                        {1, 0, 'A', '1', '2', '1'}};
  ASSERT_NE(ReferenceGlyph('A', 12, FALSE), ReferenceGlyph('J', 12, FALSE));
  for (const Case& c : cases) {
    m_pPara->bDigitsAcross = c.bDigits;
    m_pPara->bDigitsDown = c.bDigits;
    m_pPara->bLeftToRight = c.bAscending;
    m_pPara->bBottomToTop = c.bAscending;
    CDrawCanvas canvas(240, 80);
    Draw(canvas, 240, 80);
    // Columns in the strip below R (rows 60 to 72), rows in the strip left of it (x 8 to 20).
    EXPECT_EQ(Glyph(canvas, {21, 61, 40, 72}, FRAME), ReferenceGlyph(c.chLeftColumn, 12, FALSE));
    EXPECT_EQ(Glyph(canvas, {201, 61, 220, 72}, FRAME),
              ReferenceGlyph(c.chRightColumn, 12, FALSE));
    EXPECT_EQ(Glyph(canvas, {9, 41, 20, 60}, FRAME), ReferenceGlyph(c.chBottomRow, 12, TRUE));
    EXPECT_EQ(Glyph(canvas, {9, 21, 20, 40}, FRAME), ReferenceGlyph(c.chTopRow, 12, TRUE));
  }
}

TEST_F(DrawGridTest, PressCheckGridCellsAndTheExtraCellOfALongRest) {
  m_pDraw->SetMapVisible(FALSE);
  m_pDraw->SetGridVisible(TRUE);
  m_pDraw->SetPressCheckGridStep(20000);
  m_pDraw->SetRegionInnerFrame(0);
  m_pPara->nFrameTextSize = 4000;
  m_pPara->nRegionLineType = 2;  // the region's style does not reach the press-check grid
  struct Case {
    LONG nWidth;
    LONG nHeight;
    int nColumnLines;  // inner lines crossing the row through the middle of R
    int nRowLines;     // inner lines crossing the column through the middle of R
  };
  // 100 wide: 5 whole cells. 90.5 wide: 4 cells and a rest of 500, no cell. 90 wide: 4 cells
  // and a rest of 10000, one more cell. 45 high: 2 cells and a rest of 5000, one more.
  const Case cases[] = {{100000, 40000, 4, 1}, {80500, 40000, 3, 1}, {90000, 45000, 4, 2}};
  for (const Case& c : cases) {
    m_pPara->rcMapRegion = {10000, 10000, 10000 + c.nWidth, 10000 + c.nHeight};
    CDrawCanvas canvas(130, 70);
    Draw(canvas, 130, 70);
    // Inside R, off every boundary: the row at y = 15000 and the column at x = 15000.
    const LONG nRight = 10 + c.nWidth / 1000;
    const LONG nTop = 70 - (10 + c.nHeight / 1000);
    EXPECT_EQ(canvas.Count(FRAME, {11, 55, nRight + 1, 56}), c.nColumnLines) << c.nWidth;
    EXPECT_EQ(canvas.Count(FRAME, {15, nTop + 1, 16, 60}), c.nRowLines) << c.nHeight;
  }
  m_pDraw->SetGridVisible(FALSE);
  CDrawCanvas none(130, 70);
  Draw(none, 130, 70);
  EXPECT_EQ(none.Count(FRAME, {0, 0, 130, 70}), 0);
}

TEST_F(DrawGridTest, UnitsThatCarryTheRegionGetItsGrid) {
  m_pPara->rcMapRegion = {5000, 5000, 25000, 25000};
  m_pPara->nRegionCountX = 1;
  m_pPara->nRegionCountY = 1;
  m_pPara->nFrameTextSize = 2000;
  m_pPara->bRegionFromBoard = 1;
  ISurface* pOutline = GetICreateGraphicObj()->CreateSurface();
  const POINT square[] = {{5000, 5000}, {25000, 5000}, {25000, 25000}, {5000, 25000}};
  pOutline->SetOutline(square, 4, 0);
  IUnit* pUnit = GetICreateGraphicObj()->CreateUnit();
  pUnit->InitUnit(pOutline, 1);
  pOutline->Release();
  pUnit->Apply(POINT{40000, 0}, nullptr, 0, POINT{0, 0});
  pUnit->SetShowRegion(1);
  m_pRoot->GetLayerList()->AddUnit(pUnit);
  // The outer frame runs along row 27 from x = 3 to 27; the unit's copy from x = 43 to 67.
  struct Case {
    BYTE bFromBoard;
    int nShowRegion;
    BOOL bUnitGraphic;
    bool bCopy;
  };
  const Case cases[] = {
      {1, 1, TRUE, true}, {0, 1, TRUE, false}, {1, 0, TRUE, false}, {1, 1, FALSE, false}};
  for (const Case& c : cases) {
    m_pPara->bRegionFromBoard = c.bFromBoard;
    pUnit->SetShowRegion(c.nShowRegion);
    m_pDraw->SetShowUnitGraphic(c.bUnitGraphic);
    CDrawCanvas canvas(70, 30);
    Draw(canvas, 70, 30);
    EXPECT_EQ(canvas.At(15, 27), FRAME);
    EXPECT_EQ(canvas.At(55, 27) == FRAME, c.bCopy) << int(c.bFromBoard) << c.nShowRegion;
  }
}

TEST_F(DrawGridTest, ExtentHoldsTheRegionAndItsMarginWhenMapOrGridShows) {
  m_pPara->rcMapRegion = {10000, 20000, 50000, 60000};
  m_pPara->nFrameTextSize = 5000;
  RECT r;
  ASSERT_TRUE(m_pDraw->GetDrawRect(m_pRoot, &r));
  EXPECT_EQ(r.left, 5000);
  EXPECT_EQ(r.top, 15000);
  EXPECT_EQ(r.right, 55000);
  EXPECT_EQ(r.bottom, 65000);
  m_pDraw->SetMapVisible(FALSE);
  EXPECT_FALSE(m_pDraw->GetDrawRect(m_pRoot, &r));
  m_pDraw->SetGridVisible(TRUE);
  EXPECT_TRUE(m_pDraw->GetDrawRect(m_pRoot, &r));
  // A board feature beyond the region widens the extent; an empty region adds nothing.
  IPhysicLayer* pTop = CDrawBoard::AddLayerTo(m_pRoot->GetLayerList(), LAYER_TYPE_TOP, 1, 2);
  CDrawBoard::AddPad(pTop, {90000, 40000});
  ASSERT_TRUE(m_pDraw->GetDrawRect(m_pRoot, &r));
  EXPECT_EQ(r.left, 5000);
  EXPECT_EQ(r.right, 93000);
  m_pPara->rcMapRegion = {10000, 20000, 10000, 60000};
  ASSERT_TRUE(m_pDraw->GetDrawRect(m_pRoot, &r));
  EXPECT_EQ(r.left, 87000);
}

TEST_F(DrawGridTest, DamagedCountsAndStepsDrawNoCellsAndNeverHang) {
  m_pPara->rcMapRegion = {5000, 5000, 35000, 25000};
  m_pPara->nFrameTextSize = 4000;
  m_pPara->nRegionLineType = 0;
  m_pDraw->SetRegionInnerFrame(0);
  struct Case {
    int nCols;
    int nRows;
    bool bFrame;
  };
  // A count far beyond any visible pitch keeps the frame alone; no count gives no grid.
  const Case cases[] = {{INT_MAX, 2, true}, {3, INT_MAX, true}, {0, 2, false}, {3, -1, false}};
  for (const Case& c : cases) {
    m_pPara->nRegionCountX = c.nCols;
    m_pPara->nRegionCountY = c.nRows;
    CDrawCanvas canvas(41, 31);
    Draw(canvas, 41, 31);
    EXPECT_EQ(canvas.At(20, 2) == FRAME, c.bFrame) << c.nCols << " " << c.nRows;
    EXPECT_EQ(canvas.Count(FRAME, {6, 7, 35, 26}), 0) << c.nCols << " " << c.nRows;
  }
  m_pDraw->SetMapVisible(FALSE);
  m_pDraw->SetGridVisible(TRUE);
  for (int nStep : {0, -20000, 1}) {
    m_pDraw->SetPressCheckGridStep(nStep);
    CDrawCanvas canvas(41, 31);
    Draw(canvas, 41, 31);
    EXPECT_EQ(canvas.Count(FRAME, {6, 7, 35, 26}), 0) << nStep;
  }
}
