// The dialogs of the tester output driven as a person would: "Output option" with its folder,
// Browse and "Advanced"; "Setting" with its enabling rule and its part names; "Output Path" and
// the trimming of its folder.
#include <DialogScript.h>
#include <base/ResourceScope.h>
#include <corekit/IReg.h>
#include <testforge/OutputIctTest.h>

#include <gtest/gtest.h>

#include "DialogItems.h"
#include "TesterHost.h"
#include "ict/SettingDlg.h"
#include "res/TestforgeResource.h"

using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

using tftest::Enabled;

namespace {

// The Jet command on a board with U1 and U2, its tester writer a stub that succeeds.
struct JetRun {
  // The comma expression deletes the stored tester options before the command is built. The
  // command loads its options while it is constructed, so a delete in the constructor body would
  // come too late and values kept by an earlier test would show up here.
  JetRun() : command((IReg::RegDeleteKeyTree("Vexa-ICT\\Testforge"), TESTER_JET)) {
    host.m_root->SetJobName(tftest::FreshFolder("ict-dialog").c_str());
    host.m_wnd.m_sTitle = "B12";
    host.AddPart("U1");
    host.AddPart("U2");
    command.Writers().dialogs[TESTER_JET] = nullptr;  // "Output Jet" is tested on its own
    // The lambda keeps the this pointer, so a JetRun has to stay where it was built. The log
    // belongs to the JetRun and not to the writer, so it can still be read after the run has
    // destroyed the writer.
    command.Writers().jet = [this](const JetWriterArgs&) {
      return std::make_unique<tftest::CRecordingWriter>(log, "jet");
    };
  }
  tftest::CTesterHost host;
  CFunction_OutputIctTest command;
  tftest::CallLog log;
};

// The texts of the message boxes and folder choosers shown.
std::vector<std::string> DialogPromptTexts() {
  // Modal dialogs are left out because their scripts check them from inside. What remains is the
  // order of boxes and choosers.
  std::vector<std::string> texts;
  for (const auto& p : Prompts().GetShown())
    if (p.kind != vx::PromptKind::ModalDialog) texts.emplace_back(p.sText.GetString());
  return texts;
}

}  // namespace

TEST(OutputIctDialogTest, OutputOptionHandsBackItsValuesAndStaysOpenWhenIncomplete) {
  JetRun run;
  // With foot names on and neither all parts nor BGA chosen, the run depends on the part names.
  // "U9" is not on the board of U1 and U2, so the first OK with a folder must be refused.
  run.command.m_bOutputMask = FALSE;
  run.command.m_BasicOptions.bFootName = TRUE;
  run.command.m_BasicOptions.bAllPart = FALSE;
  run.command.m_BasicOptions.bBGA = FALSE;
  run.command.m_BasicOptions.sPart = "U9";
  const std::string sChosen = (std::filesystem::temp_directory_path() / "vexa-ict-dialog" / "chosen").string();
  // The prompts are queued in the order they open. The chooser, the two boxes and the "Advanced"
  // dialog all open while the script of the outer dialog is still running, so they follow it in
  // the queue.
  Prompts()
      .ExpectDialog(IDD_OUTPUT_OPTION, DriveDialog([&](CDialogDriver& d) {
                      EXPECT_EQ(d.Item(IDC_OPTION_MASK)->SendMessage(BM_GETCHECK, 0, 0), BST_UNCHECKED);
                      EXPECT_EQ(d.Item(IDC_OPTION_GND_PIN_FIRST)->SendMessage(BM_GETCHECK, 0, 0), BST_CHECKED);
                      // The proposed folder ends with the board title and the suffix of the
                      // tester. "\B12-JET" is 8 characters long, hence Right(8).
                      EXPECT_TRUE(CString(d.Text(IDC_OUTPUT_FOLDER)).Right(8) == "\\B12-JET");
                      d.Check(IDC_OPTION_GRID_EXCHANGE);
                      d.Type(IDC_OUTPUT_FOLDER, "");
                      d.Press(IDOK);  // an empty folder: nothing happens
                      EXPECT_FALSE(d.Ended());
                      d.Press(IDC_OUTPUT_FOLDER_BROWSE);
                      EXPECT_STREQ(d.Text(IDC_OUTPUT_FOLDER), sChosen.c_str());
                      d.Press(IDOK);  // "U9" is no part: the box of unknown names, then string 179
                      EXPECT_FALSE(d.Ended());
                      // "Advanced" runs the nested dialog to its end before Press returns, so the
                      // OK after it already works with the corrected part name.
                      d.Press(IDC_OPTION_ADVANCED);
                      d.Press(IDOK);
                    }))
      .ExpectFolder(sChosen.c_str())
      .ExpectMessage(IDOK)
      .ExpectMessage(IDOK)
      .ExpectDialog(IDD_BASIC_SETTING, DriveDialog([](CDialogDriver& d) {
                      // The refused name is still there to be corrected. The name typed next is in
                      // lower case and is accepted for U2.
                      EXPECT_STREQ(d.Text(IDC_SETTING_PARTS), "U9");
                      d.Type(IDC_SETTING_PARTS, "u2");
                      d.Press(IDOK);
                    }));
  run.command.OnThreadCommand(&run.host);
  // The chooser comes from Browse. The two boxes both come from the one refused OK, first the
  // names that were not found and then the hint where to correct them.
  EXPECT_EQ(DialogPromptTexts(), (std::vector<std::string>{"Output Path:", "Component not exist:\"U9\"",
                                                           "Please check \"advanced setting\"."}));
  EXPECT_TRUE(run.command.m_bGridExchange);
  EXPECT_FALSE(run.command.m_bOutputMask);
  // The text is kept as typed: "u2" matched the part but was not rewritten to "U2".
  EXPECT_STREQ(run.command.m_BasicOptions.sPart, "u2");
  // The writer is released before the run returns, so its destruction is the last entry.
  EXPECT_EQ(run.log.back(), "jet destroyed");
  {
    // Kept when confirmed, however the program ends later.
    CFunction_OutputIctTest confirmed(TESTER_JET);
    // The first command is still alive at this point, so the values can't come from its
    // destructor. They were stored when the dialog was confirmed.
    EXPECT_TRUE(confirmed.m_bGridExchange);
    EXPECT_STREQ(confirmed.m_BasicOptions.sPart, "u2");
  }
  EXPECT_EQ(run.host.m_output.m_lines.back(), "End");
  EXPECT_TRUE(std::filesystem::is_directory(sChosen));
}

TEST(OutputIctDialogTest, AdvancedCancelledKeepsTheOptionsAndCancelFailsTheRun) {
  JetRun run;
  Prompts()
      .ExpectDialog(IDD_OUTPUT_OPTION, DriveDialog([](CDialogDriver& d) {
                      d.Press(IDC_OPTION_ADVANCED);
                      d.Press(IDCANCEL);
                    }))
      .ExpectDialog(IDD_BASIC_SETTING, DriveDialog([](CDialogDriver& d) {
                      // The box is cleared in the nested dialog and then cancelled, so the change
                      // must not reach the options. Net name replacing is on by default, which
                      // makes the check after the run meaningful.
                      d.Check(IDC_SETTING_FORMAT_NET, BST_UNCHECKED);
                      d.Press(IDCANCEL);
                    }));
  run.command.OnThreadCommand(&run.host);
  EXPECT_TRUE(run.command.m_BasicOptions.bReplaceNetName);
  EXPECT_EQ(run.host.m_output.m_lines.back(), "Fail to do!");
  // An empty log shows that the run ended before the writer was made, not merely before it wrote.
  EXPECT_TRUE(run.log.empty());
}

TEST(OutputIctDialogTest, SettingEnablesThePartChoiceWithFootNames) {
  // The dialog is opened here without a command around it, so the test sets the resource scope
  // itself.
  CResourceScope scope(TestforgeResources());
  CSettingDlg dlg;
  Prompts().ExpectDialog(IDD_BASIC_SETTING, DriveDialog([](CDialogDriver& d) {
                           // Gives one digit per control in the order "All", "Some", BGA and part
                           // names. "1100" means that the two choices can be used while BGA and
                           // the names are greyed.
                           auto state = [&d] {
                             std::string s;
                             for (int nId : {IDC_SETTING_ALL, IDC_SETTING_SOME, IDC_SETTING_BGA, IDC_SETTING_PARTS})
                               s += Enabled(d, nId) ? '1' : '0';
                             return s;
                           };
                           EXPECT_EQ(state(), "0000");
                           d.Check(IDC_SETTING_FOOT_NAME);
                           EXPECT_EQ(state(), "1100");
                           d.Press(IDC_SETTING_SOME);
                           EXPECT_EQ(state(), "1111");
                           d.Press(IDC_SETTING_ALL);
                           EXPECT_EQ(state(), "1100");
                           d.Press(IDC_SETTING_SOME);
                           // "Some" is still chosen when the foot names go off. All four controls
                           // are greyed nevertheless, so the foot name box outranks the choice
                           // below it.
                           d.Check(IDC_SETTING_FOOT_NAME, BST_UNCHECKED);
                           EXPECT_EQ(state(), "0000");
                           d.Press(IDCANCEL);
                         }));
  dlg.DoModal();
}

// OK with foot names for "Some" parts checks the names (leading white space dropped first);
// without foot names the text is kept unchecked.
TEST(OutputIctDialogTest, SettingOkChecksThePartsOfSome) {
  CResourceScope scope(TestforgeResources());
  tftest::CTesterHost host;
  host.AddPart("U1");
  // An empty text is refused without a box unless BGA is checked, since BGA is a selection by
  // itself. " \r\n\tu1" is stored as "u1", and "U1 X9" raises the box because X9 is not on the
  // board. The last row turns foot names off, so the unknown X9 passes and its leading blanks
  // stay.
  const struct {
    BOOL bFootName;
    BOOL bBGA;
    const char* pszText;
    bool bCloses;
    bool bBox;
    const char* pszStored;
  } cases[] = {
      {TRUE, FALSE, "", false, false, nullptr},      {TRUE, TRUE, "", true, false, ""},
      {TRUE, FALSE, " \r\n\tu1", true, false, "u1"}, {TRUE, TRUE, "U1 X9", false, true, nullptr},
      {FALSE, FALSE, "  X9", true, false, "  X9"},
  };
  for (const auto& c : cases) {
    // Forgets the prompts of the row before, so that the count at the end covers this row alone.
    Prompts().Reset();
    CSettingDlg dlg;
    dlg.m_pParts = host.Parts();
    // The marker shows whether the options were written: it must still be there when the dialog
    // was refused and then cancelled.
    dlg.m_options.sPart = "before";
    Prompts().ExpectDialog(IDD_BASIC_SETTING, DriveDialog([&c](CDialogDriver& d) {
                             // Foot names are switched on first because the controls below are
                             // enabled only then. A row without foot names takes the check away
                             // after the text has been typed, just before OK.
                             d.Check(IDC_SETTING_FOOT_NAME);
                             d.Press(IDC_SETTING_SOME);
                             d.Check(IDC_SETTING_BGA, c.bBGA ? BST_CHECKED : BST_UNCHECKED);
                             d.Type(IDC_SETTING_PARTS, c.pszText);
                             if (!c.bFootName) d.Check(IDC_SETTING_FOOT_NAME, BST_UNCHECKED);
                             d.Press(IDOK);
                             EXPECT_EQ(d.Ended() != FALSE, c.bCloses) << c.pszText;
                             // A refused OK leaves the dialog open. Cancel ends it so that DoModal
                             // can return.
                             if (!d.Ended()) d.Press(IDCANCEL);
                           }));
    if (c.bBox) Prompts().ExpectMessage(IDOK);
    const INT_PTR nResult = dlg.DoModal();
    EXPECT_EQ(nResult == IDOK, c.bCloses) << c.pszText;
    EXPECT_STREQ(dlg.m_options.sPart, c.bCloses ? c.pszStored : "before") << c.pszText;
    // The dialog counts as one prompt and the box of unknown names as the second.
    EXPECT_EQ(Prompts().GetShown().size(), c.bBox ? 2u : 1u) << c.pszText;
  }
}

TEST(OutputIctDialogTest, SettingWritesBackAllNineFields) {
  CResourceScope scope(TestforgeResources());
  CSettingDlg dlg;
  dlg.m_options.nUnit = 7;  // any unit but 0 shows "mm"
  Prompts().ExpectDialog(IDD_BASIC_SETTING, DriveDialog([](CDialogDriver& d) {
                           EXPECT_EQ(d.Item(IDC_SETTING_MM)->SendMessage(BM_GETCHECK, 0, 0), BST_CHECKED);
                           EXPECT_EQ(d.Item(IDC_SETTING_ALL)->SendMessage(BM_GETCHECK, 0, 0), BST_CHECKED);
                           d.Check(IDC_SETTING_FOOT_NAME);
                           d.Press(IDC_SETTING_SOME);
                           d.Check(IDC_SETTING_BGA, BST_CHECKED);
                           for (int nId : {IDC_SETTING_IGNORE_NC, IDC_SETTING_BACKUP_TP, IDC_SETTING_MULTI_UNIT})
                             d.Check(nId);
                           d.Check(IDC_SETTING_FORMAT_NET, BST_UNCHECKED);
                           d.Press(IDOK);
                         }));
  ASSERT_EQ(dlg.DoModal(), IDOK);
  const BasicOptions& o = dlg.m_options;
  EXPECT_TRUE(o.bFootName && o.bBGA && o.bIgnoreNcNets && o.bIncludeBackupTP && o.bMultiUnit);
  EXPECT_FALSE(o.bAllPart || o.bReplaceNetName);
  // The unit is written back from the buttons, not carried through: the 7 set above was shown as
  // "mm" and comes back as 1.
  EXPECT_EQ(o.nUnit, 1u);
  // "Some" with no names could be confirmed because BGA was checked as well.
  EXPECT_STREQ(o.sPart, "");
}

TEST(OutputIctDialogTest, OutputPathTrimsTheFolderAfterOk) {
  const struct {
    const char* pszTyped;
    const char* pszFolder;
  } cases[] = {{"/out\\B12 \t ", "/out\\B12"}, {"/out\\\\", "/out\\"}, {"/out\\ ", "/out"}, {"/out", "/out"}};
  for (const auto& c : cases) {
    CString sFolder = "/proposed";
    Prompts().ExpectDialog(IDD_OUTPUT_PATH, DriveDialog([&c](CDialogDriver& d) {
                             EXPECT_STREQ(d.Text(IDC_OUTPUT_FOLDER), "/proposed");
                             d.Type(IDC_OUTPUT_FOLDER, c.pszTyped);
                             d.Press(IDOK);
                           }));
    EXPECT_TRUE(RunOutputPathDialog(sFolder));
    EXPECT_STREQ(sFolder, c.pszFolder) << c.pszTyped;
  }
  CString sFolder = "/kept";
  Prompts()
      .ExpectDialog(IDD_OUTPUT_PATH, DriveDialog([](CDialogDriver& d) {
                      // The chooser is answered with no folder and the dialog is then cancelled,
                      // so the caller's string has to come back unchanged.
                      d.Press(IDC_OUTPUT_FOLDER_BROWSE);
                      d.Press(IDCANCEL);
                    }))
      .ExpectFolder(nullptr);
  EXPECT_FALSE(RunOutputPathDialog(sFolder));
  EXPECT_STREQ(sFolder, "/kept");
  // This chooser is titled "Output path:" with a small p, unlike the one opened from "Output
  // option". The comparison is exact.
  EXPECT_EQ(DialogPromptTexts().back(), "Output path:");
}
