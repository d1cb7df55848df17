// The picture of a whole synthetic board kept as a golden image: copper layers with every
// feature kind, a power plane shown inverse, drills, mill areas, a component, test points with
// their probes, guide and assistant pins, a wiring map on the top side with its region grid, a
// test layer, a panel and a step unit. The picture is regenerated only with VX_UPDATE_GOLDEN=1.
#include <boardkeep/IArc.h>
#include <boardkeep/IColorLine.h>
#include <boardkeep/IDraw.h>
#include <boardkeep/IDrlCircle.h>
#include <boardkeep/IDrlHole.h>
#include <boardkeep/IDrlLayer.h>
#include <boardkeep/IDrlSlot.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/IMapLine.h>
#include <boardkeep/IMapManager.h>
#include <boardkeep/IMapPt.h>
#include <boardkeep/IMillLayer.h>
#include <boardkeep/IMillPoly.h>
#include <boardkeep/IPanel.h>
#include <boardkeep/IPanelLayer.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <boardkeep/IProbe.h>
#include <boardkeep/IProbeDB.h>
#include <boardkeep/IProbeList.h>
#include <boardkeep/ISurface.h>
#include <boardkeep/ITestFoot.h>
#include <boardkeep/ITestLayer.h>
#include <boardkeep/ITestPad.h>
#include <boardkeep/ITestPart.h>
#include <boardkeep/ITestProbe.h>
#include <boardkeep/IText.h>
#include <boardkeep/IUnit.h>
#include <boardkeep/IVectorFont.h>
#include <gdi/ImageFiles.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "DrawBoard.h"
#include "DrawCanvas.h"
#include "SyntheticBoard.h"
#include "draw/DrawWorkers.h"

using bktest::CDrawBoard;
using bktest::CDrawCanvas;

namespace {

// The picture: 520 x 390 pixels at 1200 pixels a million board units, round the board's
// 400000 x 290000 units and the labelled margin of its map region. The copper fills the
// lower left; the probes and the wiring map take the right strip, the test layer, the panel
// and the step unit the strip along the top.
constexpr int WIDTH = 520;
constexpr int HEIGHT = 390;
constexpr double ZOOM = 0.0012;
constexpr POINT VIEW_CENTER = {200000, 145000};

void SetDisplay(IDraw* pDraw) {
  pDraw->SetBrowseNetMode(0);
  pDraw->SetInverseShow(TRUE);
  pDraw->SetDrawTransparent(FALSE);
  pDraw->SetShowUnitGraphic(FALSE);
  pDraw->SetProbeVisible(TRUE);
  pDraw->SetProbeSpaceVisible(TRUE);
  pDraw->SetPressBarSpaceVisible(TRUE);
  pDraw->SetMapVisible(TRUE);
  pDraw->SetMapTextColorSection(0);
  pDraw->SetMapTextColor(0xF0F000);
  pDraw->SetMapSecondTextColor(0x30A0F0);
  pDraw->SetMapTextLineColor(0xC060C0);
  pDraw->SetUnMapPtColor(0x2020F0);
  pDraw->SetMapLineColor(0, 0x40F040);
  pDraw->SetRegionFrameColor(0x909090);
  pDraw->SetMapAssistLinkColor(0xF08080);
  pDraw->SetStepPartNumber("X7");
}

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
          bNear = gx >= 0 && gy >= 0 && gx < w && gy < h && (golden.GetPixel(gx, gy) & 0xFFFFFF) == cr;
        }
      }
      bSame = bNear;
    }
  }
  golden.DeleteDC();
  return bSame;
}

// The synthetic board drawn at the golden view on nThreads threads.
std::unique_ptr<CDrawCanvas> DrawGoldenBoard(int nThreads) {
  // A board root, so that the ICT objects are drawn as well; its texts use its own fonts.
  auto* pRoot = static_cast<IIctGraphicData*>(GetICreateGraphicObj()->CreateGraphicData());
  EXPECT_NE(pRoot, nullptr);
  pRoot->GetVectorFont()->Load();
  bktest::BuildSyntheticBoard(pRoot);
  IDraw* pDraw = GetICreateGraphicObj()->CreateDraw();
  SetDisplay(pDraw);

  IZoom* pZoom = CreateZoom();
  SIZE client = {WIDTH, HEIGHT};
  pZoom->SetClientSize(&client);
  POINT center = VIEW_CENTER;
  pZoom->SetZoom(&center, ZOOM);
  auto canvas = std::make_unique<CDrawCanvas>(WIDTH, HEIGHT);
  canvas->DC()->SetBkColor(0);
  const int nDefault = CDrawWorkers::GetThreadCount();
  CDrawWorkers::SetThreadCount(nThreads);
  pDraw->DrawLayers(canvas->DC(), pZoom, pRoot, nullptr);
  CDrawWorkers::SetThreadCount(nDefault);
  pZoom->Release();
  pDraw->Release();
  pRoot->Release();
  return canvas;
}

}  // namespace

TEST(DrawGoldenTest, SyntheticBoardMatchesItsGoldenPicture) {
  const std::unique_ptr<CDrawCanvas> pCanvas = DrawGoldenBoard(CDrawWorkers::GetThreadCount());
  CDrawCanvas& canvas = *pCanvas;
  const std::string sGolden = std::string(BOARDKEEP_TEST_DIR) + "/golden/draw-board.png";
  ASSERT_TRUE(Png_SaveFile(canvas.Bitmap(), "draw-board.actual.png"));
  const char* pszUpdate = std::getenv("VX_UPDATE_GOLDEN");
  if (pszUpdate != nullptr && *pszUpdate == '1') {
    ASSERT_TRUE(Png_SaveFile(canvas.Bitmap(), sGolden.c_str()));
  }
  HBITMAP hGolden = Png_LoadFile(sGolden.c_str());
  ASSERT_NE(hGolden, nullptr) << sGolden;
  EXPECT_TRUE(NearlyEqual(canvas, hGolden, WIDTH, HEIGHT)) << "see draw-board.actual.png in the folder the test ran in";
  DeleteObject(hGolden);
}

// The layers the worker pool draws side by side, finished with their marks, test points, probes
// and map on the calling thread, give the picture of every layer drawn in turn, pixel for pixel.
TEST(DrawGoldenTest, LayersDrawnSideBySideKeepEveryPixel) {
  const std::unique_ptr<CDrawCanvas> pInTurn = DrawGoldenBoard(1);
  const std::unique_ptr<CDrawCanvas> pSideBySide = DrawGoldenBoard(4);
  int nDiffering = 0;
  for (int y = 0; y < HEIGHT; y++) {
    for (int x = 0; x < WIDTH; x++) nDiffering += pInTurn->At(x, y) != pSideBySide->At(x, y);
  }
  EXPECT_EQ(nDiffering, 0);
}
