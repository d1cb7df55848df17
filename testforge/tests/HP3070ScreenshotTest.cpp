// The "Output HP3070" dialog on an X server (Xvfb), in English, simplified and traditional Chinese.
#include <DialogScript.h>
#include <ShotCheck.h>
#include <XvfbRun.h>
#include <base/Language.h>
#include <base/ResourceScope.h>
#include <ui/WinApp.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "hp/OutputHP3070Dlg.h"
#include "res/HPResource.h"
#include "res/TestforgeResource.h"
#include "ShotLanguages.h"

using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;
using vx::test::ShotPath;

using tftest::kShotLanguages;
using tftest::LanguageOf;

namespace {

// The child saves its pictures under the same name, "hp", so the two must change together.
const char* const kHP3070Shots[] = {"hp"};
// Runs only as the child of the test below, on the X server it started.
VX_CHILD_TEST(HP3070ScreenshotChild, ShowDialogOnScreen, vx::test::kScreenshotOutVar) {
  // The variable must be set when this runs, since building a string from a null pointer is
  // undefined.
  const std::string out = std::getenv(vx::test::kScreenshotOutVar);
  const LCID old = GetThreadLocale();
  for (const char* pszLanguage : kShotLanguages) {
    // The language is switched before the resource scope and the dialog are made, so both are set
    // up under it; the thread's old locale is put back after the loop.
    SetThreadLocale(LanguageOf(pszLanguage));
    // The two Chinese variants share one check, "zh".
    const char* pszCheck = std::string(pszLanguage) == "en" ? "en" : "zh";
    CResourceScope scope(TestforgeResources());
    COutputHP3070Dlg dlg;
    dlg.m_bHasUnits = TRUE;
    dlg.m_nUnitIndex = 1;
    dlg.m_bAllUnits = dlg.m_bSignSensor = TRUE;
    // The lambda holds references to the loop's locals, which is sound because DoModal, called in
    // the same pass, runs it before they go away.
    Prompts().ExpectDialog(IDD_OUTPUT_HP3070, DriveDialog([&](CDialogDriver& d) {
                             vx::test::ShowAndShootDialogIn(d.Dialog(), ShotPath(out, "hp", pszLanguage), pszCheck);
                             d.Press(IDCANCEL);
                           }));
    dlg.DoModal();
  }
  SetThreadLocale(old);
}

TEST(HP3070Screenshot, DialogUnderXvfb) {
  if (!vx::test::HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed: the real-window screenshots are not taken";
  // The filter has to match the child suite's name above, or no picture would be taken.
  vx::test::ExpectShotsOnXvfb("HP3070ScreenshotChild.*", "testforge-hp3070", kHP3070Shots, kShotLanguages);
}

}  // namespace
