// The "Output Tri" and "Transistor setting" dialogs on an X server (Xvfb), in English,
// simplified and traditional Chinese.
#include <DialogScript.h>
#include <ShotCheck.h>
#include <XvfbRun.h>
#include <base/Language.h>
#include <base/ResourceScope.h>
#include <ui/WinApp.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "jettri/JetTriDlg.h"
#include "res/JetTriResource.h"
#include "res/TestforgeResource.h"
#include "ShotLanguages.h"

using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;
using vx::test::ShotPath;

using tftest::kShotLanguages;
using tftest::LanguageOf;

namespace {

// These names must match those given to ShotPath in the child, since the parent looks for the
// pictures by them.
const char* const kJetTriShots[] = {"tri", "transistor"};
// Runs only as the child of the test below, on the X server it started.
VX_CHILD_TEST(JetTriScreenshotChild, ShowDialogsOnScreen, vx::test::kScreenshotOutVar) {
  // A std::string cannot be built from a null pointer, so the variable has to be set.
  const std::string out = std::getenv(vx::test::kScreenshotOutVar);
  const LCID old = GetThreadLocale();
  for (const char* pszLanguage : kShotLanguages) {
    // The language is set before the resource scope and the dialogs are made, so that their texts
    // load in it.
    SetThreadLocale(LanguageOf(pszLanguage));
    // Both Chinese languages share one check.
    const char* pszCheck = std::string(pszLanguage) == "en" ? "en" : "zh";
    CResourceScope scope(TestforgeResources());
    COutputTriDlg tri;
    tri.m_bAddNC = tri.m_bAddNP = tri.m_bUseBCE = tri.m_bTransistorExtraStep = TRUE;
    tri.m_nTR_FileVer = 1;
    // The answer is queued before DoModal, which blocks until the driver presses Cancel; the
    // lambda refers to locals that live through that call.
    Prompts().ExpectDialog(IDD_OUTPUT_TRI, DriveDialog([&](CDialogDriver& d) {
                             vx::test::ShowAndShootDialogIn(d.Dialog(), ShotPath(out, "tri", pszLanguage), pszCheck);
                             d.Press(IDCANCEL);
                           }));
    tri.DoModal();
    CTransistorSettingDlg transistor;
    transistor.m_asLists[0] = "Q1, Q4";
    transistor.m_asLists[2] = "Q2";
    // The loop runs to kValueCount, so this array needs at least that many texts.
    const char* apszValues[] = {"3000.0pF", "1000.0pF", "0.7V", "0.7V", "0.7V", "0.7V"};
    for (int i = 0; i < CTransistorSettingDlg::kValueCount; ++i) transistor.m_asValues[i] = apszValues[i];
    Prompts().ExpectDialog(IDD_TRANSISTOR_SETTING, DriveDialog([&](CDialogDriver& d) {
                             vx::test::ShowAndShootDialogIn(d.Dialog(), ShotPath(out, "transistor", pszLanguage),
                                                            pszCheck);
                             d.Press(IDCANCEL);
                           }));
    transistor.DoModal();
  }
  // Puts back the locale that the loop changed for this thread.
  SetThreadLocale(old);
}

TEST(JetTriScreenshot, DialogsUnderXvfb) {
  if (!vx::test::HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed: the real-window screenshots are not taken";
  // Picks the child test by this filter, so renaming the child's suite means changing it here too.
  vx::test::ExpectShotsOnXvfb("JetTriScreenshotChild.*", "testforge-jettri", kJetTriShots, kShotLanguages);
}

}  // namespace
