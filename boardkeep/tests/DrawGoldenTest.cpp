// The picture of a whole synthetic board kept as a golden image: copper layers with every
// feature kind, a power plane shown inverse, drills, mill areas, a component, test points with
// their probes, guide and assistant pins, a wiring map on the top side with its region grid, a
// test layer, a panel and a step unit. A picture that differs is kept in the build tree.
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
#include <testing/Golden.h>

#include <filesystem>
#include <memory>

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
// a pixel's shift at an edge is tolerated, a missing or extra feature is not. A failure names
// the first pixel, row by row, that matches none of them.
::testing::AssertionResult NearlyEqual(CDrawCanvas& actual, HBITMAP hGolden, int w, int h) {
  CDC golden;
  golden.AttachSurface(hGolden);
  ::testing::AssertionResult result = ::testing::AssertionSuccess();
  for (int y = 0; y < h && result; y++) {
    for (int x = 0; x < w && result; x++) {
      const COLORREF cr = actual.At(x, y) & 0xFFFFFF;
      bool bNear = false;
      for (int dy = -1; dy <= 1 && !bNear; dy++) {
        for (int dx = -1; dx <= 1 && !bNear; dx++) {
          const int gx = x + dx, gy = y + dy;
          bNear = gx >= 0 && gy >= 0 && gx < w && gy < h && (golden.GetPixel(gx, gy) & 0xFFFFFF) == cr;
        }
      }
      if (!bNear)
        result = ::testing::AssertionFailure() << "first differing pixel (" << x << ", " << y << "): actual 0x"
                                               << std::hex << cr << ", golden 0x" << (golden.GetPixel(x, y) & 0xFFFFFF);
    }
  }
  golden.DeleteDC();
  return result;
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
  const std::filesystem::path golden = std::filesystem::path(BOARDKEEP_TEST_DIR) / "golden" / "draw-board.png";
  HBITMAP hGolden = Png_LoadFile(golden.c_str());
  const ::testing::AssertionResult same = hGolden != nullptr ? NearlyEqual(canvas, hGolden, WIDTH, HEIGHT)
                                                             : ::testing::AssertionFailure() << "no golden picture";
  if (hGolden != nullptr) DeleteObject(hGolden);
  if (same) {
    vx::test::ForgetGoldenActual(golden);
    return;
  }
  const std::filesystem::path actual = vx::test::GoldenActualPath(golden);
  ASSERT_TRUE(Png_SaveFile(canvas.Bitmap(), actual.c_str())) << actual;
  ADD_FAILURE() << golden.string() << ": " << same.message() << "\nthe actual picture is in " << actual.string();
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
