// "Output Gerber" and "Output IPC-356-D" in each language: their captions, and screenshots on a
// fresh X server in English, simplified and traditional Chinese.
#include <DialogScript.h>
#include <ShotCheck.h>
#include <WindowGrab.h>
#include <XvfbRun.h>
#include <base/Language.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/IPhysicLayer.h>
#include <gtest/gtest.h>
#include <strakel/Function_OutputGerber.h>
#include <testing/PromptScript.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "DrillOutputHost.h"
#include "output/Ipc356OutputDlg.h"
#include "output/OutputGerberDlg.h"
#include "res/StrakelResource.h"

using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

namespace fs = std::filesystem;

namespace {

// One table of languages drives both the caption test and the screenshots. The caption test opens
// the two dialogs directly and compares their titles. The screenshot child opens the Gerber dialog
// through its command, on a host with three layers, and the IPC dialog directly. Its parent runs
// it on an X server and then looks for one image per dialog and language. Scripts are queued in
// the order in which the dialogs open.
const struct {
  LANGID lang;
  const char* pszShot;  ///< the language as the screenshot check names it
  // Must differ in each row, since both Chinese rows share "zh" above and their images would
  // otherwise overwrite each other. The parent test spells out the same three tags.
  const char* pszFile;
  const char* pszGerber;
  const char* pszIpc;
} kCamLanguages[] = {{vx::kLangEnglish, "en", "en", "Output Gerber", "Output IPC-356-D"},
                     {vx::kLangSimplifiedChinese, "zh", "sc", "输出 Gerber", "输出 IPC-356-D"},
                     {vx::kLangTraditionalChinese, "zh", "tc", "輸出 Gerber", "輸出 IPC-356-D"}};

TEST(CamDialogTest, CaptionsInEachLanguage) {
  const LCID old = GetThreadLocale();
  for (const auto& c : kCamLanguages) {
    SetThreadLocale(c.lang);
    // Both scripts are queued before either dialog opens, in the order of the DoModal calls below.
    // The lambda copies nId because the loop variable is gone when the script runs, while c lives
    // until the end of the pass.
    for (UINT nId : {IDD_OUTPUT_GERBER, IDD_OUTPUT_IPC356})
      Prompts().ExpectDialog(nId, DriveDialog([&, nId](CDialogDriver& d) {
                               CString sCaption;
                               d.Dialog()->GetWindowText(sCaption);
                               EXPECT_STREQ(sCaption, nId == IDD_OUTPUT_GERBER ? c.pszGerber : c.pszIpc);
                               d.Press(IDCANCEL);
                             }));
    COutputGerberDlg gerber;
    gerber.DoModal();
    CIpc356OutputDlg ipc;
    ipc.DoModal();
  }
  SetThreadLocale(old);
  // Without this, a dialog that never opened would leave its caption unchecked and the test would
  // still pass.
  Prompts().CheckAllUsed();
}

// Runs only as the child of the test below, on the X server it started.
VX_CHILD_TEST(CamDialogScreenshotChild, ShowDialogsOnScreen, vx::test::kScreenshotOutVar) {
  const std::string out = std::getenv(vx::test::kScreenshotOutVar);
  drilltest::CDrillOutputHost host;
  // Three layers give the dialog's list rows to show.
  for (const char* pszName : {"top.gbr", "bottom.gbr", "silk-top.gbr"}) {
    IPhysicLayer* pLayer = host.m_pFactory->CreatePhysicLayer();
    pLayer->SetName(pszName);
    host.m_pData->GetLayerList()->AddLayer(pLayer);
  }
  host.m_pData->SetJobName("/tmp/job");
  const LCID old = GetThreadLocale();
  for (const auto& c : kCamLanguages) {
    SetThreadLocale(c.lang);
    Prompts().ExpectDialog(IDD_OUTPUT_GERBER, DriveDialog([&](CDialogDriver& d) {
                             COutputLayerListCtrl& list = d.As<COutputGerberDlg>()->m_listLayers;
                             d.Press(IDC_ALL_ON);
                             // Fills two cells of the second row, so that the picture also shows
                             // text in these columns.
                             list.SetItemText(1, 1, "Y");
                             list.SetItemText(1, 2, "90");
                             // The parent builds the same name from its path, for example the path
                             // followed by "-gerber-sc.png", so the two must be changed together.
                             vx::test::ShowAndShootDialogIn(d.Dialog(), out + "-gerber-" + c.pszFile + ".png",
                                                            c.pszShot);
                             d.Press(IDCANCEL);
                           }));
    CFunction_OutputGerber command;
    command.OnCommand(&host);
    Prompts().ExpectDialog(IDD_OUTPUT_IPC356, DriveDialog([&](CDialogDriver& d) {
                             // The path is only there to be seen: the dialog is cancelled after
                             // the shot.
                             d.Type(IDC_IPC_PATH, "/tmp/job/board.net");
                             d.Check(IDC_IPC_MM);
                             vx::test::ShowAndShootDialogIn(d.Dialog(), out + "-ipc-" + c.pszFile + ".png", c.pszShot);
                             d.Press(IDCANCEL);
                           }));
    CIpc356OutputDlg dlg;
    dlg.DoModal();
  }
  SetThreadLocale(old);
}

TEST(CamDialogScreenshot, DialogsUnderXvfb) {
  if (!vx::test::HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed: the real-window screenshots are not taken";
  bool bKeep = false;
  const std::string path = vx::test::ScreenshotPath("strakel-cam-output", bKeep);
  // The path is a common prefix for the images and the log. A nonzero result means the child
  // failed, and there is no point in looking for images then.
  ASSERT_EQ(vx::test::RunOnXvfb("CamDialogScreenshotChild.*", path), 0) << vx::test::ChildFailed(path);
  for (const char* pszDialog : {"-gerber-", "-ipc-"})
    for (const char* pszLanguage : {"en", "sc", "tc"}) {
      const std::string shot = path + pszDialog + pszLanguage + ".png";
      ASSERT_TRUE(fs::exists(shot)) << shot;
      // An image that exists but is almost empty must fail too, hence the lower limit on its size.
      EXPECT_GT(fs::file_size(shot), 1000u) << shot;
      if (!bKeep) fs::remove(shot);
    }
  // Comes last, so an assertion that fails above returns first and leaves the log for inspection.
  if (!bKeep) fs::remove(path + ".log");
}

}  // namespace
