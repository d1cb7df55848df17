// The press-bar component dialog, the probe count report and the placement and press report
// dialogs in the three languages: their grids show their text whole, and screenshots on Xvfb
// are checked to show each dialog in its language.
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
#include <functional>
#include <string>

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

/// What a test does with each dialog open, named by its shot.
using DialogLook = std::function<void(CDialogDriver&, const char* pszShot)>;

// Opens each dialog in turn on the host's board, hands it to look and cancels it.
void OpenDialogs(CNailHost& host, const DialogLook& look) {
  auto expect = [&](UINT nId, const char* pszShot) {
    Prompts().ExpectDialog(nId, DriveDialog([&look, pszShot](CDialogDriver& d) {
                             look(d, pszShot);
                             d.Press(IDCANCEL);
                           }));
  };
  expect(IDD_PRESS_BAR_PART, "pressbar");
  CFunction_PressBarPartSetting().OnCommand(&host);
  expect(IDD_PROBE_REPORT, "report");
  CFunction_ProbeReport().OnCommand(&host);
  expect(IDD_AUTO_PRESS_BAR, "autopress");
  CFunction_AutoAddBalancePin balance;
  balance.OnThreadCommand(&host);
  expect(IDD_PRESS_REPORT, "pressreport");
  CFunction_PressReport report;
  long nStep = 50000;
  ShowPressReportDlg(report, nullptr, nStep);
  expect(IDD_TWISTED_PAIR, "twisted");
  CFunction_AutoAddTwistedPairHoles twisted;
  twisted.OnThreadCommand(&host);
}

const LCID kDialogLocales[] = {vx::kLangEnglish, vx::kLangSimplifiedChinese, vx::kLangTraditionalChinese};

// Opens the dialogs on the press board in each language in turn, handing each to look with the
// language's index.
void OpenDialogsInEachLanguage(const std::function<void(CDialogDriver&, const char* pszShot, int i)>& look) {
  CNailBoard board;
  PopulatePressBoard(board);
  CNailHost host(board);
  const LCID old = GetThreadLocale();
  for (int i = 0; i < 3; ++i) {
    SetThreadLocale(kDialogLocales[i]);
    OpenDialogs(host, [&](CDialogDriver& d, const char* pszShot) { look(d, pszShot, i); });
  }
  SetThreadLocale(old);
}

// In each language the grids of the probe count report and of the press-bar spacings show their
// text whole, headings included.
TEST(NailsmithDialogs, GridsShowTheirTextWholeInEachLanguage) {
  std::string sShots[3];
  OpenDialogsInEachLanguage([&](CDialogDriver& d, const char* pszShot, int i) {
    const int nLooked = vx::test::ExpectNoCellCut(d.Dialog(), std::string(pszShot) + "-" + kPressDialogLanguages[i]);
    sShots[i] += std::string(pszShot) + ":" + std::to_string(nLooked) + " ";
  });
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(sShots[i], "pressbar:0 report:1 autopress:1 pressreport:0 twisted:0 ") << kPressDialogLanguages[i];
}

// Runs only as the child of the test below, on the X server it started.
VX_CHILD_TEST(NailsmithScreenshotChild, ShowDialogsOnScreen, vx::test::kScreenshotOutVar) {
  const char* out = std::getenv(vx::test::kScreenshotOutVar);
  OpenDialogsInEachLanguage([out](CDialogDriver& d, const char* pszShot, int i) {
    vx::test::ShowAndShootDialogIn(d.Dialog(), vx::test::ShotPath(out, pszShot, kPressDialogLanguages[i]),
                                   i == 0 ? "en" : "zh");
  });
}

TEST(NailsmithScreenshot, DialogsUnderXvfbInThreeLanguages) {
  if (!vx::test::HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed: the real-window screenshots are not taken";
  vx::test::ExpectShotsOnXvfb("NailsmithScreenshotChild.*", "vexa-nailsmith", kPressDialogShots, kPressDialogLanguages);
}

}  // namespace
