// Layer and board drawing: the spatial index against plain culling, a feature moved after the
// index was built, layer order, marks, and the picture of a synthetic board kept as a golden
// image (regenerated only with VX_UPDATE_GOLDEN=1).
#include <boardkeep/IArc.h>
#include <boardkeep/IDraw.h>
#include <boardkeep/IDrlCircle.h>
#include <boardkeep/IDrlHole.h>
#include <boardkeep/IDrlLayer.h>
#include <boardkeep/IDrlSlot.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/IMapManager.h>
#include <boardkeep/IMapPt.h>
#include <boardkeep/IMillLayer.h>
#include <boardkeep/IMillPoly.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <boardkeep/IProbeDB.h>
#include <boardkeep/IProbeList.h>
#include <boardkeep/ISurface.h>
#include <boardkeep/IText.h>
#include <boardkeep/IUnit.h>
#include <boardkeep/IVectorFont.h>
#include <gdi/ImageFiles.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "DrawBoard.h"
#include "DrawCanvas.h"
#include "model/DocumentFont.h"

using bktest::CDrawBoard;
using bktest::CDrawCanvas;
using bktest::MakeZoom;

namespace {

class DrawLayerTest : public ::testing::Test {
protected:
  void SetUp() override {
    m_pDraw = GetICreateGraphicObj()->CreateDraw();
    m_pDraw->SetBrowseNetMode(0);
    m_pBoard = new CDrawBoard;
  }
  void TearDown() override {
    m_pBoard->Release();
    m_pDraw->Release();
  }

  std::string Snapshot(int w, int h, IZoom* pZoom) {
    CDrawCanvas canvas(w, h);
    canvas.DC()->SetBkColor(0);
    m_pDraw->DrawLayers(canvas.DC(), pZoom, m_pBoard, nullptr);
    return canvas.Mask({{0, '.'}, {0x0000FF, 'p'}, {0x00FF00, 'l'}, {0xFFFFFF, 'x'}});
  }

  IDraw* m_pDraw = nullptr;
  CDrawBoard* m_pBoard = nullptr;
};

// Every pixel of the actual picture equals the golden one, or a neighbour of the golden one:
// a pixel's shift at an edge is tolerated, a missing or extra feature is not.
bool NearlyEqual(CDrawCanvas& actual, HBITMAP hGolden, int w, int h) {
  CDC golden;
  golden.AttachSurface(hGolden);
  bool bSame = true;
  for (int y = 0; y < h && bSame; y++) {
    for (int x = 0; x < w && bSame; x++) {
      const COLORREF cr = actual.At(x, y) & 0xFFFFFF;
      bool bNear = false;
      for (int dy = -1; dy <= 1 && !bNear; dy++) {
        for (int dx = -1; dx <= 1 && !bNear; dx++) {
          const int gx = x + dx, gy = y + dy;
          bNear = gx >= 0 && gy >= 0 && gx < w && gy < h &&
                  (golden.GetPixel(gx, gy) & 0xFFFFFF) == cr;
        }
      }
      bSame = bNear;
    }
  }
  golden.DeleteDC();
  return bSame;
}

}  // namespace

TEST_F(DrawLayerTest, IndexedViewEqualsPlainCullingAndFollowsEdits) {
  IPhysicLayer* pLayer = m_pBoard->AddLayer(LAYER_TYPE_TOP, 0x0000FF, 0x00FF00);
  for (int i = 0; i < 2500; i++) {
    const POINT c = {(i % 50) * 20000, (i / 50) * 20000};
    CDrawBoard::AddPad(pLayer, c);
    CDrawBoard::AddLine(pLayer, c, {c.x + 20000, c.y});
  }
  m_pDraw->SetDrawTransparent(FALSE);
  // A view of a corner: the index hands over only the features near it.
  IZoom* pZoom = MakeZoom(40, 30, 0.0005);
  const std::string sIndexed = Snapshot(40, 30, pZoom);
  CDrawCanvas plain(40, 30);
  plain.DC()->SetBkColor(0);
  ILogicLayer* pLogic = CDrawBoard::Positive(pLayer);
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
  IZoom* pZoom = MakeZoom(64, 64, 0.000032);
  CDrawCanvas canvas(64, 64);
  m_pDraw->DrawLayer(canvas.DC(), pZoom, pLayer);
  const RECT r = canvas.Extent(0xFFFFFF);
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
  EXPECT_EQ(r.left, 7000);
  EXPECT_EQ(r.right, 93000);
  pDoc->SetVisible(FALSE);
  ASSERT_TRUE(m_pDraw->GetDrawRect(m_pBoard, &r));
  EXPECT_EQ(r.right, 13000);
}

TEST_F(DrawLayerTest, SyntheticBoardMatchesItsGoldenPicture) {
  // A board root, so that the ICT objects (components) are drawn as well.
  auto* pRoot = static_cast<IIctGraphicData*>(GetICreateGraphicObj()->CreateGraphicData());
  ASSERT_NE(pRoot, nullptr);
  ILayerList* pList = pRoot->GetLayerList();
  IPhysicLayer* pPower = CDrawBoard::AddLayerTo(pList, LAYER_TYPE_POWERGROUND, 0x808000, 0x808000);
  IPhysicLayer* pTop = CDrawBoard::AddLayerTo(pList, LAYER_TYPE_TOP, 0x00C0FF, 0x00A000);
  IPhysicLayer* pBottom = CDrawBoard::AddLayerTo(pList, LAYER_TYPE_BOTTOM, 0xFF8040, 0xC04000);
  pTop->GetDCodeManager()->AddRect(8000, 5000, 0.0f, 12, 0);
  pTop->GetDCodeManager()->AddCircle(2500, 13, 0);
  for (int i = 0; i < 8; i++) {
    IPad* pPad = CDrawBoard::AddPad(pTop, {30000 + i * 25000, 40000});
    pPad->SetDCode(i % 2 == 0 ? 10 : 12);
    ILine* pLine = CDrawBoard::AddLine(pTop, {30000 + i * 25000, 40000},
                                       {30000 + i * 25000, 120000 + (i % 3) * 20000});
    pLine->SetDCode(13);
    CDrawBoard::AddPad(pBottom, {30000 + i * 25000, 200000});
    CDrawBoard::AddLine(pBottom, {30000 + i * 25000, 200000}, {60000 + i * 25000, 150000})
        ->SetDCode(13);
  }
  IArc* pArc = CDrawBoard::Positive(pTop)->AddArc();
  pArc->Set({240000, 200000}, 30000, 30.0f, 240.0f, 13);
  CDrawBoard::AddPad(pPower, {150000, 110000});
  CDrawBoard::Positive(pTop)->GetPad(3)->SetSelected(TRUE);
  // A copper area with a hole and an island in it, and a label.
  const POINT area[] = {{215000, 50000}, {262000, 50000}, {262000, 140000}, {215000, 140000}};
  const POINT hole[] = {{225000, 65000}, {252000, 65000}, {252000, 125000}, {225000, 125000}};
  const POINT island[] = {{233000, 85000}, {244000, 85000}, {244000, 105000}, {233000, 105000}};
  ISurface* pArea = CDrawBoard::Positive(pTop)->AddSurface();
  pArea->SetOutline(area, 4, 0);
  pArea->AddVoid(hole, 4, 0);
  pArea->AddVoid(island, 4, 1);
  IVectorFont* pFonts = GetICreateGraphicObj()->CreateVectorFont();
  pFonts->Load();
  SetDocumentVectorFont(pFonts);
  const POINT at = {5000, 5000};
  CDrawBoard::Positive(pTop)->AddText()->Set("VX", &at, 22000, 3000, 0, 0, 0, 0, 0);
  // Drilled holes, a slot and a drilled circle, drawn over the copper layers.
  auto* pDrill = static_cast<IDrlLayer*>(pList->CreateLayer(LAYER_KIND_DRILL));
  pDrill->SetLayerType(LAYER_TYPE_DRILL);
  pDrill->SetVisible(TRUE);
  pDrill->SetPadColor(0xE0E0E0);
  pDrill->SetLineColor(0xFF00FF);
  DRL_TOOL tool;
  tool.nSize = 8000;
  pDrill->SetTool(1, tool);
  tool.nSize = 3000;
  pDrill->SetTool(2, tool);
  pDrill->AddDrlHole()->Set({150000, 15000}, 1);
  pDrill->AddDrlHole()->Set({180000, 15000}, 1);
  pDrill->AddDrlSlot()->Set({200000, 15000}, {250000, 15000}, 0, 2);
  pDrill->AddDrlCircle()->Set({100000, 15000}, 12000, 0, 2);
  pBottom->AddMark({120000, 110000});
  // Mill areas of two depths at the left edge, the deeper one with an island left standing.
  auto* pMill = static_cast<IMillLayer*>(pList->CreateLayer(LAYER_KIND_MILL));
  pMill->SetVisible(TRUE);
  const POINT pocket[] = {{3000, 40000}, {22000, 40000}, {22000, 100000}, {3000, 100000}};
  const POINT standing[] = {{8000, 55000}, {17000, 55000}, {17000, 85000}, {8000, 85000}};
  const POINT through[] = {{3000, 110000}, {22000, 110000}, {12000, 160000}};
  IMillPoly* pPocket = pMill->AddMillPoly();
  pPocket->SetOutline(pocket, 4, 1, 50000);
  pPocket->AddVoid(standing, 4);
  pMill->AddMillPoly()->SetOutline(through, 3, 1, 0);
  // Test points: a first one on a top pad, a second one on a bottom pad.
  for (IPad* pPad : {CDrawBoard::Positive(pTop)->GetPad(6), CDrawBoard::Positive(pBottom)->GetPad(5)}) {
    POINT tp;
    pPad->GetCenter(&tp);
    pPad->SetTestPoint(&tp);
    pPad->SetExtInt(pPad == CDrawBoard::Positive(pTop)->GetPad(6) ? 0 : 2);
  }
  // A component over the first two pads of the top layer.
  int nIndex = -1;
  IPart* pPart = pRoot->GetPartManager()->CreatePart(&nIndex);
  pPart->AddPin(CDrawBoard::Positive(pTop)->GetPad(0), 1, pTop);
  pPart->AddPin(CDrawBoard::Positive(pTop)->GetPad(1), 2, pTop);
  pPart->SetName("R1");
  pPart->CalcRects();
  m_pDraw->SetInverseShow(TRUE);
  m_pDraw->SetDrawTransparent(FALSE);

  const int w = 160, h = 120;
  IZoom* pZoom = MakeZoom(w, h, 0.0006);
  CDrawCanvas canvas(w, h);
  canvas.DC()->SetBkColor(0);
  m_pDraw->DrawLayers(canvas.DC(), pZoom, pRoot, nullptr);
  pZoom->Release();
  SetDocumentVectorFont(nullptr);
  pFonts->Release();
  pRoot->Release();

  const std::string sGolden = std::string(BOARDKEEP_TEST_DIR) + "/golden/draw-board.png";
  ASSERT_TRUE(Png_SaveFile(canvas.Bitmap(), "draw-board.actual.png"));
  const char* pszUpdate = std::getenv("VX_UPDATE_GOLDEN");
  if (pszUpdate != nullptr && *pszUpdate == '1') {
    ASSERT_TRUE(Png_SaveFile(canvas.Bitmap(), sGolden.c_str()));
  }
  HBITMAP hGolden = Png_LoadFile(sGolden.c_str());
  ASSERT_NE(hGolden, nullptr) << sGolden;
  EXPECT_TRUE(NearlyEqual(canvas, hGolden, w, h))
      << "see draw-board.actual.png in the folder the test ran in";
  DeleteObject(hGolden);
}

TEST_F(DrawLayerTest, UnitOutlinesWithTheirLabelsAndTheUnitUnderAPoint) {
  IPhysicLayer* pTop = m_pBoard->AddLayer(LAYER_TYPE_TOP, 0x00C0FF, 0x00A000);
  IPad* pPad = CDrawBoard::AddPad(pTop, {10000, 10000});
  ISurface* pOutline = GetICreateGraphicObj()->CreateSurface();
  const POINT square[] = {{20000, 20000}, {70000, 20000}, {70000, 70000}, {20000, 70000}};
  pOutline->SetOutline(square, 4, 0);
  IUnit* pUnit = GetICreateGraphicObj()->CreateUnit();
  pUnit->InitUnit(pOutline, 1);
  pOutline->Release();
  m_pBoard->GetLayerList()->AddUnit(pUnit);
  m_pDraw->SetShowUnitGraphic(FALSE);
  IZoom* pZoom = MakeZoom(80, 80);
  CDrawCanvas canvas(80, 80);
  canvas.DC()->SetBkColor(0);
  m_pDraw->DrawLayers(canvas.DC(), pZoom, m_pBoard, nullptr);
  // The outline runs from pixel 20 to 70 on both axes; the label "F2" sits in its middle half.
  EXPECT_EQ(canvas.Extent(0x00FFFF).left, 20);
  EXPECT_EQ(canvas.Extent(0x00FFFF).right, 70);
  const RECT label = canvas.Extent(0x0000FF);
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
  SetDocumentVectorFont(pFonts);
  IPhysicLayer* pTop = m_pBoard->AddLayer(LAYER_TYPE_TOP, 0x0000FF, 0x00FF00);
  const POINT at = {5000, 5000};
  IText* pBrowsed = CDrawBoard::Positive(pTop)->AddText();
  pBrowsed->Set("VX", &at, 20000, 3000, 0, 0, 0, 0, 0);
  pBrowsed->SetNet(5);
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
    m_pDraw->SetComponentVisible(FALSE);
    m_pDraw->SetPartNameVisible(FALSE);
    m_pRoot = static_cast<IIctGraphicData*>(GetICreateGraphicObj()->CreateGraphicData());
    ASSERT_NE(m_pRoot, nullptr);
    m_pTop = CDrawBoard::AddLayerTo(m_pRoot->GetLayerList(), LAYER_TYPE_TOP, 0x0000FF, 0x00FF00);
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
  IPhysicLayer* pOther = CDrawBoard::AddLayerTo(m_pRoot->GetLayerList(), LAYER_TYPE_SIGNAL,
                                                0x00FF00, 0x00FF00);
  CDrawBoard::AddPad(m_pTop, {30000, 20000});
  CDrawBoard::AddPad(pOther, {30000, 20000});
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
  m_pRoot->GetProbeDB()->SetProbeType(PROBE_KIND_GUIDE, 0, &entry);
  dynamic_cast<IIctPhysicLayer*>(static_cast<ILayer*>(m_pTop))
      ->GetProbeList()
      ->CreateProbe(PROBE_KIND_GUIDE, 0, {30000, 20000});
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
  auto* pDoc = dynamic_cast<IIctPhysicLayer*>(static_cast<ILayer*>(
      CDrawBoard::AddLayerTo(m_pRoot->GetLayerList(), LAYER_TYPE_DOCUMENT, 1, 1)));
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
  EXPECT_FALSE(m_pDraw->GetDrawRect(m_pRoot, &r));
  m_pDraw->SetMapOnOtherLayers(TRUE);
  ASSERT_TRUE(m_pDraw->GetDrawRect(m_pRoot, &r));
  EXPECT_TRUE(::PtInRect(&r, owned));
}

TEST_F(DrawBoardIctTest, PrintWithoutColourPrintsTheIctColoursBlackAndKeepsThem) {
  IPad* pPad = CDrawBoard::AddPad(m_pTop, {30000, 20000});
  pPad->SetDCode(20);
  const POINT tp = {30000, 20000};
  pPad->SetTestPoint(&tp);
  pPad->SetExtInt(0);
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
  const Case cases[] = {{FALSE, TRUE, 0, 0},
                        {TRUE, TRUE, crTestPoint, crFrame},
                        {FALSE, FALSE, crTestPoint, crFrame}};
  for (const Case& c : cases) {
    m_pDraw->SetColorPrint(c.bColorPrint);
    CDrawCanvas canvas(60, 40);
    Draw(canvas, 0xFFFFFF, c.bPrinting);
    EXPECT_EQ(canvas.At(35, 15), c.crTestPoint) << c.bColorPrint << c.bPrinting;
    EXPECT_EQ(canvas.At(30, 37), c.crFrame) << c.bColorPrint << c.bPrinting;
    EXPECT_EQ(m_pDraw->GetTestPointColor(0, 0), crTestPoint);
    EXPECT_EQ(m_pDraw->GetRegionFrameColor(), crFrame);
  }
}
