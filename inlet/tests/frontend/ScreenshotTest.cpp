// The import dialog as a person sees it: shown on Xvfb after Identify on a corpus board folder,
// captured from the screen.
#include <ShotCheck.h>
#include <WindowGrab.h>
#include <XvfbRun.h>
#include <base/ResourceScope.h>
#include <testing/PromptScript.h>
#include <ui/WinApp.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "frontend/DataFormatDlg.h"
#include "frontend/DataInputDlg.h"
#include "frontend/SelectStepDlg.h"
#include "frontend/SmallDialogs.h"
#include "res/InletResource.h"
#include "res/InletTemplates.h"
#include "testing/RecordingPara.h"

namespace {

// Runs only as the child of the test below, on the X server it started.
VX_CHILD_TEST(ImportDialogScreenshotChild, IdentifiedFolderOnScreen, vx::test::kScreenshotOutVar) {
  const char* out = std::getenv(vx::test::kScreenshotOutVar);
  // Declared ahead of the dialogs, so the templates can be found by Create and stay available
  // until the dialogs are destroyed.
  CResourceScope scope(InletResources());
  CRecordingPara para;
  CDataInputDlg dlg(&para);
  dlg.m_sFolder = INLET_CORPUS_DIR "/boards/allegro";
  ASSERT_TRUE(dlg.Create(IDD_DATA_INPUT));
  dlg.SetWindowPos(nullptr, 10, 10, 820, 560, SWP_NOZORDER);
  dlg.ShowWindow(SW_SHOW);
  // Identify ends with a message box; the scripted answer keeps it from waiting for a user who is
  // not there.
  vx::test::Prompts().ExpectMessage(IDOK);
  dlg.RunIdentify(TRUE);
  EXPECT_TRUE(vx::test::WaitUntilShown(&dlg));
  // Guards against a picture of an empty or barely filled list.
  EXPECT_GT(dlg.m_list.GetItemCount(), 20);
  vx::test::ShootDialog(&dlg, out);
  dlg.DestroyWindow();
}

// A failed ASSERT leaves this helper alone, and the calling test goes on to its next dialog.
// SWP_NOSIZE makes the two zeros ignored, so the dialog keeps the size of its template.
void Shoot(CDialog& dlg, UINT nTemplate, const std::string& path) {
  ASSERT_TRUE(dlg.Create(nTemplate));
  dlg.SetWindowPos(nullptr, 10, 10, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  vx::test::ShowAndShootDialogIn(&dlg, path, "en");
  dlg.DestroyWindow();
}

// The parameter dialogs and the step choice, each beside the import dialog's picture.
VX_CHILD_TEST(ImportDialogScreenshotChild, SmallDialogsOnScreen, vx::test::kScreenshotOutVar) {
  const char* out = std::getenv(vx::test::kScreenshotOutVar);
  CResourceScope scope(InletResources());
  CDataFormatDlg format;
  format.m_wheelNames.Add("top.whl");
  format.m_wheelNames.Add("bot.whl");
  // Counted from 0, so this selects bot.whl.
  format.m_nWheel = 1;
  Shoot(format, IDD_DATA_FORMAT, std::string(out) + "-format.png");
  // The dialog is given the address of this list, so the list is declared first and outlives it.
  const std::vector<CString> templates = {"cam350", "genesis"};
  CWheelDlg wheel(&templates, 0);
  Shoot(wheel, IDD_WHEEL, std::string(out) + "-wheel.png");
  CUnitsDlg units(2);
  Shoot(units, IDD_UNITS, std::string(out) + "-units.png");
  CStringArray steps;
  steps.Add("pcb");
  steps.Add("panel");
  CSelectStepDlg step(&steps, 1);
  Shoot(step, IDD_SELECT_STEP, std::string(out) + "-steps.png");
}

TEST(ImportDialogScreenshot, AfterIdentifyUnderXvfb) {
  if (!vx::test::HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed: the real-window screenshot is not taken";
  if (!std::filesystem::exists(INLET_CORPUS_DIR "/boards/allegro")) GTEST_SKIP() << "no corpus";
  bool keep = false;
  const std::string path = vx::test::ScreenshotPath("vexa-import-dialog", keep);
  // The pattern runs both child tests with the same base path; the small dialogs add their own
  // suffixes to it. A failure returns here, before the clean-up, so whatever pictures and log
  // exist stay for inspection.
  ASSERT_EQ(vx::test::RunOnXvfb("ImportDialogScreenshotChild.*", path), 0) << vx::test::ChildFailed(path);
  EXPECT_GT(std::filesystem::file_size(path), 10000u);
  // These suffixes must match those used in SmallDialogsOnScreen, and the removal list below needs
  // them too.
  for (const char* suffix : {"-format.png", "-wheel.png", "-units.png", "-steps.png"})
    EXPECT_TRUE(std::filesystem::exists(path + suffix)) << suffix;
  if (!keep) {
    // The empty suffix stands for the import dialog's own picture. Removing a file that does not
    // exist is no error.
    for (const char* suffix : {"", ".log", "-format.png", "-wheel.png", "-units.png", "-steps.png"})
      std::filesystem::remove(path + suffix);
  }
}

}  // namespace
