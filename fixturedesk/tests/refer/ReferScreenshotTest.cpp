// Screenshots of "Test Referance and Compare" and "Input Test File as PCB" in English,
// simplified and traditional Chinese, taken on a fresh X server with reference layers that
// offer every choice.
#include <BoxGrabber.h>
#include <DialogScript.h>
#include <ShotCheck.h>
#include <XvfbRun.h>
#include <base/Language.h>
#include <boardkeep/ITestLayer.h>
#include <boardkeep/ITestProbe.h>
#include <gtest/gtest.h>
#include <testing/PromptScript.h>

#include <cstdlib>
#include <string>

#include "ReferBoard.h"
#include "refertest/ReferTestDlg.h"
#include "res/FixturedeskResource.h"
#include "testimport/InputTestAsPcbDlg.h"

namespace {

using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::LanguageOf;
using vx::test::Prompts;
using vx::test::ShotPath;

// Takes one picture of each of the two dialogs in each language. The parent test needs Xvfb and
// has the child test run on it, where the dialogs open as real windows. For each language the
// child sets the thread locale, fills a new dialog, queues a script that shoots and cancels it,
// and then opens it. The names in these two arrays must match those the child passes to ShotPath,
// since the parent expects its pictures by them.
const char* const kReferShots[] = {"refertest", "aspcb"};
const char* const kReferLanguages[] = {"en", "zh-CN", "zh-TW"};

vx::test::CPromptScript::DialogAnswer Shoot(const std::string& sPath, const std::string& sLanguage) {
  // The strings are captured by copy because the script runs only later, inside DoModal, when the
  // caller's temporaries are gone.
  return DriveDialog([sPath, sLanguage](CDialogDriver& d) {
    // Both Chinese variants are passed on as "zh"; which of the two appears depends on the thread
    // locale set by the caller.
    vx::test::ShowAndShootDialogIn(d.Dialog(), sPath, sLanguage == "en" ? "en" : "zh");
    d.Press(IDCANCEL);
  });
}

// Runs only as the child of the test below, on the X server it started.
VX_CHILD_TEST(ReferScreenshotChild, DialogsOnScreen, vx::test::kScreenshotOutVar) {
  const char* out = std::getenv(vx::test::kScreenshotOutVar);
  CReferBoard board;
  // A nail, a test part and named probes give the reference boxes something to refer to; without
  // them the dialog would disable those boxes.
  board.AddNail(board.m_pTopTest, {0, 0}, 1);
  board.AddTestPart(board.m_pTopTest, "U1");
  for (const char* pszName : {"ASSIST-125", "ASSIST-250", "GUIDE-3"})
    board.m_pBotTest->CreateTestProbe()->SetName(pszName);
  const LCID old = GetThreadLocale();
  for (const char* pszLanguage : kReferLanguages) {
    // Set before the dialogs are built and opened, so that their texts come up in this language.
    SetThreadLocale(LanguageOf(pszLanguage));
    CReferTestDlg refer;
    refer.m_pLayerList = board.host.Layers();
    refer.m_pUnitInfo = &board.host.units;
    refer.m_bPart = refer.m_bTestPt = refer.m_bProbe = refer.m_bMapNo = refer.m_bTidyStepText = TRUE;
    refer.m_bAssistHole = refer.m_bCompareNet = refer.m_bCompareTestPos = refer.m_bSaveReport = TRUE;
    refer.m_bNailMaskOverlap = refer.m_bNailCollision = TRUE;
    refer.m_sTestJob = "BOARD-A";
    refer.m_sReportFile = "/jobs/board-a/compare.htm";
    refer.m_dTolerance = 0.005;
    Prompts().ExpectDialog(IDD_REFER_TEST, Shoot(ShotPath(out, "refertest", pszLanguage), pszLanguage));
    refer.DoModal();
    CInputTestAsPcbDlg aspcb;
    aspcb.m_pUnitInfo = &board.host.units;
    aspcb.m_dHoleSize = 0.02;
    Prompts().ExpectDialog(IDD_INPUT_AS_PCB, Shoot(ShotPath(out, "aspcb", pszLanguage), pszLanguage));
    aspcb.DoModal();
  }
  SetThreadLocale(old);
}

TEST(ReferScreenshot, DialogsUnderXvfb) {
  if (!vx::test::HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed: the real-window screenshots are not taken";
  vx::test::ExpectShotsOnXvfb("ReferScreenshotChild.*", "fixturedesk-refer", kReferShots, kReferLanguages);
}

}  // namespace
