// The "Output Pin-map" dialog on an X server (Xvfb), in English, simplified and traditional
// Chinese: DXF chosen, both sides ticked, and misc rows with their Mirror and Rotation cells.
#include <DialogScript.h>
#include <ShotCheck.h>
#include <XvfbRun.h>
#include <base/Language.h>
#include <gtest/gtest.h>
#include <strakel/OutputLayerListCtrl.h>
#include <ui/WinApp.h>

#include <cstdlib>
#include <string>

#include "PinMapBoard.h"
#include "res/OutputMapResource.h"
#include "ShotLanguages.h"

using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;
using vx::test::ShotPath;

using tftest::kShotLanguages;
using tftest::LanguageOf;

namespace {

// The parent test at the end starts the X server, runs the child test on it and expects one
// picture per name and language; the output place reaches the child through an environment
// variable. The child builds one board, then for each language sets the thread locale, scripts the
// dialog and opens it with the module's command. The name listed here has to be the one the child
// passes to ShotPath, or the parent looks for pictures under another name.
const char* const kOutputMapShots[] = {"pinmap"};
// Runs only as the child of the test below, on the X server it started.
VX_CHILD_TEST(OutputMapScreenshotChild, ShowDialogOnScreen, vx::test::kScreenshotOutVar) {
  const std::string out = std::getenv(vx::test::kScreenshotOutVar);
  const LCID old = GetThreadLocale();
  pmtest::CPinMapBoard board;
  board.m_root->SetJobName("/jobs/B12");
  board.FreePoint(board.m_pMisc, {0, 0}, 1, 0, 2000);
  // A second document layer gives the misc list its row 1, which the script ticks below.
  IIctPhysicLayer* pSilk = static_cast<IIctPhysicLayer*>(
      bktest::CDrawBoard::AddLayerTo(board.m_root->GetLayerList(), LAYER_TYPE_DOCUMENT, 0xFF, 0xFF));
  pSilk->SetName("Assembly");
  board.FreePoint(pSilk, {0, 0}, 2, 0, 2000);
  for (const char* pszLanguage : kShotLanguages) {
    SetThreadLocale(LanguageOf(pszLanguage));
    // Every language but "en" takes the "zh" check, so both Chinese variants share one.
    const char* pszCheck = std::string(pszLanguage) == "en" ? "en" : "zh";
    pmtest::CFreshOutputMap module;
    // The script is queued first and runs once OnCommand opens the dialog; it captures by
    // reference, so both calls stay in the same pass of the loop.
    Prompts().ExpectDialog(IDD_OUTPUT_MAP, DriveDialog([&](CDialogDriver& d) {
                             d.Check(IDC_MAP_TOP);
                             d.Check(IDC_MAP_BOTTOM);
                             d.Check(IDC_MAP_BOTTOM_MIRROR_X);
                             d.Type(IDC_MAP_TOP_PATH, "/jobs/B12/top.gbx");
                             d.Type(IDC_MAP_BOTTOM_PATH, "/jobs/B12/bottom.gbx");
                             d.Choose(IDC_MAP_FORMAT, 1);
                             auto* pList = static_cast<COutputLayerListCtrl*>(d.Item(IDC_MAP_MISC_LAYERS));
                             pList->SetCheck(0, TRUE);
                             // Column 1 holds the mirror axes, column 2 the rotation in degrees.
                             pList->SetItemText(0, 1, "X");
                             pList->SetItemText(0, 2, "90");
                             pList->SetCheck(1, TRUE);
                             pList->SetItemText(1, 1, "X,Y");
                             pList->SetItemText(1, 2, "270");
                             vx::test::ShowAndShootDialogIn(d.Dialog(), ShotPath(out, "pinmap", pszLanguage), pszCheck);
                             d.Press(IDCANCEL);
                           }));
    module.OnCommand(&board);
  }
  SetThreadLocale(old);
}

TEST(OutputMapScreenshot, DialogUnderXvfb) {
  if (!vx::test::HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed: the real-window screenshots are not taken";
  vx::test::ExpectShotsOnXvfb("OutputMapScreenshotChild.*", "testforge-output-map", kOutputMapShots, kShotLanguages);
}

}  // namespace
