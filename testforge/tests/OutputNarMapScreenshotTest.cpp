// The NAR compare's dialog as the command shows it on an X server (Xvfb), in English,
// simplified and traditional Chinese, with both options ticked and inch chosen.
#include <DialogScript.h>
#include <ShotCheck.h>
#include <XvfbRun.h>
#include <base/Language.h>
#include <testforge/OutputNarMap.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "NarJob.h"
#include "res/ReportResource.h"
#include "ShotLanguages.h"

using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;
using vx::test::ShotPath;

using tftest::kShotLanguages;
using tftest::LanguageOf;

namespace {

const char* const kOutputNarMapShots[] = {"dialog"};
// Runs only as the child of the test below, on the X server it started.
VX_CHILD_TEST(NarScreenshotChild, ShowDialogOnScreen, vx::test::kScreenshotOutVar) {
  const std::string out = std::getenv(vx::test::kScreenshotOutVar);
  const LCID old = GetThreadLocale();
  for (const char* pszLanguage : kShotLanguages) {
    SetThreadLocale(LanguageOf(pszLanguage));
    nartest::CNarJob job;
    CQvRef<CFunction_OutputNarMap> module(new CFunction_OutputNarMap);
    module->m_sNarPath = "/jobs/B12/B12.nar";
    module->m_bReferOldNail = TRUE;
    const char* pszCheck = std::string(pszLanguage) == "en" ? "en" : "zh";
    Prompts().ExpectDialog(IDD_NAR_MAP, DriveDialog([&](CDialogDriver& d) {
                             d.Type(IDC_NAR_COMPARE_PATH, "/jobs/B12/compare.txt");
                             d.Check(IDC_NAR_UPDATE_NAILS);
                             d.Check(IDC_NAR_INCH);
                             vx::test::ShowAndShootDialogIn(d.Dialog(), ShotPath(out, "dialog", pszLanguage), pszCheck);
                             d.Press(IDCANCEL);
                           }));
    module->OnThreadCommand(&job);
    EXPECT_TRUE(job.m_output.m_lines.empty());
  }
  SetThreadLocale(old);
}

TEST(NarScreenshot, DialogUnderXvfb) {
  if (!vx::test::HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed: the real-window screenshots are not taken";
  vx::test::ExpectShotsOnXvfb("NarScreenshotChild.*", "testforge-nar", kOutputNarMapShots, kShotLanguages);
}

}  // namespace
