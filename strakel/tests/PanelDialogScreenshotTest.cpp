// "Output panel", "Add Panel" and "Selected feature->output window" in each language: their
// captions, and screenshots on a fresh X server in English, simplified and traditional Chinese.
#include <DialogScript.h>
#include <ShotCheck.h>
#include <WindowGrab.h>
#include <XvfbRun.h>
#include <base/Language.h>
#include <gtest/gtest.h>
#include <strakel/Function_OutputPanelInfo.h>
#include <testing/PromptScript.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "PanelBoard.h"
#include "panel/AddPanelDlg.h"
#include "panel/OutputPanelDlg.h"
#include "res/PanelResource.h"
#include "select/SelectedToOutputDlg.h"

using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

namespace fs = std::filesystem;

namespace {

// One table of languages drives both the caption test and the screenshot child. For each row the
// thread locale is set, a script is registered under a dialog's resource id, and only then is the
// dialog opened; the script acts on it and ends with Cancel. For the screenshots, the last test
// starts this program's child test under Xvfb and hands it a path prefix through an environment
// variable. The child builds its file names from that prefix, and the parent builds the same names
// again to check the files.
const struct {
  LANGID lang;
  const char* pszShot;  ///< the language as the screenshot check names it
  // Part of the screenshot's file name. Both Chinese rows share "zh" above, so this value keeps
  // the traditional shots from overwriting the simplified ones.
  const char* pszFile;
  const char* pszOutput;
  const char* pszAdd;
  const char* pszSelected;
} kPanelLanguages[] = {{vx::kLangEnglish, "en", "en", "Output panel", "Add Panel", "Selected feature->output window"},
                       {vx::kLangSimplifiedChinese, "zh", "sc", "输出拼板", "增加拼板", "选择的图素->输出窗口"},
                       {vx::kLangTraditionalChinese, "zh", "tc", "輸出拼板", "增加拼板", "選擇的圖素->輸出視窗"}};

CString PanelCaption(CDialogDriver& d) {
  CString sCaption;
  d.Dialog()->GetWindowText(sCaption);
  return sCaption;
}

TEST(PanelDialogTest, CaptionsInEachLanguage) {
  // The locale belongs to the thread and outlives the test, so it is put back after the loop.
  const LCID old = GetThreadLocale();
  paneltest::CPanelHost host;
  for (const auto& c : kPanelLanguages) {
    SetThreadLocale(c.lang);
    Prompts().ExpectDialog(IDD_OUTPUT_PANEL, DriveDialog([&](CDialogDriver& d) {
                             EXPECT_STREQ(PanelCaption(d), c.pszOutput);
                             d.Press(IDCANCEL);
                           }));
    Prompts().ExpectDialog(IDD_ADD_PANEL, DriveDialog([&](CDialogDriver& d) {
                             EXPECT_STREQ(PanelCaption(d), c.pszAdd);
                             d.Press(IDCANCEL);
                           }));
    Prompts().ExpectDialog(IDD_SELECTED_TO_OUTPUT, DriveDialog([&](CDialogDriver& d) {
                             EXPECT_STREQ(PanelCaption(d), c.pszSelected);
                             d.Press(IDCANCEL);
                           }));
    COutputPanelDlg output(&host);
    output.DoModal();
    CAddPanelDlg add;
    add.DoModal();
    CSelectedToOutputDlg selected;
    selected.DoModal();
  }
  SetThreadLocale(old);
  // The caption checks run only inside the scripts. Without this call a dialog that never opened
  // would go unnoticed.
  Prompts().CheckAllUsed();
}

// Runs only as the child of the test below, on the X server it started.
VX_CHILD_TEST(PanelDialogScreenshotChild, ShowDialogsOnScreen, vx::test::kScreenshotOutVar) {
  // The variable must be set, since a std::string cannot be built from a null pointer.
  const std::string out = std::getenv(vx::test::kScreenshotOutVar);
  paneltest::CPanelHost host;
  // The board has to exist before the command runs: the script below chooses JOB1_DRL as outline
  // and checks rows 0 and 2 of the layer list.
  host.MakeBoard();
  const LCID old = GetThreadLocale();
  for (const auto& c : kPanelLanguages) {
    SetThreadLocale(c.lang);
    Prompts().ExpectDialog(IDD_OUTPUT_PANEL, DriveDialog([&](CDialogDriver& d) {
                             CListCtrl& list = d.As<COutputPanelDlg>()->m_listLayers;
                             d.Check(IDC_PANEL_INCLUDE_GRAPHIC);
                             d.Choose(IDC_PANEL_OUTLINE, "JOB1_DRL");
                             list.SetCheck(0);
                             list.SetCheck(2);
                             list.Click(0);
                             d.Type(IDC_PANEL_LAYER_NAME, "FRONT");
                             d.Check(IDC_PANEL_SET_TO);
                             d.Type(IDC_PANEL_PATH, "/jobs/boardA.pnl");
                             // With the prefix "/tmp/x", the simplified Chinese row writes
                             // "/tmp/x-output-sc.png".
                             vx::test::ShowAndShootDialogIn(d.Dialog(), out + "-output-" + c.pszFile + ".png",
                                                            c.pszShot);
                             d.Press(IDCANCEL);
                           }));
    CFunction_OutputPanelInfo command;
    command.OnCommand(&host);
    Prompts().ExpectDialog(IDD_ADD_PANEL, DriveDialog([&](CDialogDriver& d) {
                             d.Type(IDC_ADD_PANEL_PATH, "/jobs/boardA.PNL");
                             vx::test::ShowAndShootDialogIn(d.Dialog(), out + "-add-" + c.pszFile + ".png", c.pszShot);
                             d.Press(IDCANCEL);
                           }));
    CAddPanelDlg add;
    add.DoModal();
    Prompts().ExpectDialog(IDD_SELECTED_TO_OUTPUT, DriveDialog([&](CDialogDriver& d) {
                             d.As<CSelectedToOutputDlg>()->m_listTypes.SetCheck(0, 1);
                             vx::test::ShowAndShootDialogIn(d.Dialog(), out + "-selected-" + c.pszFile + ".png",
                                                            c.pszShot);
                             d.Press(IDCANCEL);
                           }));
    CSelectedToOutputDlg selected;
    // The lines must be in place before DoModal. The script above is registered earlier but runs
    // only once the dialog is open, when it checks row 0.
    selected.m_asLines.Add("Pad        3");
    selected.m_asLines.Add("Line       1");
    selected.DoModal();
  }
  SetThreadLocale(old);
}

TEST(PanelDialogScreenshot, DialogsUnderXvfb) {
  if (!vx::test::HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed: the real-window screenshots are not taken";
  bool bKeep = false;
  const std::string path = vx::test::ScreenshotPath("strakel-panel-dialogs", bKeep);
  ASSERT_EQ(vx::test::RunOnXvfb("PanelDialogScreenshotChild.*", path), 0) << vx::test::ChildFailed(path);
  // Three dialogs times three languages give nine files. These strings repeat the ones in the
  // child and in pszFile, so they must change together.
  for (const char* pszDialog : {"-output-", "-add-", "-selected-"})
    for (const char* pszLanguage : {"en", "sc", "tc"}) {
      const std::string shot = path + pszDialog + pszLanguage + ".png";
      ASSERT_TRUE(fs::exists(shot)) << shot;
      // A size above 1000 bytes only rules out an empty or stub image; the picture itself is not
      // compared here.
      EXPECT_GT(fs::file_size(shot), 1000u) << shot;
      if (!bKeep) fs::remove(shot);
    }
  // A failed assertion above returns before this line, so the log then stays on disk for
  // diagnosis.
  if (!bKeep) fs::remove(path + ".log");
}

}  // namespace
