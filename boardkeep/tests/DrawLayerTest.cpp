// Layer and board drawing: the spatial index against plain culling, a feature moved after the
// index was built, layer order, marks, the drawn extent, the step-unit outlines, browsed texts
// and the board-level rules of the ICT engine (paper order, hidden layers, Document maps); round
// pads drawn together against pads drawn one by one.
#include <boardkeep/IDraw.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/IMapManager.h>
#include <boardkeep/IMapPt.h>
#include <boardkeep/IProbeDB.h>
#include <boardkeep/IProbeList.h>
#include <boardkeep/ISurface.h>
#include <boardkeep/IText.h>
#include <boardkeep/IUnit.h>
#include <boardkeep/IVectorFont.h>
#include <gtest/gtest.h>

#include <random>

#include "DrawBoard.h"
#include "DrawCanvas.h"
#include "model/text/DocumentFont.h"

using bktest::CDrawBoard;
using bktest::CDrawCanvas;
using bktest::MakeZoom;

namespace {

// Draws boards built in memory on small canvases and compares pixels, mostly against the same
// features drawn one by one or against positions worked out from the zoom. The first fixture draws
// a plain test board, on which each test puts its own layers; the second draws an ICT root that
// starts with a Top layer and has components and names switched off. Settings on the draw object
// last from one drawing to the next within a test, so the order of switches and drawings matters,
// and browsing is ended before the next step that must not be filtered. Extents and point queries
// are checked in board units.
class DrawLayerTest : public ::testing::Test {
protected:
  void SetUp() override {
    m_pDraw = GetICreateGraphicObj()->CreateDraw();
    m_pDraw->SetBrowseNetMode(0);
    m_pBoard = new CDrawBoard;
  }
  // The board is made with new but ends with Release like the library's own objects; it must not
  // be deleted directly.
  void TearDown() override {
    m_pBoard->Release();
    m_pDraw->Release();
  }

  // Turns the picture into text with one letter for each known colour, so that two pictures
  // compare as strings. The plain picture of the index test has to use the same table of colours
  // and letters.
  std::string Snapshot(int w, int h, IZoom* pZoom) {
    CDrawCanvas canvas(w, h);
    canvas.DC()->SetBkColor(0);
    m_pDraw->DrawLayers(canvas.DC(), pZoom, m_pBoard, nullptr);
    return canvas.Mask({{0, '.'}, {0x0000FF, 'p'}, {0x00FF00, 'l'}, {0xFFFFFF, 'x'}});
  }

  IDraw* m_pDraw = nullptr;
  CDrawBoard* m_pBoard = nullptr;
};

}  // namespace

// The 2500 pads form 50 columns and 50 rows, 20000 units apart, and a line runs from each pad one
// column to the right. Pad 2499 is therefore in column 49 and row 49, at (980000, 980000), far
// outside the view.
TEST_F(DrawLayerTest, IndexedViewEqualsPlainCullingAndFollowsEdits) {
  IPhysicLayer* pLayer = m_pBoard->AddLayer(LAYER_TYPE_TOP, 0x0000FF, 0x00FF00);
  for (int i = 0; i < 2500; i++) {
    const POINT c = {(i % 50) * 20000, (i / 50) * 20000};
    CDrawBoard::AddPad(pLayer, c);
    CDrawBoard::AddLine(pLayer, c, {c.x + 20000, c.y});
  }
  // Opaque drawing lets a later feature replace the pixels of an earlier one, as the direct
  // drawing below does. Merged colours would make the two pictures differ for reasons that have
  // nothing to do with the index.
  m_pDraw->SetDrawTransparent(FALSE);
  // A view of a corner: the index hands over only the features near it.
  IZoom* pZoom = MakeZoom(40, 30, 0.0005);
  // This first drawing also gets the index built, which the moved pad below depends on. At 0.0005
  // the 40 x 30 canvas shows 80000 by 60000 units, a few columns and rows out of 50.
  const std::string sIndexed = Snapshot(40, 30, pZoom);
  CDrawCanvas plain(40, 30);
  plain.DC()->SetBkColor(0);
  ILogicLayer* pLogic = CDrawBoard::Positive(pLayer);
  // Lines go first and pads second, the order in which the layer draws them; the other way round,
  // the line starting at a pad's centre would cut through the pad.
  for (int i = 0; i < pLogic->GetLineCount(); i++) {
    m_pDraw->DrawLine(plain.DC(), pZoom, pLogic->GetLine(i), pLayer->GetDCodeManager(), 0x00FF00);
  }
  for (int i = 0; i < pLogic->GetPadCount(); i++) {
    m_pDraw->DrawPad(plain.DC(), pZoom, pLogic->GetPad(i), pLayer->GetDCodeManager(), 0x0000FF);
  }
  EXPECT_EQ(sIndexed, plain.Mask({{0, '.'}, {0x0000FF, 'p'}, {0x00FF00, 'l'}, {0xFFFFFF, 'x'}}));

  // A pad far away moved into the view after the index was built is drawn there.
  pLogic->GetPad(2499)->SetCenter({70000, 50000});
  CDrawCanvas moved(40, 30);
  moved.DC()->SetBkColor(0);
  m_pDraw->DrawLayers(moved.DC(), pZoom, m_pBoard, nullptr);
  POINT at = {70000, 50000};
  pZoom->LPtoDP(&at);
  EXPECT_EQ(moved.At(at.x, at.y), 0x0000FFu);
  pZoom->Release();
}

TEST_F(DrawLayerTest, MarksStayLargeWhenZoomedOut) {
  IPhysicLayer* pLayer = m_pBoard->AddLayer(LAYER_TYPE_TOP, 0x0000FF, 0x00FF00);
  pLayer->AddMark({1000000, 1000000});
  // At this zoom 64 pixels span 2000000 units, which puts the mark in the middle of the canvas.
  // The 20 pixels asked for below equal 625000 units, so the mark's size has to be kept in pixels.
  IZoom* pZoom = MakeZoom(64, 64, 0.000032);
  CDrawCanvas canvas(64, 64);
  m_pDraw->DrawLayer(canvas.DC(), pZoom, pLayer);
  const RECT r = canvas.Extent(0xFFFFFF);
  // Extent includes its last pixel, hence the + 1 for the width.
  EXPECT_GE(r.right - r.left + 1, 20);
  pZoom->Release();
}

TEST_F(DrawLayerTest, DrawRectCoversVisibleLayers) {
  IPhysicLayer* pTop = m_pBoard->AddLayer(LAYER_TYPE_TOP, 0x0000FF, 0x00FF00);
  IPhysicLayer* pDoc = m_pBoard->AddLayer(LAYER_TYPE_DOCUMENT, 0x0000FF, 0x00FF00);
  CDrawBoard::AddPad(pTop, {10000, 10000});
  CDrawBoard::AddPad(pDoc, {90000, 50000});
  RECT r;
  ASSERT_TRUE(m_pDraw->GetDrawRect(m_pBoard, &r));
  // The pads have a radius of 3000: 10000 - 3000 is the left edge and 90000 + 3000 the right one.
  // With the document layer hidden, the Top pad alone ends at 13000.
  EXPECT_EQ(r.left, 7000);
  EXPECT_EQ(r.right, 93000);
  pDoc->SetVisible(FALSE);
  ASSERT_TRUE(m_pDraw->GetDrawRect(m_pBoard, &r));
  EXPECT_EQ(r.right, 13000);
}

TEST_F(DrawLayerTest, UnitOutlinesWithTheirLabelsAndTheUnitUnderAPoint) {
  // The layer's colours differ from the yellow of the outline and the red of the label, so the
  // extents and counts below cannot pick up the pad.
  IPhysicLayer* pTop = m_pBoard->AddLayer(LAYER_TYPE_TOP, 0x00C0FF, 0x00A000);
  IPad* pPad = CDrawBoard::AddPad(pTop, {10000, 10000});
  ISurface* pOutline = GetICreateGraphicObj()->CreateSurface();
  const POINT square[] = {{20000, 20000}, {70000, 20000}, {70000, 70000}, {20000, 70000}};
  pOutline->SetOutline(square, 4, 0);
  IUnit* pUnit = GetICreateGraphicObj()->CreateUnit();
  pUnit->InitUnit(pOutline, 1);
  // The test gives up its own reference once the unit has been set up with the outline; the
  // drawing and the point query below still depend on that outline.
  pOutline->Release();
  m_pBoard->GetLayerList()->AddUnit(pUnit);
  // Outlines and labels stand in for the units' graphics, so they appear with this switch off. The
  // point query follows it too: turned on again at the end, the same point finds nothing.
  m_pDraw->SetShowUnitGraphic(FALSE);
  IZoom* pZoom = MakeZoom(80, 80);
  CDrawCanvas canvas(80, 80);
  canvas.DC()->SetBkColor(0);
  m_pDraw->DrawLayers(canvas.DC(), pZoom, m_pBoard, nullptr);
  // The outline runs from pixel 20 to 70 on both axes; the label "F2" sits in its middle half.
  EXPECT_EQ(canvas.Extent(0x00FFFF).left, 20);
  EXPECT_EQ(canvas.Extent(0x00FFFF).right, 70);
  const RECT label = canvas.Extent(0x0000FF);
  // The outline is 50 pixels wide, so its middle half runs from 32.5 to 57.5; the bounds are
  // rounded outwards.
  EXPECT_GE(label.left, 32);
  EXPECT_LE(label.right, 58);
  EXPECT_GT(canvas.Count(0x0000FF, {32, 32, 59, 59}), 20);

  m_pDraw->SetBrowseNet(5);
  CDrawCanvas browsed(80, 80);
  browsed.DC()->SetBkColor(0);
  m_pDraw->DrawLayers(browsed.DC(), pZoom, m_pBoard, nullptr);
  m_pDraw->SetBrowseNetMode(0);
  EXPECT_EQ(browsed.Count(0x00FFFF, {0, 0, 80, 80}), 0);
  pZoom->Release();

  IDraw::PT_OBJ_INFO info;
  // The middle of the square is empty of features, so the unit itself is the hit. The pad at
  // (10000, 10000) lies outside the square and is found as usual.
  POINT pt = {45000, 45000};
  ASSERT_TRUE(m_pDraw->QueryPoint(m_pBoard, &pt, FALSE, &info));
  EXPECT_EQ(info.pObject, pUnit);
  EXPECT_EQ(info.nDistance, IDraw::DISTANCE_INSIDE);
  pt = {10000, 10000};
  ASSERT_TRUE(m_pDraw->QueryPoint(m_pBoard, &pt, FALSE, &info));
  EXPECT_EQ(info.pObject, pPad);
  m_pDraw->SetShowUnitGraphic(TRUE);
  pt = {45000, 45000};
  IDraw::PT_OBJ_INFO none;
  EXPECT_FALSE(m_pDraw->QueryPoint(m_pBoard, &pt, FALSE, &none));
}

TEST_F(DrawLayerTest, BrowsedTextsGoWithTheLinesInTheLineColour) {
  IVectorFont* pFonts = GetICreateGraphicObj()->CreateVectorFont();
  pFonts->Load();
  // Texts are drawn with a font shared by the whole process, so it has to be set before drawing.
  // At the end it is taken away before Release, or the shared pointer would outlast the font.
  SetDocumentVectorFont(pFonts);
  IPhysicLayer* pTop = m_pBoard->AddLayer(LAYER_TYPE_TOP, 0x0000FF, 0x00FF00);
  const POINT at = {5000, 5000};
  IText* pBrowsed = CDrawBoard::Positive(pTop)->AddText();
  pBrowsed->Set("VX", &at, 20000, 3000, 0, 0, 0, 0, 0);
  pBrowsed->SetNet(5);
  // The two texts start at pixels 5 and 45, so each half of the 80 pixel canvas holds one of them
  // and can be counted separately.
  const POINT other = {45000, 5000};
  IText* pOther = CDrawBoard::Positive(pTop)->AddText();
  pOther->Set("VX", &other, 20000, 3000, 0, 0, 0, 0, 0);
  pOther->SetNet(7);
  m_pBoard->GetLayerList()->SetCurrentLayer(0);
  m_pDraw->SetShowBrowseBk(TRUE);
  m_pDraw->SetBrowseNet(5);
  struct Case {
    BOOL bLines;
    bool bShown;  // the browsed text in the line colour, the other one in grey
  };
  for (const Case& c : {Case{TRUE, true}, Case{FALSE, false}}) {
    m_pDraw->SetLineVisible(c.bLines);
    IZoom* pZoom = MakeZoom(80, 30);
    CDrawCanvas canvas(80, 30);
    canvas.DC()->SetBkColor(0);
    m_pDraw->DrawLayers(canvas.DC(), pZoom, m_pBoard, nullptr);
    pZoom->Release();
    EXPECT_EQ(canvas.Count(0x00FF00, {0, 0, 40, 30}) > 0, c.bShown) << c.bLines;
    EXPECT_EQ(canvas.Count(0x808080, {40, 0, 80, 30}) > 0, c.bShown) << c.bLines;
    // The pad colour must not turn up in either case: texts take the line colour and vanish with
    // the lines, although pads were not switched off.
    EXPECT_EQ(canvas.Count(0x0000FF, {0, 0, 80, 30}), 0) << c.bLines;
  }
  m_pDraw->SetBrowseNetMode(0);
  SetDocumentVectorFont(nullptr);
  pFonts->Release();
}

namespace {

// A board root with one visible Top layer, for the board-level rules of the ICT engine.
class DrawBoardIctTest : public ::testing::Test {
protected:
  void SetUp() override {
    m_pDraw = GetICreateGraphicObj()->CreateDraw();
    m_pDraw->SetBrowseNetMode(0);
    // Components and their names stay out of the picture, so that the pixels tested come from
    // layers, probes, maps and the grid.
    m_pDraw->SetComponentVisible(FALSE);
    m_pDraw->SetPartNameVisible(FALSE);
    m_pRoot = static_cast<IIctGraphicData*>(GetICreateGraphicObj()->CreateGraphicData());
    ASSERT_NE(m_pRoot, nullptr);
    m_pTop = CDrawBoard::AddLayerTo(m_pRoot->GetLayerList(), LAYER_TYPE_TOP, 0x0000FF, 0x00FF00);
    // A larger round pad for the print test, with a radius of 10 pixels, which leaves room to
    // sample the pad beside the mark on it.
    m_pTop->GetDCodeManager()->AddCircle(20000, 20, 0);
  }
  void TearDown() override {
    m_pRoot->Release();
    m_pDraw->Release();
  }

  /// The board on a 60 x 40 canvas of the background colour, on screen or on paper.
  void Draw(CDrawCanvas& canvas, COLORREF crBack = 0, BOOL bPrinting = FALSE) {
    IZoom* pZoom = MakeZoom(60, 40);
    canvas.Fill(crBack);
    canvas.DC()->SetBkColor(crBack);
    // The flag makes the canvas pass for a printer while the board is drawn. It is cleared again
    // because the canvas belongs to the caller.
    canvas.DC()->m_bPrinting = bPrinting;
    m_pDraw->DrawLayers(canvas.DC(), pZoom, m_pRoot, nullptr);
    canvas.DC()->m_bPrinting = FALSE;
    pZoom->Release();
  }

  IDraw* m_pDraw = nullptr;
  IIctGraphicData* m_pRoot = nullptr;
  IPhysicLayer* m_pTop = nullptr;
};

}  // namespace

TEST_F(DrawBoardIctTest, PaperGetsTheCurrentLayerOverTheOthersEvenWhenDrawingTransparent) {
  IPhysicLayer* pOther = CDrawBoard::AddLayerTo(m_pRoot->GetLayerList(), LAYER_TYPE_SIGNAL, 0x00FF00, 0x00FF00);
  CDrawBoard::AddPad(m_pTop, {30000, 20000});
  CDrawBoard::AddPad(pOther, {30000, 20000});
  // Layer 0 is the Top layer. Both pads cover pixel (30, 20), so the exact red there means that
  // the current layer came last and was not mixed with the green below it.
  m_pRoot->GetLayerList()->SetCurrentLayer(0);
  m_pDraw->SetDrawTransparent(TRUE);
  CDrawCanvas paper(60, 40);
  Draw(paper, 0xFFFFFF, TRUE);
  EXPECT_EQ(paper.At(30, 20), 0x0000FFu);
}

TEST_F(DrawBoardIctTest, LayerWithLinesAndPadsHiddenStaysForItsProbes) {
  PROBE_TYPE_ENTRY entry;
  entry.sName = "G";
  entry.crColor = 0x20C0F0;
  entry.nSize = 10000;
  entry.nTypeNo = 1;
  // The kind and the number 0 have to match those given to CreateProbe below, as they link the
  // probe to its colour and size.
  m_pRoot->GetProbeDB()->SetProbeType(PROBE_KIND_GUIDE, 0, &entry);
  dynamic_cast<IIctPhysicLayer*>(static_cast<ILayer*>(m_pTop))
      ->GetProbeList()
      ->CreateProbe(PROBE_KIND_GUIDE, 0, {30000, 20000});
  // Pads and lines are switched off for the whole drawing while the layer itself stays visible, so
  // the probe switch alone decides what is left.
  m_pDraw->SetPadVisible(FALSE);
  m_pDraw->SetLineVisible(FALSE);
  for (BOOL bProbes : {TRUE, FALSE}) {
    m_pDraw->SetProbeVisible(bProbes);
    CDrawCanvas canvas(60, 40);
    Draw(canvas);
    EXPECT_EQ(canvas.Count(0x20C0F0, {0, 0, 60, 40}) > 0, bProbes == TRUE);
  }
}

TEST_F(DrawBoardIctTest, DocumentLayerShowsItsMapWithMapOnOtherLayers) {
  constexpr COLORREF NAIL = 0x30A0E0;
  auto* pDoc = dynamic_cast<IIctPhysicLayer*>(
      static_cast<ILayer*>(CDrawBoard::AddLayerTo(m_pRoot->GetLayerList(), LAYER_TYPE_DOCUMENT, 1, 1)));
  ASSERT_NE(pDoc, nullptr);
  IMapPt* pPt = GetICreateGraphicObj()->CreateMapPt();
  const POINT at = {30000, 20000};
  pPt->SetPosition(at);
  pPt->SetFreeNumberKind(MAP_NUMBER_TEST);
  pPt->SetNumber(4);
  pPt->SetSymbolSize(8000);
  pPt->SetColor(NAIL);
  const RECT tip = {at.x - 6000, at.y + 8000, at.x + 6000, at.y + 16000};
  pPt->SetTipRect(&tip);
  pDoc->GetMapManager()->AddMapPt(pPt);
  m_pDraw->SetMapTextColorSection(0);
  // The general map switch stays off, so a nail in the picture can only come from the switch for
  // other layers. The third case shows that browsing still suppresses it.
  m_pDraw->SetMapVisible(FALSE);
  struct Case {
    BOOL bOnOther;
    BOOL bBrowsing;
    bool bNail;
  };
  const Case cases[] = {{TRUE, FALSE, true}, {FALSE, FALSE, false}, {TRUE, TRUE, false}};
  for (const Case& c : cases) {
    m_pDraw->SetMapOnOtherLayers(c.bOnOther);
    if (c.bBrowsing) m_pDraw->SetBrowseNet(3);
    CDrawCanvas canvas(60, 40);
    Draw(canvas);
    m_pDraw->SetBrowseNetMode(0);
    EXPECT_EQ(canvas.Count(NAIL, {0, 0, 60, 40}) > 0, c.bNail) << c.bOnOther << c.bBrowsing;
  }
  // Drawing the document layer's map must leave the general map switch as it was.
  EXPECT_FALSE(m_pDraw->GetMapVisible());
  // The board extent holds that map exactly when it is drawn (the map's extent counts the
  // points that stand on a pad).
  IPad* pOwner = GetICreateGraphicObj()->CreatePad();
  IMapPt* pOwned = GetICreateGraphicObj()->CreateMapPt();
  const POINT owned = {50000, 30000};
  pOwned->SetOwner(pOwner, owned);
  pOwner->Release();
  pDoc->GetMapManager()->AddMapPt(pOwned);
  RECT r;
  m_pDraw->SetMapOnOtherLayers(FALSE);
  // The board has no pads or lines, so without the map there is no extent at all and the call
  // returns FALSE.
  EXPECT_FALSE(m_pDraw->GetDrawRect(m_pRoot, &r));
  m_pDraw->SetMapOnOtherLayers(TRUE);
  ASSERT_TRUE(m_pDraw->GetDrawRect(m_pRoot, &r));
  // PtInRect leaves out the right and bottom edges, so the extent has to reach beyond the point
  // and not just up to it.
  EXPECT_TRUE(::PtInRect(&r, owned));
}

TEST_F(DrawBoardIctTest, PrintWithoutColourPrintsTheIctColoursBlackAndKeepsThem) {
  IPad* pPad = CDrawBoard::AddPad(m_pTop, {30000, 20000});
  pPad->SetDCode(20);
  const POINT tp = {30000, 20000};
  pPad->SetTestPoint(&tp);
  pPad->SetExtInt(0);
  // The frame lies 2000 units outside the region, at y = 3000, which is row 40 - 3 = 37: the pixel
  // (30, 37) sampled below.
  m_pRoot->GetIctPara()->rcMapRegion = {5000, 5000, 55000, 35000};
  m_pRoot->GetIctPara()->nFrameTextSize = 2000;
  m_pDraw->SetMapVisible(TRUE);
  const COLORREF crTestPoint = m_pDraw->GetTestPointColor(0, 0);
  const COLORREF crFrame = m_pDraw->GetRegionFrameColor();
  struct Case {
    BOOL bColorPrint;
    BOOL bPrinting;
    COLORREF crTestPoint;  // on the pad, off the mark at its test point
    COLORREF crFrame;      // on the outer frame of the region grid
  };
  const Case cases[] = {{FALSE, TRUE, 0, 0}, {TRUE, TRUE, crTestPoint, crFrame}, {FALSE, FALSE, crTestPoint, crFrame}};
  for (const Case& c : cases) {
    m_pDraw->SetColorPrint(c.bColorPrint);
    CDrawCanvas canvas(60, 40);
    Draw(canvas, 0xFFFFFF, c.bPrinting);
    // (35, 15) is 5 pixels right and 5 up from the pad's centre, about 7.1 away: inside the radius
    // of 10 and clear of the arms of the "+".
    EXPECT_EQ(canvas.At(35, 15), c.crTestPoint) << c.bColorPrint << c.bPrinting;
    EXPECT_EQ(canvas.At(30, 37), c.crFrame) << c.bColorPrint << c.bPrinting;
    // Read again after each drawing, because black is meant for that one printout and the colours
    // must be back for the next.
    EXPECT_EQ(m_pDraw->GetTestPointColor(0, 0), crTestPoint);
    EXPECT_EQ(m_pDraw->GetRegionFrameColor(), crFrame);
  }
}

// Round pads drawn together as a layer draws them give the picture of each pad drawn on its
// own in turn: selected pads in the highlight colour among plain ones, overlapping, with pads
// of other shapes, turned ones and deleted ones in between, filled and as outlines.
TEST_F(DrawLayerTest, RoundPadsDrawnTogetherGiveThePictureOfPadsDrawnInTurn) {
  IPhysicLayer* pLayer = m_pBoard->AddLayer(LAYER_TYPE_TOP, 0x0000FF, 0x00FF00);
  IDCodeManager* pDCodes = pLayer->GetDCodeManager();
  pDCodes->AddCircle(9001, 12, 0);
  pDCodes->AddRect(7000, 5000, 0.0f, 13, 0);
  pDCodes->AddOblong(9000, 4000, 0.0f, 14, 0);
  pDCodes->AddDonut(8000, 3000, 15, 0);
  pDCodes->AddRect(6000, 3000, 30.0f, 16, 0);
  // A fixed seed keeps the layout the same from run to run. Positions reach 10000 units past the
  // 200 x 150 pixel view, so pads cut by the right and top edges are covered too.
  std::mt19937 random(36);
  ILogicLayer* pLogic = CDrawBoard::Positive(pLayer);
  // First a run longer than the batches a run is drawn in.
  for (int i = 0; i < 9000; i++)
    pLogic->AddPad()->SetCenterAndDCode({static_cast<LONG>(random() % 210000), static_cast<LONG>(random() % 160000)},
                                        10 + static_cast<int>(random() % 3));
  for (int i = 0; i < 400; i++) {
    IPad* pPad = pLogic->AddPad();
    // Mostly round pads, in runs, so that a selected one cuts a run of the layer's colour.
    const int nDCode = random() % 3 != 0 ? 10 + static_cast<int>(random() % 3) : 13 + static_cast<int>(random() % 4);
    pPad->SetCenterAndDCode({static_cast<LONG>(random() % 210000), static_cast<LONG>(random() % 160000)}, nDCode);
    pPad->SetSelected(random() % 4 == 0);
    pPad->SetDeleted(random() % 15 == 0);
  }
  m_pDraw->SetHighlightColor(0xFFFFFF);
  IZoom* pZoom = MakeZoom(200, 150, 0.001);
  for (int nStyle : {0, 1}) {
    m_pDraw->SetLineWidthStyle(nStyle);
    CDrawCanvas together(200, 150), inTurn(200, 150);
    m_pDraw->DrawLayer(together.DC(), pZoom, pLayer);
    for (int i = 0; i < pLogic->GetPadCount(); i++) {
      IPad* pPad = pLogic->GetPad(i);
      // DrawPad is given the layer's colour for selected pads as well and picks the highlight
      // itself. Deleted pads are left out by hand here, while DrawLayer skips them on its own.
      if (!pPad->IsDeleted()) m_pDraw->DrawPad(inTurn.DC(), pZoom, pPad, pDCodes, 0x0000FF);
    }
    int nPad = 0, nHighlight = 0;
    for (int y = 0; y < 150; y++) {
      for (int x = 0; x < 200; x++) {
        // ASSERT stops at the first wrong pixel; with EXPECT one shifted pad could print hundreds
        // of messages.
        ASSERT_EQ(together.At(x, y), inTurn.At(x, y)) << "style " << nStyle << " at " << x << ", " << y;
        nPad += together.At(x, y) == 0x0000FF;
        nHighlight += together.At(x, y) == 0xFFFFFF;
      }
    }
    // Two empty pictures would agree as well, so both colours must cover a fair number of pixels
    // in each style.
    EXPECT_GT(nPad, 1000);
    EXPECT_GT(nHighlight, 300);
  }
  pZoom->Release();
}
