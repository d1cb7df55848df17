// The "Output option" dialog of the tester output and its "Setting" dialog on an X server
// (Xvfb), in English, simplified and traditional Chinese.
#include <DialogScript.h>
#include <ShotCheck.h>
#include <XvfbRun.h>
#include <base/Language.h>
#include <base/ResourceScope.h>
#include <ui/WinApp.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "ict/OutputOptionDlg.h"
#include "res/TestforgeResource.h"
#include "ShotLanguages.h"

using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;
using vx::test::ShotPath;

using tftest::kShotLanguages;
using tftest::LanguageOf;

namespace {

// Takes pictures of two nested dialogs in each listed language, using a child process on its own X
// server. The test at the end starts the child by its test name and hands over these shot names
// and the languages. The child reads the output folder from an environment variable, switches the
// thread locale for each language and opens the option dialog modally. The scripts queued
// beforehand take the pictures and close both dialogs, so they must be queued before DoModal.
const char* const kOutputIctShots[] = {"option", "setting"};
// Runs only as the child of the test below, on the X server it started.
VX_CHILD_TEST(OutputIctScreenshotChild, ShowDialogsOnScreen, vx::test::kScreenshotOutVar) {
  const std::string out = std::getenv(vx::test::kScreenshotOutVar);
  const LCID old = GetThreadLocale();
  for (const char* pszLanguage : kShotLanguages) {
    // The locale is set before the resource scope and the dialog are created, so both are made
    // under the language being shot.
    SetThreadLocale(LanguageOf(pszLanguage));
    // Both Chinese variants share the check "zh"; the file name still carries the full language.
    const char* pszCheck = std::string(pszLanguage) == "en" ? "en" : "zh";
    CResourceScope scope(TestforgeResources());
    COutputOptionDlg dlg;
    dlg.m_sFolder = "/jobs/B12\\B12-JET";
    dlg.m_bOutputMask = dlg.m_bOutputTestPoint = dlg.m_bGndPinFirst = TRUE;
    dlg.m_BasicOptions.bFootName = TRUE;
    dlg.m_BasicOptions.bAllPart = FALSE;
    dlg.m_BasicOptions.sPart = "U1, U2";
    Prompts()
        .ExpectDialog(IDD_OUTPUT_OPTION, DriveDialog([&](CDialogDriver& d) {
                        vx::test::ShowAndShootDialogIn(d.Dialog(), ShotPath(out, "option", pszLanguage), pszCheck);
                        // This opens the setting dialog from inside the first script, so the
                        // second script runs and cancels before the next line closes the option
                        // dialog.
                        d.Press(IDC_OPTION_ADVANCED);
                        d.Press(IDCANCEL);
                      }))
        .ExpectDialog(IDD_BASIC_SETTING, DriveDialog([&](CDialogDriver& d) {
                        vx::test::ShowAndShootDialogIn(d.Dialog(), ShotPath(out, "setting", pszLanguage), pszCheck);
                        d.Press(IDCANCEL);
                      }));
    dlg.DoModal();
  }
  SetThreadLocale(old);
}

TEST(OutputIctScreenshot, DialogsUnderXvfb) {
  if (!vx::test::HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed: the real-window screenshots are not taken";
  vx::test::ExpectShotsOnXvfb("OutputIctScreenshotChild.*", "testforge-output-ict", kOutputIctShots, kShotLanguages);
}

}  // namespace
