// The board checks' dialogs and the output pane after a net spacing run, as a person sees them
// on an X server (Xvfb), in the three languages, each checked to show its window in its language.
#include <ShotCheck.h>
#include <XvfbRun.h>
#include <base/Language.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/IMillLayer.h>
#include <stagehand/OutputBar.h>
#include <strakel/Function_CheckNetSpace.h>
#include <strakel/Function_CheckSoldermask.h>
#include <ui/BCGPFrameWnd.h>
#include <ui/WinApp.h>

#include <cstdlib>

#include "BoardCheckFixture.h"

using boardcheck_test::CMilHost;
using nettest::CNetBoard;
using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

namespace {

// Photographs three check dialogs and the output pane in each language. The parent test starts the
// child on an X server. The child fills one board, then for each language queues a dialog script
// and runs the command that opens that dialog. The three dialogs are cancelled after their shot,
// while the pane is shot after a check that really ran. The names here form the shot paths in the
// child and are also handed to the parent's check, so a name changed in one place must change in
// the other.
const char* const kBoardCheckShots[] = {"netspace", "millspace", "soldermask", "output"};
// Indexed together with kLocales in the child, so both lists must keep the same order.
const char* const kBoardCheckLanguages[] = {"en", "zh", "zh-tw"};

// The dialog shot and cancelled.
void ShootAndCancel(UINT nId, const char* out, const char* pszShot, const char* pszLanguage, const char* pszCheck) {
  // Captures by value because the script runs only after this function has returned, when the
  // caller starts the command. The strings behind the pointers must still exist then.
  Prompts().ExpectDialog(nId, DriveDialog([=](CDialogDriver& d) {
                           vx::test::ShowAndShootDialogIn(d.Dialog(), vx::test::ShotPath(out, pszShot, pszLanguage),
                                                          pszCheck);
                           d.Press(IDCANCEL);
                         }));
}

// A board with two shorts and a near miss on Top and a mill layer as the working layer.
void Populate(CMilHost& host) {
  // The board only serves to fill the host's graphic data. It goes out of scope here while the
  // checks go on using the layers.
  CNetBoard board(host.m_pData);
  IPhysicLayer* pTop = board.AddGraphic(LAYER_TYPE_TOP, "Top");
  CNetBoard::Pad(pTop, 0, 0, 2000)->SetNet(0);
  // The pads are 2000 across, so this one leaves a gap of 400 units (4 mil) to the first and the
  // next one leaves 200 (2 mil). Both are below the 6 mil typed in ShootOutput, while the track is
  // more than 60 mil away from the pads.
  CNetBoard::Pad(pTop, 2400, 0, 2000)->SetNet(1);
  CNetBoard::Pad(pTop, 0, 2200, 2000)->SetNet(2);
  CNetBoard::Track(pTop, POINT{10000, 0}, POINT{10000, 20000}, 1000)->SetNet(3);
  host.m_pData->SetNetCount(4);
  ILayerList* pList = host.m_pData->GetLayerList();
  auto* pMill = static_cast<IMillLayer*>(pList->CreateLayer(LAYER_KIND_MILL));
  pMill->SetName("Mill");
  // Takes the last layer as the working layer, which relies on CreateLayer adding the mill layer
  // at the end of the list.
  pList->SetCurrentLayer(pList->GetLayerCount() - 1);
}

// The output pane docked in a frame after a run of the net spacing check.
void ShootOutput(CMilHost& host, const char* out, const char* pszLanguage) {
  auto* pFrame = new CBCGPFrameWnd;
  ASSERT_TRUE(pFrame->Create(nullptr, "Board checks", WS_OVERLAPPEDWINDOW, CRect(0, 0, 640, 320)));
  pFrame->EnableDocking(CBRS_ALIGN_ANY);
  auto* pOutput = new COutputBar;
  pOutput->SetFunctionModuleInfo(&host);
  ASSERT_TRUE(pOutput->Create("Output", pFrame, CSize(620, 260), TRUE, 0xE805, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM));
  pOutput->EnableDocking(CBRS_ALIGN_ANY);
  pFrame->DockControlBar(pOutput);
  pFrame->RecalcLayout();
  // From here GetOutputWnd returns the real pane, so this must come before the command that writes
  // its findings.
  host.m_pOutput = pOutput;
  boardcheck_test::ExpectSpacingDialog(IDD_CHECK_NET_SPACE, "6");
  CFunction_CheckNetSpace().OnThreadCommand(&host);
  pFrame->ShowWindow(SW_SHOW);
  EXPECT_TRUE(vx::test::WaitUntilShown(pFrame));
  const vx::test::CShot shot = vx::test::ShootWindow(pFrame, vx::test::ShotPath(out, "output", pszLanguage));
  // Counts dark pixels only inside the pane's own area, so that the frame's caption and borders
  // cannot make an empty pane pass.
  EXPECT_GT(shot.CountDark(vx::test::AreaInShot(pFrame, pOutput)), 200);
  // The host outlives the pane and is used again for the next language, so it must drop the
  // pointer before the pane is deleted.
  host.m_pOutput = nullptr;
  pOutput->ResetContent();
  // The frame is not deleted here because a frame window deletes itself when it is destroyed. The
  // bar does not, so it is deleted afterwards.
  pFrame->DestroyWindow();
  delete pOutput;
}

VX_CHILD_TEST(BoardCheckScreenshotChild, ShowChecksOnScreen, vx::test::kScreenshotOutVar) {
  const char* out = std::getenv(vx::test::kScreenshotOutVar);
  CMilHost host;
  Populate(host);
  const LCID old = GetThreadLocale();
  const LCID kLocales[] = {vx::kLangEnglish, vx::kLangSimplifiedChinese, vx::kLangTraditionalChinese};
  for (int i = 0; i < 3; ++i) {
    SetThreadLocale(kLocales[i]);
    const char* pszLanguage = kBoardCheckLanguages[i];
    // The dialog check knows a single "zh" for both Chinese variants, while the file names keep
    // them apart.
    const char* pszCheck = i == 0 ? "en" : "zh";
    ShootAndCancel(IDD_CHECK_NET_SPACE, out, "netspace", pszLanguage, pszCheck);
    CFunction_CheckNetSpace().OnThreadCommand(&host);
    ShootAndCancel(IDD_CHECK_MILL_SPACE, out, "millspace", pszLanguage, pszCheck);
    CFunction_CheckMillSpace().OnThreadCommand(&host);
    ShootAndCancel(IDD_CHECK_SOLDERMASK, out, "soldermask", pszLanguage, pszCheck);
    CFunction_CheckSoldermask().OnThreadCommand(&host);
    ShootOutput(host, out, pszLanguage);
  }
  // The locale belongs to the thread, so it is put back for whatever runs next on it.
  SetThreadLocale(old);
}

TEST(BoardCheckScreenshot, DialogsAndOutputUnderXvfbInThreeLanguages) {
  if (!vx::test::HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed: the real-window screenshots are not taken";
  vx::test::ExpectShotsOnXvfb("BoardCheckScreenshotChild.*", "vexa-board-checks", kBoardCheckShots,
                              kBoardCheckLanguages);
}

}  // namespace
