// The probe edit tools on Xvfb: the "Change probes" and "Move probe" dialogs in the three
// languages, and a row of probes on a board view staggered with the move dialog's button after a
// rectangle selection and a right click, captured from the screen.
#include <DialogScript.h>
#include <IUnitInfo.h>
#include <stagehand/SystemManager.h>
#include <MouseScript.h>
#include <ShotCheck.h>
#include <XvfbRun.h>
#include <base/Language.h>
#include <boardkeep/IDraw.h>
#include <corekit/IReg.h>
#include <corekit/IZoom.h>
#include <gtest/gtest.h>
#include <nailsmith/ProbeEditTools.h>
#include <testing/PromptScript.h>
#include <ui/WinApp.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "ProbeEditBoard.h"
#include "ShotBoardView.h"
#include "probeedit/MoveProbeDlg.h"
#include "res/NailsmithResource.h"

using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

namespace {

// The tool is registered under this ID and later started by passing the same ID to OnCommandRange,
// so both places have to use the one constant.
constexpr UINT kToolId = 33001;
// The names must match those the child tests pass to ShotPath, because the parent tests hand these
// lists on as the shots to expect: two dialogs in three languages and two views in English.
const char* const kDialogShots[] = {"change", "move"};
const char* const kProbeEditLanguages[] = {"en", "zh", "zh-tw"};
const char* const kViewShots[] = {"row", "stagger"};
const char* const kEnglish[] = {"en"};

// Runs only as the child of the test below, on the X server it started.
VX_CHILD_TEST(ProbeEditScreenshotChild, DialogsInThreeLanguages, vx::test::kScreenshotOutVar) {
  const std::string out = std::getenv(vx::test::kScreenshotOutVar);
  nstest::CNailBoard board;
  board.SetType(PROBE_KIND_SMD, 0, nstest::Type("SMD-100", 1000, 1000));
  board.SetType(PROBE_KIND_SMD, 1, nstest::Type("SMD-75", 750, 1000));
  nstest::CEditHost host(board);
  ILayerList* pLayers = board.Root()->GetLayerList();
  pLayers->SetCurrentLayer(pLayers->FindLayerByType(LAYER_TYPE_TOP));
  std::vector<IProbe*> probes;
  // The type indexes come out as 0, 1, 0 and -1, which gives the change dialog two real types and
  // one unprobed probe to show.
  for (int i = 0; i < 4; ++i) {
    IPad* pPad = nstest::AddSquarePad(board, true, {10000 + i * 10000, 10000}, 3000);
    probes.push_back(nstest::AddProbeOnPad(board, true, pPad, PROBE_KIND_SMD, i == 3 ? -1 : i % 2));
    host.m_editView.Select(board.Root(), probes.back());
  }
  const LCID old = GetThreadLocale();
  const LCID kLocales[] = {vx::kLangEnglish, vx::kLangSimplifiedChinese, vx::kLangTraditionalChinese};
  for (int i = 0; i < 3; ++i) {
    SetThreadLocale(kLocales[i]);
    const char* pszCheck = i == 0 ? "en" : "zh";
    const std::string changePath = vx::test::ShotPath(out, "change", kProbeEditLanguages[i]);
    // The script is queued before DoFunction, which opens the dialog and runs it there. Capturing
    // by reference works because the dialog ends within the same pass of the loop.
    Prompts().ExpectDialog(IDD_CHANGE_PROBES, DriveDialog([&](CDialogDriver& d) {
                             d.Check(IDC_CHANGE_BY_SHAPE);
                             d.Press(IDC_CHANGE_BY_SHAPE);
                             d.Choose(IDC_CHANGE_SHAPE_LIST, 1);
                             vx::test::ShowAndShootDialogIn(d.Dialog(), changePath, pszCheck);
                             d.Press(IDCANCEL);
                           }));
    CFunctionE_ChangeProbeNo change;
    change.DoFunction(&host, nullptr, CPoint());
    // A new tool per pass makes its dialog after the locale is set. DoFunction returns with this
    // dialog still open, so the picture is taken afterwards and not by a queued script.
    CFunctionE_MoveProbe move;
    move.OnCommand(&host);
    ASSERT_EQ(1, move.DoFunction(&host, nullptr, CPoint()));
    vx::test::ShowAndShootDialogIn(move.GetDialog(), vx::test::ShotPath(out, "move", kProbeEditLanguages[i]), pszCheck);
  }
  SetThreadLocale(old);
  IReg::RegDeleteKeyTree(kMoveProbeKey);
}

// A row of six probes on pads, selected by a rectangle and staggered along y by the dialog.
VX_CHILD_TEST(ProbeEditViewScreenshotChild, StaggeredRow, vx::test::kScreenshotOutVar) {
  const std::string out = std::getenv(vx::test::kScreenshotOutVar);
  CSystemManager manager(GetICreateGraphicObj());
  auto* pRoot = dynamic_cast<IIctGraphicData*>(manager.GetGraphicData());
  ASSERT_NE(nullptr, pRoot);
  // The CQvRef given to the board releases one reference when it goes. This extra one is for it,
  // so the manager keeps its own.
  pRoot->AddRef();
  nstest::CNailBoard board{CQvRef<IIctGraphicData>(pRoot)};
  board.SetType(PROBE_KIND_SMD, 0, nstest::Type("SMD-100", 1000, 1000));
  std::vector<IProbe*> probes;
  for (int i = 0; i < 6; ++i) {
    IPad* pPad = nstest::AddSquarePad(board, true, {6000 + i * 5000, 15000}, 3000);
    probes.push_back(nstest::AddProbeOnPad(board, true, pPad, PROBE_KIND_SMD, 0));
  }
  ILayerList* pLayers = pRoot->GetLayerList();
  pLayers->SetCurrentLayer(pLayers->FindLayerByType(LAYER_TYPE_TOP));

  nstest::CShotBoardView shown(manager, "ProbeEditShot", 640, 480);
  ASSERT_TRUE(shown.IsOpen());
  CBaseGraphicView* pView = shown.View();
  pView->GetDraw()->SetProbeVisible(TRUE);
  RECT rcBoard = {0, 0, 40000, 30000};
  pView->GetZoom()->SetViewRect(&rcBoard);
  auto* pTool = new CFunctionE_MoveProbe;
  pTool->SetID(kToolId);
  pView->AddFunctionModule(pTool);
  pView->OnSelectRect();
  vx::test::CMouseScript mouse(pView);
  // The point is taken by value, so LPtoDP converts a copy. The zoom is read at the time of the
  // call, hence the pixels fit the picture only after SetViewRect.
  auto pixelOf = [&](POINT pt) {
    pView->GetZoom()->LPtoDP(&pt);
    return CPoint(pt);
  };
  manager.GetUnitInfo()->SetUnit(2);
  pView->OnCommandRange(kToolId);
  // Opposite corners of the selection rectangle. It spans x 1000 to 39000 and y 10000 to 20000,
  // and the pads reach from 4500 to 32500 and from 13500 to 16500, so the whole row lies inside.
  mouse.MoveTo(pixelOf({1000, 10000})).LeftClick();
  mouse.MoveTo(pixelOf({39000, 20000})).LeftClick();
  EXPECT_TRUE(vx::test::WaitUntilShown(shown.Frame()));
  const vx::test::CShot row = vx::test::ShootWindow(shown.Frame(), vx::test::ShotPath(out, "row", "en"));

  mouse.MoveTo(pixelOf({20000, 25000})).RightClick();
  CMoveProbeDlg* pDlg = pTool->GetDialog();
  ASSERT_NE(nullptr, pDlg);
  CDialogDriver driver(pDlg);
  driver.Type(IDC_MOVE_STEP, "10");  // mil
  // The press reads the field: 10 mil are 1000 board units. The D key then moves right by that
  // same step. Both shifts stay within the 1500 from a pad's centre to its edge.
  driver.Press(IDC_MOVE_FIRST + CFunctionE_MoveProbe::MOVE_STAGGER_Y);
  mouse.Char('d');
  EXPECT_TRUE(vx::test::WaitUntilShown(shown.Frame()));
  const vx::test::CShot staggered = vx::test::ShootWindow(shown.Frame(), vx::test::ShotPath(out, "stagger", "en"));
  for (size_t i = 0; i < probes.size(); ++i) {
    POINT pt = nstest::PositionOf(probes[i]);
    EXPECT_EQ(i % 2 == 0 ? 16000 : 14000, pt.y) << i;
    EXPECT_EQ(6000 + static_cast<LONG>(i) * 5000 + 1000, pt.x) << i;
  }
  // The probes are drawn where they went: the row of pads looks different.
  const CRect rcRow(pixelOf({3000, 18000}), pixelOf({37000, 12000}));
  // Board y grows upwards and pixel y downwards, so the corner with y 18000 gives the top of the
  // rectangle. Swapped corners would leave the loops below without a pass and the count at 0.
  int nChanged = 0;
  for (int y = rcRow.top; y < rcRow.bottom; ++y)
    for (int x = rcRow.left; x < rcRow.right; ++x) nChanged += row.GetPixel(x, y) != staggered.GetPixel(x, y);
  EXPECT_GT(nChanged, 100);
  IReg::RegDeleteKeyTree(kMoveProbeKey);
}

// The parent starts the child tests by the filter and then expects 2 x 3 shots. Without Xvfb it
// skips, so a machine lacking it reports no failure.
TEST(ProbeEditScreenshot, DialogsUnderXvfbInThreeLanguages) {
  if (!vx::test::HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed: the real-window screenshots are not taken";
  vx::test::ExpectShotsOnXvfb("ProbeEditScreenshotChild.*", "vexa-probeedit", kDialogShots, kProbeEditLanguages);
}

TEST(ProbeEditScreenshot, StaggeredRowOnAViewUnderXvfb) {
  if (!vx::test::HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed: the real-window screenshots are not taken";
  vx::test::ExpectShotsOnXvfb("ProbeEditViewScreenshotChild.*", "vexa-probeedit-view", kViewShots, kEnglish);
}

}  // namespace
