// Layer and board drawing: the spatial index against plain culling, a feature moved after the
// index was built, layer order, marks, the drawn extent and the step-unit outlines.
#include <boardkeep/IDraw.h>
#include <boardkeep/ISurface.h>
#include <boardkeep/IUnit.h>
#include <gtest/gtest.h>

#include "DrawBoard.h"
#include "DrawCanvas.h"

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
