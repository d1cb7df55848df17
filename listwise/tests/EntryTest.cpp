// The library's entry and its dialog driven as a person does: Cancel, OK with and without a
// path, the second path of layouts 3 and 5, a report that cannot be opened, an index without a
// layout, and a host without a part pane; the string table, the version and the screenshots
// of "Input custom BOM" in the three languages.
#include <DialogScript.h>
#include <ShotCheck.h>
#include <XvfbRun.h>
#include <BoxGrabber.h>
#include <base/Language.h>
#include <base/ResourceScope.h>
#include <common/QvRef.h>
#include <gtest/gtest.h>
#include <listwise/Listwise.h>
#include <testing/PromptScript.h>
#include <ui/ComboBox.h>

#include <cstdlib>

#include "BomBoard.h"
#include "entry/SpecialBomDlg.h"
#include "res/ListwiseResource.h"

using bomtest::CBomHost;
using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

namespace {

// The heading is followed by two rows for group G1. The first row carries 10K in its fourth column
// and the second lists R1;R2 in its third, so layout 13 gives both resistors 10K. The heading
// bytes are hex escapes, which keeps them independent of the encoding of the source.
const char kPairedReport[] = "\xCE\xBB\xD6\xC3\t\xB2\xE3\nG1\tT\tx\t10K\nG1\tT\tR1;R2\n";

// The script edits both fields before it presses Cancel, so a call that copied the dialog's values
// back whatever the button was would fail here.
TEST(ListwiseEntry, CancelLeavesTheArgumentsAndThePaneAlone) {
  CBomHost host;
  host.output.lines = {"before"};
  CString sPath = "/jobs/old.txt";
  int nFormat = 7;
  // The script is queued before the call because the dialog is modal: Listwise comes back only
  // after the dialog has ended, so checks on its fields have to run inside the callback.
  Prompts().ExpectDialog(IDD_SPECIAL_BOM, DriveDialog([](CDialogDriver& d) {
                           EXPECT_EQ(d.Text(IDC_SPECIAL_BOM_PATH).str(), "/jobs/old.txt");
                           EXPECT_EQ(d.Text(IDC_SPECIAL_BOM_FORMAT).str(), "Boxed table report");
                           d.Type(IDC_SPECIAL_BOM_PATH, "/jobs/new.txt");
                           d.Choose(IDC_SPECIAL_BOM_FORMAT, 2);
                           d.Press(IDCANCEL);
                         }));
  // 0 means cancelled and 1 means confirmed. A 1 does not say that the report was read: the
  // unreadable report further down returns 1 too.
  EXPECT_EQ(Listwise(&host, sPath, nFormat), 0);
  EXPECT_EQ(sPath.str(), "/jobs/old.txt");
  EXPECT_EQ(nFormat, 7);
  EXPECT_EQ(host.output.lines, std::vector<std::string>{"before"});
  EXPECT_EQ(host.output.nResets, 0);
}

TEST(ListwiseEntry, OkNeedsAPathAndTheSecondPathIsOpenForLayouts3And5Only) {
  CBomHost host;
  const std::string sReport = bomtest::WriteTempFile("paired.txt", kPairedReport);
  CString sPath;
  int nFormat = 0;
  Prompts().ExpectDialog(IDD_SPECIAL_BOM, DriveDialog([&](CDialogDriver& d) {
                           // Seventeen entries give the indexes 0 to 16, the same numbers the
                           // layout tests pass to RunLayout.
                           EXPECT_EQ(static_cast<CComboBox*>(d.Item(IDC_SPECIAL_BOM_FORMAT))->GetCount(), 17);
                           EXPECT_FALSE(d.Item(IDC_SPECIAL_BOM_SECOND_PATH)->IsWindowEnabled());
                           // The dialog has to stay open after this press, since the rest of the
                           // script goes on working in it.
                           d.Press(IDOK);
                           EXPECT_FALSE(d.Ended()) << "an empty path cannot be confirmed";
                           for (int nLayout : {3, 5}) {
                             d.Choose(IDC_SPECIAL_BOM_FORMAT, nLayout);
                             EXPECT_TRUE(d.Item(IDC_SPECIAL_BOM_SECOND_PATH)->IsWindowEnabled()) << nLayout;
                             EXPECT_TRUE(d.Item(IDC_SPECIAL_BOM_SECOND_BROWSE)->IsWindowEnabled()) << nLayout;
                           }
                           // The text is typed while layout 5, the last of the loop, keeps the
                           // field open. Choosing 13 then disables the field but leaves its text,
                           // which is checked after the browse.
                           d.Type(IDC_SPECIAL_BOM_SECOND_PATH, "/jobs/second.txt");
                           d.Choose(IDC_SPECIAL_BOM_FORMAT, 13);
                           EXPECT_FALSE(d.Item(IDC_SPECIAL_BOM_SECOND_BROWSE)->IsWindowEnabled());
                           // The answer to the file dialog is queued first, because the press on
                           // the browse button opens that dialog.
                           Prompts().ExpectFileOpen(sReport.c_str());
                           d.Press(IDC_SPECIAL_BOM_BROWSE);
                           EXPECT_EQ(d.Text(IDC_SPECIAL_BOM_PATH).str(), sReport);
                           EXPECT_EQ(d.Text(IDC_SPECIAL_BOM_SECOND_PATH).str(), "/jobs/second.txt");
                           d.Press(IDOK);
                         }));
  // Path and layout are passed in and out: the caller's variables hold the confirmed choice
  // afterwards, and the next dialog starts from them.
  EXPECT_EQ(Listwise(&host, sPath, nFormat), 1);
  EXPECT_EQ(sPath.str(), sReport);
  EXPECT_EQ(nFormat, 13);
  EXPECT_EQ(host.Value("R2"), "10K");
  EXPECT_EQ(host.output.lines.front(), "Input Bom...");
  EXPECT_EQ(host.output.lines.back(), "End");
  EXPECT_EQ(host.parts.nUpdates, 1);
  EXPECT_TRUE(host.view.m_bModified);
  // The count is asserted, not just expected, because the next line takes the first record.
  ASSERT_EQ(host.undo.records.size(), 1u);
  host.undo.records[0]->Undo(&host);
  EXPECT_EQ(host.Value("R2"), "<none>");
  // The call has no argument for the second path, so the text typed in the first dialog must not
  // turn up in this one.
  Prompts().ExpectDialog(IDD_SPECIAL_BOM, DriveDialog([](CDialogDriver& d) {
                           EXPECT_EQ(d.Text(IDC_SPECIAL_BOM_SECOND_PATH).str(), "")
                               << "the second path starts empty at every import";
                           d.Press(IDCANCEL);
                         }));
  Listwise(&host, sPath, nFormat);
}

TEST(ListwiseEntry, AnUnreadableReportOrAnIndexWithoutLayoutStillEnds) {
  CBomHost host;
  CString sPath = "/nonexistent/bom.txt";
  int nFormat = 2;
  // Plain IDOK confirms the dialog as it opens, so the path and layout used are the ones passed
  // in.
  Prompts().ExpectDialog(IDD_SPECIAL_BOM, IDOK);
  Prompts().ExpectMessage(IDOK);
  EXPECT_EQ(Listwise(&host, sPath, nFormat), 1);
  EXPECT_EQ(Prompts().GetShown().back().sText.str(), "Fail to open file!--/nonexistent/bom.txt");
  // When the report does not open, the pane gets just its first and last line, without the lists
  // of missing references and components.
  EXPECT_EQ(host.output.lines, (std::vector<std::string>{"Input Bom...", "End"}));
  EXPECT_EQ(host.parts.nUpdates, 0);
  EXPECT_FALSE(host.view.m_bModified);
  // No layout has the index -1. The path is still the unreadable one, yet no message is queued,
  // because without a layout the import ends before a report matters.
  nFormat = -1;
  Prompts().ExpectDialog(IDD_SPECIAL_BOM, IDOK);
  EXPECT_EQ(Listwise(&host, sPath, nFormat), 1);
  // Two lines and not four: the second import starts with an emptied pane.
  EXPECT_EQ(host.output.lines, (std::vector<std::string>{"Input Bom...", "End"}));
}

TEST(ListwiseEntry, AHostWithoutPartPaneSkipsTheRefresh) {
  CBomHost host;
  // The import must do without the pane: the values are still set and the document is still marked
  // as modified.
  host.m_pPartWnd = nullptr;
  CString sPath = bomtest::WriteTempFile("paired.txt", kPairedReport).c_str();
  int nFormat = 13;
  Prompts().ExpectDialog(IDD_SPECIAL_BOM, IDOK);
  EXPECT_EQ(Listwise(&host, sPath, nFormat), 1);
  EXPECT_EQ(host.Value("R1"), "10K");
  EXPECT_TRUE(host.view.m_bModified);
}

TEST(ListwiseResources, StringsInThreeLanguagesKeepTheirTrailingBlanks) {
  // The locale belongs to the thread and would carry over into later tests, so it is saved here
  // and put back. The English check below relies on the restored locale.
  const LCID old = GetThreadLocale();
  SetThreadLocale(vx::kLangTraditionalChinese);
  // The blank at the end is part of the string. The exact comparison fails if a translation loses
  // it.
  EXPECT_EQ(ListwiseString(IDS_LISTWISE_ROW_ERROR).str(), "錯誤行，無法繼續讀： ");
  EXPECT_EQ(ListwiseString(IDS_LISTWISE_NO_BOM).str(), "元件無BOM值 ");
  SetThreadLocale(vx::kLangSimplifiedChinese);
  EXPECT_EQ(ListwiseString(IDS_LISTWISE_END).str(), "操作完成");
  SetThreadLocale(old);
  EXPECT_EQ(ListwiseString(IDS_LISTWISE_MIXED_CLASSES).str(), "Component classes are different in one group:");
  CQvRef<IVersion> version(CListwise_Ver::CreateVersion());
  EXPECT_EQ(version->GetVersion(), 203u);
  EXPECT_EQ(version->GetCompatibleVersion(), 203u);
  EXPECT_EQ(version->GetName().str(), "Listwise.dll");
}

// The child test spells the same name in its own ShotPath call, so a change here has to be made
// there too. One name in three languages makes three pictures.
const char* const kEntryShots[] = {"specialbom"};
const char* const kEntryLanguages[] = {"en", "zh-CN", "zh-TW"};

// Runs only as the child of the test below, on the X server it started.
VX_CHILD_TEST(ListwiseScreenshotChild, DialogOnScreen, vx::test::kScreenshotOutVar) {
  const char* out = std::getenv(vx::test::kScreenshotOutVar);
  const LCID old = GetThreadLocale();
  for (const char* pszLanguage : kEntryLanguages) {
    // The locale is set before the resources and the dialog are made, so that each pass loads the
    // texts of its own language.
    SetThreadLocale(vx::test::LanguageOf(pszLanguage));
    const std::string sShot = vx::test::ShotPath(out, "specialbom", pszLanguage);
    const std::string sLanguage = pszLanguage;
    // The dialog is built directly here, not through Listwise, so the test selects the library's
    // resources itself. The scope is declared before the dialog and therefore outlives it in each
    // pass.
    CResourceScope scope(ListwiseResources());
    CSpecialBomDlg dlg;
    dlg.m_sPath = "/jobs/board/bom-report.txt";
    // Layout 3 opens the second path, which the script fills so that the picture shows both paths
    // in use.
    dlg.m_nFormat = 3;
    Prompts().ExpectDialog(IDD_SPECIAL_BOM, DriveDialog([sShot, sLanguage](CDialogDriver& d) {
                             d.Type(IDC_SPECIAL_BOM_SECOND_PATH, "/jobs/board/bom-report-2.txt");
                             // Both Chinese languages share the "zh" setting; their pictures
                             // differ by locale and file name.
                             vx::test::ShowAndShootDialogIn(d.Dialog(), sShot, sLanguage == "en" ? "en" : "zh");
                             d.Press(IDCANCEL);
                           }));
    dlg.DoModal();
  }
  SetThreadLocale(old);
}

TEST(ListwiseScreenshot, DialogUnderXvfb) {
  if (!vx::test::HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed: the real-window screenshots are not taken";
  // The filter must match the suite name of the child test above, or no picture would be taken.
  vx::test::ExpectShotsOnXvfb("ListwiseScreenshotChild.*", "listwise-dialog", kEntryShots, kEntryLanguages);
}

}  // namespace
