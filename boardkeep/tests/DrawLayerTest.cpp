// Layer and board drawing: the spatial index against plain culling, a feature moved after the
// index was built, layer order, marks, and the picture of a synthetic board kept as a golden
// image (regenerated only with VX_UPDATE_GOLDEN=1).
#include <boardkeep/IArc.h>
#include <boardkeep/IDraw.h>
#include <gdi/ImageFiles.h>
#include <gtest/gtest.h>

#include <cstdlib>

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
  IPhysicLayer* pPower = m_pBoard->AddLayer(LAYER_TYPE_POWERGROUND, 0x808000, 0x808000);
  IPhysicLayer* pTop = m_pBoard->AddLayer(LAYER_TYPE_TOP, 0x00C0FF, 0x00A000);
  IPhysicLayer* pBottom = m_pBoard->AddLayer(LAYER_TYPE_BOTTOM, 0xFF8040, 0xC04000);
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
  pBottom->AddMark({120000, 110000});
  m_pDraw->SetInverseShow(TRUE);
  m_pDraw->SetDrawTransparent(FALSE);

  const int w = 160, h = 120;
  IZoom* pZoom = MakeZoom(w, h, 0.0006);
  CDrawCanvas canvas(w, h);
  canvas.DC()->SetBkColor(0);
  m_pDraw->DrawLayers(canvas.DC(), pZoom, m_pBoard, nullptr);
  pZoom->Release();

  const std::string sGolden = std::string(BOARDKEEP_TEST_DIR) + "/golden/draw-board.png";
  ASSERT_TRUE(Png_SaveFile(canvas.Bitmap(), "draw-board.actual.png"));
  const char* pszUpdate = std::getenv("VX_UPDATE_GOLDEN");
  if (pszUpdate != nullptr && *pszUpdate == '1') {
    ASSERT_TRUE(Png_SaveFile(canvas.Bitmap(), sGolden.c_str()));
  }
  HBITMAP hGolden = Png_LoadFile(sGolden.c_str());
  ASSERT_NE(hGolden, nullptr) << sGolden;
  EXPECT_TRUE(NearlyEqual(canvas, hGolden, w, h))
      << "see draw-board.actual.png in the test folder";
  DeleteObject(hGolden);
}
