// The add-probe tool on a board view on Xvfb, captured from the screen: the "Add probe" dialog
// on the view's lower left with a 3 x 2 matrix of guide pins on the cursor, then the pins that
// a click placed.
#include <MouseScript.h>
#include <ShotCheck.h>
#include <XvfbRun.h>
#include <boardkeep/IDraw.h>
#include <boardkeep/IIctGraphicData.h>
#include <corekit/IZoom.h>
#include <gtest/gtest.h>
#include <nailsmith/FunctionE_AddOtherProbe.h>
#include <ui/WinApp.h>

#include <cstdlib>

#include "NailBoard.h"
#include "ShotBoardView.h"
#include "addprobe/AddProbeDlg.h"
#include "res/NailsmithResource.h"

namespace {

constexpr UINT kAddProbeToolId = 33001;
constexpr COLORREF kPinColor = RGB(255, 0, 255);
const char* const kAddProbeViewShots[] = {"ghost", "placed"};
const char* const kAddProbeViewLanguages[] = {"en"};

// Runs only as the child of the test below, on the X server it started.
VX_CHILD_TEST(AddProbeViewScreenshotChild, MatrixGhostAndPlacedPins, vx::test::kScreenshotOutVar) {
  const std::string out = std::getenv(vx::test::kScreenshotOutVar);
  CSystemManager manager(GetICreateGraphicObj());
  auto* pRoot = dynamic_cast<IIctGraphicData*>(manager.GetGraphicData());
  ASSERT_NE(nullptr, pRoot);
  pRoot->AddRef();
  nstest::CNailBoard board{CQvRef<IIctGraphicData>(pRoot)};
  PROBE_TYPE_ENTRY guide = nstest::Type("Guide-80", 8000, 2000);
  guide.crColor = kPinColor;
  board.SetType(PROBE_KIND_GUIDE, 0, guide);
  board.AddPart("U1", 0, tftest::Soic8(), 0, {60000, 240000});
  ILayerList* pLayers = pRoot->GetLayerList();
  pLayers->SetCurrentLayer(pLayers->FindLayerByType(LAYER_TYPE_TOP));

  nstest::CShotBoardView shown(manager, "AddProbeShot", 640, 480);
  ASSERT_TRUE(shown.IsOpen());
  CBaseGraphicView* pView = shown.View();
  pView->GetDraw()->SetProbeVisible(TRUE);
  pView->GetDraw()->SetGuidePinVisible(TRUE);
  RECT rcBoard = {0, 0, 400000, 300000};
  pView->GetZoom()->SetViewRect(&rcBoard);
  auto* pTool = new CFunctionE_AddOtherProbe;
  pTool->SetID(kAddProbeToolId);
  pView->AddFunctionModule(pTool);
  vx::test::CMouseScript mouse(pView);
  pView->OnCommandRange(kAddProbeToolId);
  CAddProbeDlg* pDlg = pTool->GetDialog();
  ASSERT_NE(nullptr, pDlg);
  pDlg->CheckDlgButton(IDC_ADD_MATRIX_CHECK, BST_CHECKED);
  pDlg->ReadControls();
  pDlg->m_nMatrixCountX = 3;
  pDlg->m_nMatrixCountY = 2;
  pDlg->m_nMatrixStepX = 20000;
  pDlg->m_nMatrixStepY = 15000;
  auto pixelOf = [&](POINT pt) {
    pView->GetZoom()->LPtoDP(&pt);
    return CPoint(pt);
  };
  EXPECT_TRUE(vx::test::WaitUntilShown(shown.Frame()));
  mouse.MoveTo(pixelOf({240000, 180000}));
  EXPECT_TRUE(vx::test::WaitUntilShown(shown.Frame()));
  const vx::test::CShot ghost = vx::test::ShootWindow(shown.Frame(), vx::test::ShotPath(out, "ghost", "en"));

  mouse.LeftClick();
  mouse.MoveTo(pixelOf({380000, 20000}));
  EXPECT_TRUE(vx::test::WaitUntilShown(shown.Frame()));
  const vx::test::CShot placed = vx::test::ShootWindow(shown.Frame(), vx::test::ShotPath(out, "placed", "en"));
  EXPECT_EQ(6, board.Side(true)->GetProbeList()->GetProbe2Count());
  // The placed pins are drawn in their type's colour; the cursor shape is drawn inverted.
  EXPECT_GT(placed.Count(kPinColor), ghost.Count(kPinColor) + 100);
}

TEST(AddProbeViewScreenshot, MatrixGhostAndPlacedPinsUnderXvfb) {
  if (!vx::test::HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed: the real-window screenshots are not taken";
  vx::test::ExpectShotsOnXvfb("AddProbeViewScreenshotChild.*", "vexa-addprobe-view", kAddProbeViewShots,
                              kAddProbeViewLanguages);
}

}  // namespace
