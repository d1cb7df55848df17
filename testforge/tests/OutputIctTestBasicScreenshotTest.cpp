// The "Output basic info" dialog on an X server (Xvfb) in English, simplified and traditional
// Chinese: some files ticked, and the tooltip of "All on" shown.
#include <DialogScript.h>
#include <ShotCheck.h>
#include <WindowGrab.h>
#include <XvfbRun.h>
#include <base/Language.h>
#include <testforge/OutputIctTestBasic.h>
#include <ui/ListBox.h>
#include <ui/WinApp.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "BasicListBoard.h"
#include "res/BasicResource.h"
#include "ShotLanguages.h"

using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;
using vx::test::ShotPath;

using tftest::kShotLanguages;
using tftest::LanguageOf;

namespace {

// Takes a picture of the basic-info dialog in each listed language, with some rows ticked and a
// tooltip showing. The test at the end starts the child on an X server and expects one picture of
// this name per language. The child keeps one golden job for the whole loop but makes a new
// command after each locale change, then runs it with a script that prepares, shoots and cancels
// the dialog.
const char* const kOutputIctTestBasicShots[] = {"basic"};
// Runs only as the child of the test below, on the X server it started.
VX_CHILD_TEST(OutputIctTestBasicScreenshotChild, ShowDialogOnScreen, vx::test::kScreenshotOutVar) {
  const std::string out = std::getenv(vx::test::kScreenshotOutVar);
  const LCID old = GetThreadLocale();
  tftest::CGoldenJob job;
  for (const char* pszLanguage : kShotLanguages) {
    SetThreadLocale(LanguageOf(pszLanguage));
    const char* pszCheck = std::string(pszLanguage) == "en" ? "en" : "zh";
    CFunction_OutputIctTestBasic command;
    Prompts().ExpectDialog(IDD_OUTPUT_BASIC, DriveDialog([&](CDialogDriver& d) {
                             auto* pFiles = static_cast<CCheckListBox*>(d.Item(IDC_BASIC_FILES));
                             // Row numbers follow the list order: Nails.asc, Pins.asc,
                             // Wirelist.asc, Check_Net.txt, PNF and Fixture.asc.
                             for (int nId : {0, 3, 6, 8, 12, 18}) pFiles->SetCheck(nId, BST_CHECKED);
                             d.Check(IDC_BASIC_SELECTED_ONLY, BST_CHECKED);
                             d.Dialog()->ShowWindow(SW_SHOW);
                             // The window has to be on screen before a tooltip can appear over one
                             // of its buttons, and the tooltip has to be up before the picture is
                             // taken.
                             EXPECT_TRUE(vx::test::WaitUntilShown(d.Dialog()));
                             EXPECT_TRUE(vx::test::ShowTooltipOf(d.Item(IDC_BASIC_ALL_ON)));
                             vx::test::ShowAndShootDialogIn(d.Dialog(), ShotPath(out, "basic", pszLanguage), pszCheck);
                             // Cancel ends the command before the output-path dialog, for which no
                             // answer is queued.
                             d.Press(IDCANCEL);
                           }));
    command.OnCommand(&job);
  }
  // The locale belongs to the thread and would otherwise stay at the last language of the loop.
  SetThreadLocale(old);
}

TEST(OutputIctTestBasicScreenshot, DialogUnderXvfb) {
  if (!vx::test::HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed: the real-window screenshots are not taken";
  vx::test::ExpectShotsOnXvfb("OutputIctTestBasicScreenshotChild.*", "testforge-basic", kOutputIctTestBasicShots,
                              kShotLanguages);
}

}  // namespace
