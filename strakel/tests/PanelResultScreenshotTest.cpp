// "Panel->result" in each language: its caption, and screenshots on a fresh X server with rows
// ticked, a hole layer chosen and an adjustment made through the offset dialog.
#include <DialogScript.h>
#include <ShotCheck.h>
#include <WindowGrab.h>
#include <XvfbRun.h>
#include <base/Language.h>
#include <gtest/gtest.h>
#include <strakel/AroundOffsetDlg.h>
#include <strakel/Function_CreatePanelResult.h>
#include <testing/PromptScript.h>
#include <ui/StdIds.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "PanelResultHost.h"
#include "panelresult/PanelResultDlg.h"
#include "res/PanelResultResource.h"
#include "res/StrakelResource.h"

using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

namespace fs = std::filesystem;

namespace {

// The two Chinese rows share "zh" as the language given to the shot check, so pszFile tells their
// images apart: "sc" and "tc". The parent test spells out the same three suffixes, so a new row
// here needs its suffix there too.
const struct {
  LANGID lang;
  const char* pszShot;
  const char* pszFile;
  const char* pszCaption;
} kPanelResultLanguages[] = {{vx::kLangEnglish, "en", "en", "Panel->result"},
                             {vx::kLangSimplifiedChinese, "zh", "sc", "拼板->结果"},
                             {vx::kLangTraditionalChinese, "zh", "tc", "拼板->結果"}};

// The hole layers carry the names of the "TOP" and "DRL" rows, so that each row finds one to
// offer: TRUE puts a layer on the top fixture, FALSE on the bottom one.
void MakePanelResultBoard(panelresult::CPanelResultHost& host) {
  host.AddPanel(4, panelresult::ENTRY_LAYERS{"TOP", "DRL", "MILL"});
  host.AddFixtureItem(TRUE, "TOP", POINT{90000, 90000});
  host.AddFixtureItem(FALSE, "DRL", POINT{70000, 70000});
  host.AddTopRegion(POINT{40000, 20000});
}

TEST(PanelResultDialogLanguageTest, CaptionInEachLanguage) {
  // The locale belongs to the thread and outlives the test, so without the restore at the end
  // later tests would run in Traditional Chinese.
  const LCID old = GetThreadLocale();
  panelresult::CPanelResultHost host;
  MakePanelResultBoard(host);
  for (const auto& c : kPanelResultLanguages) {
    SetThreadLocale(c.lang);
    // The script must be queued before OnCommand, which opens the dialog and returns only after
    // the script has closed it.
    Prompts().ExpectDialog(IDD_PANEL_RESULT, DriveDialog([&](CDialogDriver& d) {
                             CString sCaption;
                             d.Dialog()->GetWindowText(sCaption);
                             EXPECT_STREQ(sCaption, c.pszCaption);
                             // Cancelling adds no layers, so one host can serve all three
                             // languages.
                             d.Press(IDCANCEL);
                           }));
    CFunction_CreatePanelResult command;
    command.OnCommand(&host);
  }
  SetThreadLocale(old);
  // A dialog that never opened would skip its caption check unnoticed; the unused script fails
  // here instead.
  Prompts().CheckAllUsed();
}

// Runs only as the child of the test below, on the X server it started.
VX_CHILD_TEST(PanelResultScreenshotChild, ShowDialogOnScreen, vx::test::kScreenshotOutVar) {
  const std::string out = std::getenv(vx::test::kScreenshotOutVar);
  panelresult::CPanelResultHost host;
  MakePanelResultBoard(host);
  const LCID old = GetThreadLocale();
  for (const auto& c : kPanelResultLanguages) {
    SetThreadLocale(c.lang);
    Prompts().ExpectDialog(IDD_PANEL_RESULT, DriveDialog([&](CDialogDriver& d) {
                             auto* pDlg = d.As<CPanelResultDlg>();
                             pDlg->m_list.SetCheck(0);
                             pDlg->m_list.SetCheck(1);
                             // Ticking and selecting are separate: the click makes row 1, "DRL",
                             // current and fills the source and hole layer combos for the shot.
                             pDlg->m_list.Click(1);
                             // The adjust button stays disabled until this box is checked.
                             d.Check(IDC_RESULT_ADD_AROUND);
                             // Queued inside the outer script because pressing the adjust button
                             // runs this second dialog to its end.
                             Prompts().ExpectDialog(IDD_AROUND_OFFSET, DriveDialog([&](CDialogDriver& o) {
                                                      // One step right makes the adjustment visible: with
                                                      // the default step the result dialog then shows
                                                      // 2.540,0.000.
                                                      o.Press(IDC_OFFSET_RIGHT);
                                                      vx::test::ShowAndShootDialogIn(
                                                          o.Dialog(), out + "-offset-" + c.pszFile + ".png", c.pszShot);
                                                      o.Press(IDOK);
                                                    }));
                             d.Press(IDC_RESULT_ADJUST);
                             vx::test::ShowAndShootDialogIn(d.Dialog(), out + "-result-" + c.pszFile + ".png",
                                                            c.pszShot);
                             d.Press(IDCANCEL);
                           }));
    CFunction_CreatePanelResult command;
    command.OnCommand(&host);
  }
  SetThreadLocale(old);
}

TEST(PanelResultScreenshot, DialogUnderXvfb) {
  if (!vx::test::HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed: the real-window screenshots are not taken";
  bool bKeep = false;
  const std::string path = vx::test::ScreenshotPath("strakel-panel-result", bKeep);
  // A failed child stops the test here, leaving its log and any shots in place.
  ASSERT_EQ(vx::test::RunOnXvfb("PanelResultScreenshotChild.*", path), 0) << vx::test::ChildFailed(path);
  for (const char* pszDialog : {"-result-", "-offset-"})
    for (const char* pszLanguage : {"en", "sc", "tc"}) {
      const std::string shot = path + pszDialog + pszLanguage + ".png";
      ASSERT_TRUE(fs::exists(shot)) << shot;
      // Existence alone would accept an empty file.
      EXPECT_GT(fs::file_size(shot), 1000u) << shot;
      if (!bKeep) fs::remove(shot);
    }
  if (!bKeep) fs::remove(path + ".log");
}

}  // namespace
