// The job information dialog: the type list counted over both sides, the layer list, OK's
// refusals in order, the assistant types handed on, Browse remembered until the path changes,
// the command taking the dialog's choices; and the dialog on an X server in three languages.
#include <DialogScript.h>
#include <ShotCheck.h>
#include <XvfbRun.h>
#include <base/Language.h>
#include <base/Registry.h>
#include <base/ResourceScope.h>
#include <testforge/OutputDocInfo.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "DialogItems.h"
#include "ReportBoard.h"
#include "docinfo/OutputDocInfoDlg.h"
#include "res/BoardReportResource.h"
#include "res/TestforgeResource.h"
#include "ShotLanguages.h"

using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;
namespace fs = std::filesystem;

using tftest::kShotLanguages;
using tftest::LanguageOf;

using tftest::CheckList;

namespace {

// Assistant pins of types 0 (two on top, one on the bottom) and 2, and pins that do not count.
struct CDocDialogBoard : rptest::CReportBoard {
  // Type 0 has three pins that count and type 2 has one. The pin reset to type -1, the deleted pin
  // and the guide pin must stay out of the counts. Type 1 is left out on purpose of the numbering,
  // so that a row in the list and a type index differ.
  CDocDialogBoard() {
    ProbeType(PROBE_KIND_ASSIST, 0, "SUPPORT-3MM", 11811);
    ProbeType(PROBE_KIND_ASSIST, 2, "PRESS-BAR", 11811, 3);
    ProbeType(PROBE_KIND_GUIDE, 0, "GUIDE-4MM", 15748);
    Probe(false, PROBE_KIND_ASSIST, 0, {0, 0});
    Probe(false, PROBE_KIND_ASSIST, 0, {100, 0});
    Probe(true, PROBE_KIND_ASSIST, 0, {0, 0});
    Probe(true, PROBE_KIND_ASSIST, 2, {0, 0});
    Probe(true, PROBE_KIND_ASSIST, 0, {0, 0})->SetTypeIndex(-1);
    Probe(true, PROBE_KIND_ASSIST, 2, {0, 0})->SetDeleted(TRUE);
    Probe(false, PROBE_KIND_GUIDE, 0, {0, 0});
    Part("U1", -1, 0, {0, 0}, 0, false, {{{0, 0}}});
  }
};

// Reads the rows as shown, with the count in brackets, so a test can compare the whole list in one
// step.
std::vector<std::string> DocInfoItems(CCheckListBox* pList) {
  std::vector<std::string> items;
  for (int i = 0; i < pList->GetCount(); ++i) {
    CString s;
    pList->GetText(i, s);
    items.emplace_back(s.GetString());
  }
  return items;
}

// The layer list and the pin data must be set before DoModal, since the dialog fills its two lists
// from them. The resource scope has to last until DoModal returns, and the board must outlive the
// call.
INT_PTR ShowDocInfo(COutputDocInfoDlg& dlg, CDocDialogBoard& board) {
  CResourceScope scope(TestforgeResources());
  dlg.m_pLayerList = board.m_root->GetLayerList();
  dlg.m_pProbeDB = board.ProbeDB();
  return dlg.DoModal();
}

}  // namespace

TEST(DocInfoDialogTest, ListsTypesCountedOverBothSidesAndTheLayers) {
  CDocDialogBoard board;
  COutputDocInfoDlg dlg;
  // The script is queued before the dialog is opened, because DoModal returns only after the
  // dialog has ended. The checks inside run while it is up.
  Prompts().ExpectDialog(
      IDD_OUTPUT_DOC_INFO, DriveDialog([](CDialogDriver& d) {
        // SUPPORT-3MM shows 3 because the two pins on top and the one on the bottom are added
        // together.
        EXPECT_EQ(DocInfoItems(CheckList(d, IDC_DOC_INFO_TYPES)),
                  (std::vector<std::string>{"SUPPORT-3MM [3]", "PRESS-BAR [1]"}));
        // Row 1 carries type index 2 as its item data. Code that took the row number for the type
        // would pick the wrong one.
        EXPECT_EQ(CheckList(d, IDC_DOC_INFO_TYPES)->GetItemData(1), 2u);
        EXPECT_EQ(DocInfoItems(CheckList(d, IDC_DOC_INFO_LAYERS)), (std::vector<std::string>{"TOP", "BOTTOM"}));
        // The type list is usable only while the assistant box is ticked, and this dialog starts
        // with the box clear.
        EXPECT_FALSE(d.Item(IDC_DOC_INFO_TYPES)->IsWindowEnabled());
        d.Check(IDC_DOC_INFO_ASSIST);
        EXPECT_TRUE(d.Item(IDC_DOC_INFO_TYPES)->IsWindowEnabled());
        d.Press(IDCANCEL);
      }));
  EXPECT_EQ(ShowDocInfo(dlg, board), IDCANCEL);
}

TEST(DocInfoDialogTest, OkRefusesInOrderAndHandsOnTheTickedTypes) {
  const fs::path dir = tftest::FreshFolder("docinfo-dialog");
  CDocDialogBoard board;
  COutputDocInfoDlg dlg;
  // Each press of OK leaves the dialog open until the last missing thing is supplied, so the whole
  // sequence runs in one dialog. The path is valid at the first press, which leaves the missing
  // choice as the reason to refuse.
  Prompts().ExpectDialog(IDD_OUTPUT_DOC_INFO, DriveDialog([&](CDialogDriver& d) {
                           d.Type(IDC_DOC_INFO_PATH, (dir / "a.vdi").c_str());
                           d.Press(IDOK);
                           EXPECT_FALSE(d.Ended()) << "nothing chosen";
                           // A path made of blanks counts as no path.
                           d.Type(IDC_DOC_INFO_PATH, "   ");
                           d.Check(IDC_DOC_INFO_ASSIST);
                           d.Press(IDOK);
                           EXPECT_FALSE(d.Ended()) << "no path";
                           // The blanks around the path are there to be trimmed: m_sPath is
                           // compared below with the bare path.
                           d.Type(IDC_DOC_INFO_PATH, (" " + (dir / "a.vdi").string() + " ").c_str());
                           d.Press(IDOK);
                           EXPECT_FALSE(d.Ended()) << "assistant holes without a type";
                           // Row 1 is PRESS-BAR, type 2, in this list, and BOTTOM in the layer
                           // list ticked next.
                           CheckList(d, IDC_DOC_INFO_TYPES)->SetCheck(1, BST_CHECKED);
                           CheckList(d, IDC_DOC_INFO_LAYERS)->SetCheck(1, BST_CHECKED);
                           d.Press(IDOK);
                           EXPECT_TRUE(d.Ended());
                         }));
  ASSERT_EQ(ShowDocInfo(dlg, board), IDOK);
  EXPECT_STREQ(dlg.m_sPath, (dir / "a.vdi").c_str());
  // The array has one flag for each type index, so ticking type 2 needs three entries: 0 for type
  // 0, a place for the unused type 1, and 1 for type 2.
  ASSERT_EQ(dlg.m_assistTypes.GetSize(), 3);
  EXPECT_EQ(dlg.m_assistTypes[0], 0);
  EXPECT_EQ(dlg.m_assistTypes[2], 1);
  // Unlike the types, the layers are handed on as a list of indexes: one entry with the value 1
  // for BOTTOM.
  ASSERT_EQ(dlg.m_chosenLayers.GetSize(), 1);
  EXPECT_EQ(dlg.m_chosenLayers[0], 1);
}

TEST(DocInfoDialogTest, LayersAloneAreEnoughAndATypedPathOverAFileAsksAgainAfterBrowse) {
  const fs::path dir = tftest::FreshFolder("docinfo-browse");
  // Both files must exist beforehand, or OK would have nothing to ask about.
  std::ofstream(dir / "old.vdi") << "old";
  std::ofstream(dir / "other.vdi") << "old";
  CDocDialogBoard board;
  COutputDocInfoDlg dlg;
  // The answers are queued in the order they are used: the dialog, the first Browse, the overwrite
  // question for the typed path, the second Browse. Adding a step to the script means adding its
  // answer at the same place.
  Prompts()
      .ExpectDialog(IDD_OUTPUT_DOC_INFO, DriveDialog([&](CDialogDriver& d) {
                      CheckList(d, IDC_DOC_INFO_LAYERS)->SetCheck(0, BST_CHECKED);
                      d.Press(IDC_DOC_INFO_BROWSE);
                      // Typing another path after Browse drops the remembered answer, so OK asks.
                      // The queued IDNO keeps the dialog open.
                      d.Type(IDC_DOC_INFO_PATH, (dir / "other.vdi").c_str());
                      d.Press(IDOK);
                      EXPECT_FALSE(d.Ended()) << "a typed path over a file is asked about";
                      d.Press(IDC_DOC_INFO_BROWSE);
                      d.Press(IDOK);
                      EXPECT_TRUE(d.Ended()) << "the browsed path was asked about by the file dialog";
                    }))
      .ExpectFileDialog([&](const vx::FilePrompt& prompt) {
        EXPECT_TRUE(prompt.bOpen);
        EXPECT_STREQ(prompt.sFilter, "Vexa Document Info Files(*.vdi)|*.vdi|All files (*.*)|*.*||");
        return vx::FileAnswer{TRUE, {CString((dir / "old.vdi").c_str())}};
      })
      .ExpectMessage(IDNO)
      .ExpectFileDialog([&](const vx::FilePrompt&) {
        return vx::FileAnswer{TRUE, {CString((dir / "old.vdi").c_str())}};
      });
  ASSERT_EQ(ShowDocInfo(dlg, board), IDOK);
  // Searches all prompts shown for one that starts with the overwrite question; the rest of its
  // text is left unchecked.
  bool bAsked = false;
  for (const auto& shown : Prompts().GetShown())
    bAsked = bAsked || shown.sText.Find("File is exist, overwrite it?--") == 0;
  EXPECT_TRUE(bAsked);
  // With the assistant box clear no types are handed on, and the array stays empty.
  EXPECT_EQ(dlg.m_assistTypes.GetSize(), 0);
}

TEST(DocInfoDialogTest, TheCommandTakesTheChecksAndCancelKeepsThem) {
  const fs::path dir = tftest::FreshFolder("docinfo-command");
  // Choices stored by an earlier run would replace the defaults checked below, so the key is
  // removed before the module is created.
  RegDeleteKey(HKEY_CURRENT_USER, "Software\\Vexa-ICT\\Testforge\\OutputDocInfo");
  CDocDialogBoard board;
  CQvRef<CFunction_OutputDocInfo> module(new CFunction_OutputDocInfo());
  EXPECT_TRUE(module->m_bAssist);
  Prompts().ExpectDialog(IDD_OUTPUT_DOC_INFO, DriveDialog([&](CDialogDriver& d) {
                           // The dialog starts from the values of the command, which has the
                           // assistant box ticked, unlike a dialog created on its own.
                           EXPECT_EQ(d.As<COutputDocInfoDlg>()->m_bAssist, TRUE);
                           d.Check(IDC_DOC_INFO_PART);
                           d.Press(IDCANCEL);
                         }));
  module->OnCommand(&board);
  // The part box was ticked in the dialog, but Cancel must not carry it back to the module.
  EXPECT_FALSE(module->m_bPart);
  Prompts().ExpectDialog(IDD_OUTPUT_DOC_INFO, DriveDialog([&](CDialogDriver& d) {
                           // The assistant box is cleared because OK would refuse it without a
                           // ticked type. The part box alone is choice enough.
                           d.Check(IDC_DOC_INFO_ASSIST, BST_UNCHECKED);
                           d.Check(IDC_DOC_INFO_PART);
                           d.Type(IDC_DOC_INFO_PATH, (dir / "job.vdi").c_str());
                           d.Press(IDOK);
                         }));
  module->OnCommand(&board);
  EXPECT_FALSE(module->m_bAssist);
  EXPECT_TRUE(module->m_bPart);
  // Confirming also writes the output, within the same OnCommand call.
  EXPECT_TRUE(fs::exists(dir / "job.vdi"));
  // Kept when confirmed, however the program ends later.
  CQvRef<CFunction_OutputDocInfo> confirmed(new CFunction_OutputDocInfo());
  // The first module is still alive at this point, so the second can only have read what was
  // stored on OK, not something saved by a destructor.
  EXPECT_FALSE(confirmed->m_bAssist);
  EXPECT_TRUE(confirmed->m_bPart);
}

namespace {

// The names must match the one given to ShotPath in the child test, since the parent test expects
// a picture for each name and language.
const char* const kDocInfoShots[] = {"docinfo"};
// Runs only as the child of the test below, on the X server it started.
VX_CHILD_TEST(DocInfoScreenshotChild, ShowDialogOnScreen, vx::test::kScreenshotOutVar) {
  const std::string out = std::getenv(vx::test::kScreenshotOutVar);
  // The thread's locale outlasts the test, so it is saved here and put back after the loop.
  const LCID old = GetThreadLocale();
  for (const char* pszLanguage : kShotLanguages) {
    // Set before the board and the dialog are built, so that both come up in the language of this
    // round.
    SetThreadLocale(LanguageOf(pszLanguage));
    CDocDialogBoard board;
    // English is checked as "en"; the other languages of the list share the "zh" check.
    const char* pszCheck = std::string(pszLanguage) == "en" ? "en" : "zh";
    Prompts().ExpectDialog(IDD_OUTPUT_DOC_INFO, DriveDialog([=](CDialogDriver& d) {
                             d.Check(IDC_DOC_INFO_ASSIST);
                             CheckList(d, IDC_DOC_INFO_TYPES)->SetCheck(0, BST_CHECKED);
                             d.Check(IDC_DOC_INFO_PART);
                             CheckList(d, IDC_DOC_INFO_LAYERS)->SetCheck(1, BST_CHECKED);
                             // The path is there only to be seen in the picture. The dialog is
                             // cancelled afterwards, so nothing is written to it.
                             d.Type(IDC_DOC_INFO_PATH, "/jobs/B12/B12.vdi");
                             vx::test::ShowAndShootDialogIn(d.Dialog(), vx::test::ShotPath(out, "docinfo", pszLanguage),
                                                            pszCheck);
                             d.Press(IDCANCEL);
                           }));
    COutputDocInfoDlg dlg;
    ShowDocInfo(dlg, board);
  }
  SetThreadLocale(old);
}

TEST(DocInfoScreenshot, DialogUnderXvfb) {
  // Without an X server the test is skipped rather than failed, and the child is not started.
  if (!vx::test::HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed: the real-window screenshots are not taken";
  vx::test::ExpectShotsOnXvfb("DocInfoScreenshotChild.*", "testforge-docinfo", kDocInfoShots, kShotLanguages);
}

}  // namespace
