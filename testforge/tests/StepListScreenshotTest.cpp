// The "Output Okano", "Output san xing", "Output Src", "Output Tescon" and "Output Takaya"
// dialogs on an X server (Xvfb), in English, simplified and traditional Chinese.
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

#include "res/StepListResource.h"
#include "res/TestforgeResource.h"
#include "vendor/StepListDlg.h"
#include "ShotLanguages.h"

using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;
using vx::test::ShotPath;

using tftest::kShotLanguages;
using tftest::LanguageOf;

namespace {

// Takes pictures of the five tester dialogs in each language, using a parent test and a child run
// that the parent starts on a virtual X server. The child sets the thread locale, builds each
// dialog, fills it from fixed options and lets a script shoot and cancel it. The parent then
// expects one picture for each of these names in each language, so the names must match those the
// child passes to Shoot.
const char* const kStepListShots[] = {"okano", "sanxing", "src", "tescon", "takaya"};
template <class Dialog>
void Shoot(Dialog& dlg, UINT nId, const std::string& out, const char* pszShot, const char* pszLanguage) {
  // Both Chinese languages share the "zh" check; only "en" has its own.
  const char* pszCheck = std::string(pszLanguage) == "en" ? "en" : "zh";
  COutputIctOptions options;
  options.m_bIcToTx3 = TRUE;
  options.m_nSrcFileType = 1;
  options.m_bAddNP = FALSE;
  dlg.FromOptions(options);
  // The script is queued before DoModal, which blocks until the dialog closes; the Cancel press is
  // what lets the loop go on to the next picture.
  Prompts().ExpectDialog(nId, DriveDialog([&](CDialogDriver& d) {
                           vx::test::ShowAndShootDialogIn(d.Dialog(), ShotPath(out, pszShot, pszLanguage), pszCheck);
                           d.Press(IDCANCEL);
                         }));
  dlg.DoModal();
}

// Runs only as the child of the test below, on the X server it started.
VX_CHILD_TEST(StepListScreenshotChild, ShowDialogsOnScreen, vx::test::kScreenshotOutVar) {
  const std::string out = std::getenv(vx::test::kScreenshotOutVar);
  const LCID old = GetThreadLocale();
  for (const char* pszLanguage : kShotLanguages) {
    // The locale comes before the resource scope and the dialogs, so that they load their text in
    // this language.
    SetThreadLocale(LanguageOf(pszLanguage));
    CResourceScope scope(TestforgeResources());
    // One class serves Okano, Tescon and Takaya, told apart by the template id. The same id goes
    // to Shoot, where it names the dialog that the script waits for.
    CStepOptionsDlg okano(IDD_OUTPUT_OKANO);
    Shoot(okano, IDD_OUTPUT_OKANO, out, "okano", pszLanguage);
    COutputSanXingDlg sanXing;
    Shoot(sanXing, IDD_OUTPUT_SANXING, out, "sanxing", pszLanguage);
    COutputSrcDlg src;
    Shoot(src, IDD_OUTPUT_SRC, out, "src", pszLanguage);
    CStepOptionsDlg tescon(IDD_OUTPUT_TESCON);
    Shoot(tescon, IDD_OUTPUT_TESCON, out, "tescon", pszLanguage);
    CStepOptionsDlg takaya(IDD_OUTPUT_TAKAYA);
    Shoot(takaya, IDD_OUTPUT_TAKAYA, out, "takaya", pszLanguage);
  }
  // Puts back the locale found at the start, since the setting belongs to the thread and would
  // outlast the test.
  SetThreadLocale(old);
}

TEST(StepListScreenshot, DialogsUnderXvfb) {
  if (!vx::test::HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed: the real-window screenshots are not taken";
  vx::test::ExpectShotsOnXvfb("StepListScreenshotChild.*", "testforge-steplist", kStepListShots, kShotLanguages);
}

}  // namespace
