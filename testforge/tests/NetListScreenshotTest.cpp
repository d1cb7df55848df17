// The "Output Genrad", "Output Spectrum" and "Output Teradyne" dialogs on an X server (Xvfb), in
// English, simplified and traditional Chinese.
#include <DialogScript.h>
#include <ShotCheck.h>
#include <XvfbRun.h>
#include <base/Language.h>
#include <base/ResourceScope.h>
#include <testforge/OutputIctTest.h>
#include <ui/WinApp.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "netlist/NetListDlg.h"
#include "res/NetListResource.h"
#include "res/TestforgeResource.h"
#include "ShotLanguages.h"

using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;
using vx::test::ShotPath;

using tftest::kShotLanguages;
using tftest::LanguageOf;

namespace {

// Shared by both tests: the child passes these names when it takes the pictures, and the parent
// expects them for each language. A new dialog needs an entry here and a call in the child.
const char* const kNetListShots[] = {"genrad", "spectrum", "teradyne"};
template <class Dialog>
void ShootNetListDialog(UINT nId, const std::string& out, const char* pszShot, const char* pszLanguage) {
  // Both Chinese languages use the same "zh" check. The comparison goes through std::string
  // because these are char pointers.
  const char* pszCheck = std::string(pszLanguage) == "en" ? "en" : "zh";
  COutputIctOptions options;
  options.m_bOutputKv = TRUE;
  options.m_bTeradyneCont = TRUE;
  Dialog dlg;
  dlg.FromOptions(options);
  // The answer is queued before DoModal, which does not return until the dialog ends. The driver
  // takes the picture and then presses Cancel to end it.
  Prompts().ExpectDialog(nId, DriveDialog([&](CDialogDriver& d) {
                           vx::test::ShowAndShootDialogIn(d.Dialog(), ShotPath(out, pszShot, pszLanguage), pszCheck);
                           d.Press(IDCANCEL);
                         }));
  dlg.DoModal();
}

// Runs only as the child of the test below, on the X server it started.
VX_CHILD_TEST(NetListScreenshotChild, ShowDialogsOnScreen, vx::test::kScreenshotOutVar) {
  const std::string out = std::getenv(vx::test::kScreenshotOutVar);
  const LCID old = GetThreadLocale();
  for (const char* pszLanguage : kShotLanguages) {
    // The language is set before the resource scope and the dialogs are created, so each pass
    // builds them under its own language.
    SetThreadLocale(LanguageOf(pszLanguage));
    CResourceScope scope(TestforgeResources());
    ShootNetListDialog<COutputGenradDlg>(IDD_OUTPUT_GENRAD, out, "genrad", pszLanguage);
    ShootNetListDialog<COutputSpectrumDlg>(IDD_OUTPUT_SPECTRUM, out, "spectrum", pszLanguage);
    ShootNetListDialog<COutputTeradyneDlg>(IDD_OUTPUT_TERADYNE, out, "teradyne", pszLanguage);
  }
  // Puts the thread's locale back for whatever runs next in this process.
  SetThreadLocale(old);
}

TEST(NetListScreenshot, DialogsUnderXvfb) {
  // Without Xvfb the test is reported as skipped, not as passed.
  if (!vx::test::HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed: the real-window screenshots are not taken";
  vx::test::ExpectShotsOnXvfb("NetListScreenshotChild.*", "testforge-netlist", kNetListShots, kShotLanguages);
}

}  // namespace
