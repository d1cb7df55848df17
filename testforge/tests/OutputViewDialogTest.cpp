// The OutputView command with its dialog driven as a person would: ticking layers, the
// overwrite question, Browse, Cancel, and the masked password field.
#include <DialogScript.h>
#include <base/ResourceScope.h>
#include <boardkeep/ILayerList.h>
#include <testforge/OutputView.h>
#include <ui/BCGPButton.h>
#include <ui/Edit.h>
#include <ui/ListBox.h>

#include <gtest/gtest.h>

#include "DrawBoard.h"
#include "ViewHost.h"
#include "res/TestforgeResource.h"

using tftest::CViewHost;
using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;
namespace fs = std::filesystem;

namespace {

// A job in its folder with two layers and a titled view.
struct ViewJob {
  // The job name supplies the folder and the window title the file name, so the title "B12" leads
  // to B12-View/B12.vvw below dir.
  explicit ViewJob(const char* pszName) : dir(tftest::TempFolder(pszName)) {
    host.m_pRoot->SetJobName(dir.c_str());
    host.m_wnd.m_sTitle = "B12";
    for (int nType : {LAYER_TYPE_TOP, LAYER_TYPE_BOTTOM}) {
      IPhysicLayer* pLayer = bktest::CDrawBoard::AddLayerTo(host.m_pRoot->GetLayerList(), nType, 0xFF, 0xFF);
      bktest::CDrawBoard::AddPad(pLayer, {0, 0});
    }
  }
  // Built with the file system's own separator for existence checks; the dialog shows the same
  // path joined with backslashes, so its text is compared separately.
  fs::path Proposed() const { return dir / "B12-View" / "B12.vvw"; }

  fs::path dir;
  CViewHost host;
};

// The cast is unchecked, so IDC_VIEW_LAYERS has to stay a check list box in the dialog.
CCheckListBox* Layers(CDialogDriver& d) {
  return static_cast<CCheckListBox*>(d.Item(IDC_VIEW_LAYERS));
}

}  // namespace

TEST(OutputViewDialogTest, OkNeedsATickedLayerAndHandsBackEverySetting) {
  ViewJob job("view-dlg-ok");
  CFunction_OutputView view;
  // Set here so that unticking the box in the script is a visible change, whatever value the
  // registry supplied.
  view.m_bOutputLine = TRUE;
  Prompts().ExpectDialog(
      IDD_OUTPUT_VIEW, DriveDialog([&](CDialogDriver& d) {
        EXPECT_STREQ(d.Text(IDC_VIEW_PATH), (job.dir.string() + "\\B12-View\\B12.vvw").c_str());
        EXPECT_EQ(Layers(d)->GetCount(), 2);
        EXPECT_TRUE(d.Item(IDC_VIEW_PASSWORD)->GetStyle() & ES_PASSWORD);
        for (auto [nId, pszTip] : {std::pair{IDC_VIEW_ALL_ON, "All on"}, std::pair{IDC_VIEW_ALL_OFF, "All off"}}) {
          auto* pButton = dynamic_cast<CBCGPButton*>(d.Item(nId));
          // A failed ASSERT leaves just this lambda, not the test, so the presses below would then
          // be skipped.
          ASSERT_NE(pButton, nullptr);
          EXPECT_TRUE(pButton->HasImage());
          EXPECT_STREQ(pButton->GetTooltip(), pszTip);
        }
        // No layer is ticked yet, so OK must leave the dialog open.
        d.Press(IDOK);
        EXPECT_FALSE(d.Ended());
        d.Press(IDC_VIEW_ALL_ON);
        // Ticking and then clearing all layers shows that OK looks at the ticks as they stand, not
        // at whether a tick was ever made.
        d.Press(IDC_VIEW_ALL_OFF);
        d.Press(IDOK);
        EXPECT_FALSE(d.Ended());
        d.Press(IDC_VIEW_ALL_ON);
        d.Type(IDC_VIEW_CORP_NAME, "Vexa Ltd");
        d.Type(IDC_VIEW_PASSWORD, "pw");
        d.Check(IDC_VIEW_OUTPUT_LINE, BST_UNCHECKED);
        d.Press(IDOK);
      }));
  // The script registered above runs inside this call, while the dialog is up; the checks below
  // see the state after it closed.
  view.OnCommand(&job.host);
  EXPECT_TRUE(fs::exists(job.Proposed()));
  EXPECT_STREQ(view.m_sCorpName, "Vexa Ltd");
  EXPECT_STREQ(view.m_sPassword, "pw");
  EXPECT_FALSE(view.m_bOutputLine);
  {
    // Kept when confirmed, however the program ends later; the password never is.
    CFunction_OutputView confirmed;
    // The first module is still alive here, so these values must have been stored on OK and not by
    // its destructor.
    EXPECT_STREQ(confirmed.m_sCorpName, "Vexa Ltd");
    EXPECT_FALSE(confirmed.m_bOutputLine);
    EXPECT_TRUE(confirmed.m_sPassword.IsEmpty());
  }
  ILayerList* pList = job.host.m_pRoot->GetLayerList();
  EXPECT_TRUE(pList->GetLayer(0)->IsChecked() && pList->GetLayer(1)->IsChecked());
}

TEST(OutputViewDialogTest, CancelWritesNothingAndKeepsTheSettings) {
  ViewJob job("view-dlg-cancel");
  CFunction_OutputView view;
  view.m_sCorpName = "Before";
  Prompts().ExpectDialog(IDD_OUTPUT_VIEW, DriveDialog([](CDialogDriver& d) {
                           d.Type(IDC_VIEW_CORP_NAME, "After");
                           d.Press(IDCANCEL);
                         }));
  view.OnCommand(&job.host);
  // Checks the view folder, not just the file: a cancelled dialog must not create the directory
  // either.
  EXPECT_FALSE(fs::exists(job.Proposed().parent_path()));
  EXPECT_STREQ(view.m_sCorpName, "Before");
}

// An existing file is asked about unless Browse chose exactly that path; No keeps the dialog.
TEST(OutputViewDialogTest, OverwriteIsAskedUnlessBrowseChoseThatPath) {
  ViewJob job("view-dlg-overwrite");
  const fs::path chosen = job.dir / "chosen.vvw";
  const fs::path typed = job.dir / "typed.vvw";
  // Both files start with the three bytes "old", which lets the sizes at the end tell a kept file
  // from a rewritten one.
  for (const fs::path& p : {chosen, typed}) std::ofstream(p) << "old";
  CFunction_OutputView view;
  // The answers are used in order: the first No for the typed path, then the file Browse returns,
  // then the second No. The last OK has no answer queued because it must not ask.
  Prompts()
      .ExpectDialog(IDD_OUTPUT_VIEW, DriveDialog([&](CDialogDriver& d) {
                      d.Press(IDC_VIEW_ALL_ON);
                      d.Type(IDC_VIEW_PATH, typed.c_str());
                      d.Press(IDOK);  // asked: No
                      EXPECT_FALSE(d.Ended());
                      d.Press(IDC_VIEW_BROWSE);
                      EXPECT_STREQ(d.Text(IDC_VIEW_PATH), chosen.c_str());
                      d.Type(IDC_VIEW_PATH, typed.c_str());
                      d.Press(IDOK);  // a path typed after Browse is asked about: No
                      EXPECT_FALSE(d.Ended());
                      // Typing another path in between does not cancel the choice: the path Browse
                      // returned is still accepted when entered again.
                      d.Type(IDC_VIEW_PATH, chosen.c_str());
                      d.Press(IDOK);  // the path Browse returned: not asked
                    }))
      .ExpectMessage(IDNO)
      .ExpectFileOpen(chosen.c_str())
      .ExpectMessage(IDNO);
  view.OnCommand(&job.host);
  const auto shown = Prompts().GetShown();
  // Entry 0 is the dialog itself, so the first overwrite question is entry 1; the size check
  // guards that index.
  ASSERT_GE(shown.size(), 2u);
  EXPECT_STREQ(shown[1].sText, ("File is exist, overwrite it?--" + typed.string()).c_str());
  EXPECT_EQ(tftest::ReadBytes(typed).size(), 3u);
  EXPECT_GT(tftest::ReadBytes(chosen).size(), 3u);
}

TEST(OutputViewDialogTest, WriterFailureSaysFailToDo) {
  ViewJob job("view-dlg-fail");
  CFunction_OutputView view;
  Prompts()
      .ExpectDialog(IDD_OUTPUT_VIEW, DriveDialog([](CDialogDriver& d) {
                      d.Press(IDC_VIEW_ALL_ON);
                      // The writer rejects an empty path without a message of its own, so the
                      // command's general failure text is the one box expected after the dialog.
                      d.Type(IDC_VIEW_PATH, "");
                      d.Press(IDOK);
                    }))
      .ExpectMessage(IDOK);
  view.OnCommand(&job.host);
  const auto shown = Prompts().GetShown();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_STREQ(shown[1].sText, "Fail to do!");
}
