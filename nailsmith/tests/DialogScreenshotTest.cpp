// Screenshots of the press-bar component dialog, the probe count report and the placement and
// press report dialogs on Xvfb, in the three languages, each checked to show its dialog in its language.
#include <DialogScript.h>
#include <ShotCheck.h>
#include <XvfbRun.h>
#include <base/Language.h>
#include <gtest/gtest.h>
#include <nailsmith/AutoAddBalancePin.h>
#include <nailsmith/AutoAddTwistedPairHoles.h>
#include <nailsmith/PressBarPartSetting.h>
#include <nailsmith/PressReports.h>
#include <nailsmith/ProbeReport.h>
#include <testing/PromptScript.h>

#include <cstdlib>

#include "NailBoard.h"
#include "pressbar/PressReportDlg.h"
#include "res/NailsmithResource.h"

using nstest::CNailBoard;
using nstest::CNailHost;
using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

namespace {

const char* const kPressDialogShots[] = {"pressbar", "report", "autopress", "pressreport", "twisted"};
const char* const kPressDialogLanguages[] = {"en", "zh", "zh-tw"};

void PopulatePressBoard(CNailBoard& board) {
  board.SetType(PROBE_KIND_SMD, 0, nstest::Type("SMD-100", 1000, 1000));
  board.SetType(PROBE_KIND_GUIDE, 0, nstest::Type("Guide-125", 3000, 1000));
  for (int i = 0; i < 6; ++i) board.AddProbe(i % 2 == 0, PROBE_KIND_SMD, 0, {i * 5000, 0});
  board.AddProbe(true, PROBE_KIND_GUIDE, 0, {0, 20000});
  board.AddPart("U1", 0, tftest::Soic8(), 0, {0, 40000});
  board.Root()->SetComment("U1, C*/S");
  board.SetType(PROBE_KIND_ASSIST, 0, nstest::Type("Press-bar 5mm", 2000, 1000));
  board.SetType(PROBE_KIND_ASSIST, 1, nstest::Type("Shore 3mm", 3000, 1000));
  board.AddProbe(true, PROBE_KIND_ASSIST, 1, {30000, 20000});
}

// The placement and press report dialogs, each shot and cancelled.
void ShootPlacementDialogs(CNailHost& host, const char* out, const char* pszLanguage, const char* pszCheck) {
  auto shoot = [&](UINT nId, const char* pszShot) {
    Prompts().ExpectDialog(nId, DriveDialog([=](CDialogDriver& d) {
                             vx::test::ShowAndShootDialogIn(d.Dialog(), vx::test::ShotPath(out, pszShot, pszLanguage),
                                                            pszCheck);
                             d.Press(IDCANCEL);
                           }));
  };
  shoot(IDD_AUTO_PRESS_BAR, "autopress");
  CFunction_AutoAddBalancePin balance;
  balance.OnThreadCommand(&host);
  shoot(IDD_PRESS_REPORT, "pressreport");
  CFunction_PressReport report;
  long nStep = 50000;
  ShowPressReportDlg(report, nullptr, nStep);
  shoot(IDD_TWISTED_PAIR, "twisted");
  CFunction_AutoAddTwistedPairHoles twisted;
  twisted.OnThreadCommand(&host);
}

// Runs only as the child of the test below, on the X server it started.
VX_CHILD_TEST(NailsmithScreenshotChild, ShowDialogsOnScreen, vx::test::kScreenshotOutVar) {
  const char* out = std::getenv(vx::test::kScreenshotOutVar);
  CNailBoard board;
  PopulatePressBoard(board);
  CNailHost host(board);
  const LCID old = GetThreadLocale();
  const LCID kLocales[] = {vx::kLangEnglish, vx::kLangSimplifiedChinese, vx::kLangTraditionalChinese};
  for (int i = 0; i < 3; ++i) {
    SetThreadLocale(kLocales[i]);
    const char* pszLanguage = kPressDialogLanguages[i];
    const char* pszCheck = i == 0 ? "en" : "zh";
    Prompts().ExpectDialog(IDD_PRESS_BAR_PART, DriveDialog([&](CDialogDriver& d) {
                             vx::test::ShowAndShootDialogIn(d.Dialog(),
                                                            vx::test::ShotPath(out, "pressbar", pszLanguage), pszCheck);
                             d.Press(IDCANCEL);
                           }));
    CFunction_PressBarPartSetting().OnCommand(&host);
    Prompts().ExpectDialog(IDD_PROBE_REPORT, DriveDialog([&](CDialogDriver& d) {
                             vx::test::ShowAndShootDialogIn(d.Dialog(), vx::test::ShotPath(out, "report", pszLanguage),
                                                            pszCheck);
                             d.Press(IDCANCEL);
                           }));
    CFunction_ProbeReport().OnCommand(&host);
    ShootPlacementDialogs(host, out, pszLanguage, pszCheck);
  }
  SetThreadLocale(old);
}

TEST(NailsmithScreenshot, DialogsUnderXvfbInThreeLanguages) {
  if (!vx::test::HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed: the real-window screenshots are not taken";
  vx::test::ExpectShotsOnXvfb("NailsmithScreenshotChild.*", "vexa-nailsmith", kPressDialogShots, kPressDialogLanguages);
}

}  // namespace
