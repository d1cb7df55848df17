// The "Testability Report" and "Net name" dialogs on an X server (Xvfb) in English, simplified
// and traditional Chinese, filled in as a person would.
#include <DialogScript.h>
#include <ShotCheck.h>
#include <XvfbRun.h>
#include <base/Language.h>
#include <base/ResourceScope.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "TestabilityBoard.h"
#include "res/TestabilityResource.h"
#include "testability/TestabilityReportDlg.h"
#include "ShotLanguages.h"

using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;
using vx::test::ShotPath;

using tftest::kShotLanguages;
using tftest::LanguageOf;

namespace {

// Takes pictures of the two dialogs in each language on a virtual X server. The parent test at the
// end starts the child test under Xvfb and expects one picture for each name here and each
// language. The child sets the thread locale, queues scripts that fill in the dialogs and shoot
// them, then opens the report dialog. The names here must match those the child passes to
// ShotPath.
const char* const kTestabilityShots[] = {"report", "netname"};
VX_CHILD_TEST(TestabilityScreenshotChild, ShowDialogsOnScreen, vx::test::kScreenshotOutVar) {
  // The variable must be set, as a std::string cannot be built from a null pointer.
  const std::string out = std::getenv(vx::test::kScreenshotOutVar);
  const LCID old = GetThreadLocale();
  for (const char* pszLanguage : kShotLanguages) {
    SetThreadLocale(LanguageOf(pszLanguage));
    // Both Chinese variants share one check, "zh".
    const char* pszCheck = std::string(pszLanguage) == "en" ? "en" : "zh";
    trtest::CTestabilityBoard board;
    board.m_unit.SetUnit(UNIT_MM);
    board.SetNets({"GND", "VCC", "SIG1"});
    CFunction_TestabilityReport module;
    module.m_aExcludeNets.Add(0);
    Prompts()
        .ExpectDialog(IDD_TESTABILITY_REPORT, DriveDialog([&](CDialogDriver& d) {
                        d.Type(IDC_TR_PATH, "/jobs/B12/testability.htm");
                        d.Type(IDC_TR_WORK_NO, "WO-2607");
                        d.Type(IDC_TR_TEST_TYPE, "ICT");
                        d.Check(IDC_TR_MIN_PAD);
                        d.Check(IDC_TR_GND_COUNT);
                        // Opens the net name dialog on top, so the second script below runs, and
                        // its picture is taken, before this one goes on.
                        d.Press(IDC_TR_EXCLUDE);
                        vx::test::ShowAndShootDialogIn(d.Dialog(), ShotPath(out, "report", pszLanguage), pszCheck);
                        d.Press(IDCANCEL);
                      }))
        .ExpectDialog(IDD_NET_NAME, DriveDialog([&](CDialogDriver& d) {
                        d.Type(IDC_NET_NAMES, "GND\nVCC\n");
                        vx::test::ShowAndShootDialogIn(d.Dialog(), ShotPath(out, "netname", pszLanguage), pszCheck);
                        d.Press(IDOK);
                      }));
    // Declared before the dialog, so the resources are in place when it is built and outlive it.
    CResourceScope scope(TestabilityResources());
    CTestabilityReportDlg dlg;
    dlg.TakeSettings(module, &board.m_unit, board.GetGraphicData(), "B12");
    dlg.DoModal();
  }
  SetThreadLocale(old);
}

TEST(TestabilityScreenshot, DialogsUnderXvfb) {
  if (!vx::test::HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed: the real-window screenshots are not taken";
  vx::test::ExpectShotsOnXvfb("TestabilityScreenshotChild.*", "testforge-testability", kTestabilityShots,
                              kShotLanguages);
}

}  // namespace
