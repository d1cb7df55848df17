// Tests of the normal test converter's command, writers and dialogs: a whole run over a
// hand-made JET program whose MTS program, IC definitions and IP5800 list are compared byte for
// byte with files written by hand from the line formats (once more under a decimal-comma
// locale); the settings and the dialog's checks; the outputs each going their own way; the
// failures that must keep old files; the IC-ground and IC selection dialogs.
#include <DialogScript.h>
#include <base/Registry.h>
#include <base/ResourceScope.h>
#include <corekit/IReg.h>
#include <gtest/gtest.h>
#include <testing/Golden.h>
#include <testing/BadNumbers.h>
#include <testing/PromptScript.h>
#include <ui/GridCtrl.h>
#include <ui/ListBox.h>
#include <wirebridge/Function_NormalTestConvert.h>

#include <clocale>
#include <filesystem>
#include <string>
#include <vector>

#include "ConverterHost.h"
#include "normal/IcGroundDlg.h"
#include "normal/SelectIcDlg.h"
#include "res/WirebridgeResource.h"

using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;
using wbtest::CConverterHost;

namespace fs = std::filesystem;

namespace {

// Holds the input program and the expected files. Tests work on a copy of the input, since one of
// them deletes it.
const fs::path kNormalConvertData = fs::path(WIREBRIDGE_TEST_DATA) / "normal";

// Types into the grid cell's in-place edit and presses Return, as a person does.
void TypeInCell(CGridCtrl& grid, int nRow, int nCol, const char* pszText) {
  CWnd* pEditor = grid.EditCell(nRow, nCol);
  // A read-only cell gives no editor. The assertion leaves only this helper, so the calling dialog
  // script carries on after a failure.
  ASSERT_NE(pEditor, nullptr);
  pEditor->SetWindowText(pszText);
  pEditor->SendMessage(WM_KEYDOWN, VK_RETURN, 0);
}

// Answers the IC-ground dialog by typing a pin into each listed row and pressing OK.
void ExpectGroundPins(std::vector<const char*> pins) {
  // The script runs later, when the dialog opens, so it holds its own copy of the pins; a
  // reference would dangle once this function has returned.
  Prompts().ExpectDialog(IDD_IC_GROUND, DriveDialog([pins](CDialogDriver& d) {
                           CGridCtrl& grid = d.As<CIcGroundDlg>()->m_Grid;
                           // Row 0 is the heading, so one listed IC makes two rows. The check also
                           // proves that the dialog lists just the ICs the test has pins for.
                           ASSERT_EQ(grid.GetRowCount(), static_cast<int>(pins.size()) + 1);
                           for (size_t i = 0; i < pins.size(); ++i)
                             TypeInCell(grid, static_cast<int>(i) + 1, 2, pins[i]);
                           d.Press(IDOK);
                         }));
}

// A ready conversion: a folder, a copy of the input, a module with known settings and both outputs
// switched on. Tests change single fields before calling Convert. The folder must stay declared
// before jet, because members are initialised in that order and jet is built from it.
struct CConvertRun {
  fs::path folder = wbtest::TestFolder();
  fs::path jet = folder / "golden-jet.dat";
  wbtest::CLinesOutput out;
  CFunction_NormalTestConvert module;
  NORMAL_TEST_FILES files;

  CConvertRun() {
    fs::copy_file(kNormalConvertData / "golden-jet.dat", jet);
    // Earlier modules of the same process may have stored other settings.
    module.m_nInputType = 0;
    // With this on, Convert asks for missing ground pins, so a test that leaves it set must expect
    // that dialog; most switch it off.
    module.m_bAddIcGroundSteps = TRUE;
    module.m_bNotOutputNC = FALSE;
    files.sJetPath = jet.c_str();
    files.bMts = TRUE;
    // Only the program's path is given. The IC definitions get theirs from it, with .txt as the
    // extension: out.BD leads to out.txt.
    files.sMtsPath = (folder / "out.BD").c_str();
    files.bIp5800 = TRUE;
    files.sIp5800Path = (folder / "out.WTST").c_str();
  }
  // Reads raw bytes, so line ends and number formats count in a comparison.
  std::string File(const char* pszName) const { return wbtest::ReadBytes(folder / pszName); }
};

std::filesystem::path Golden(const char* pszName) {
  return kNormalConvertData / pszName;
}

// Runs the full conversion and compares all three files. The prompts are queued in the order they
// come: the ground pins belong to reading the program, the IC selection to the MTS output.
void RunGolden() {
  CConvertRun run;
  // The run reports two ICs, but only one row is expected here: just one of them needs its ground
  // pin typed.
  ExpectGroundPins({"2"});
  // Every IC starts ticked, so OK alone selects them all.
  Prompts().ExpectDialog(IDD_SELECT_IC, DriveDialog([](CDialogDriver& d) { d.Press(IDOK); }));
  EXPECT_TRUE(run.module.Convert(&run.out, run.files));
  Prompts().CheckAllUsed();
  EXPECT_TRUE(vx::test::MatchesGolden(run.File("out.BD"), Golden("golden.BD")));
  EXPECT_TRUE(vx::test::MatchesGolden(run.File("out.txt"), Golden("golden.txt")));
  EXPECT_TRUE(vx::test::MatchesGolden(run.File("out.WTST"), Golden("golden.WTST")));
  // The progress lines are compared as a whole, so their order counts too, as does the blank line
  // before "End".
  EXPECT_EQ(run.out.m_lines, (std::vector<std::string>{"Reading JET...", "--IC: 2", "--STEP: 12", "Output MTS...",
                                                       "Output IP5800...", "", "End"}));
  // The output is cleared once, at the start of the run, and not again between the steps.
  EXPECT_EQ(run.out.m_nResets, 1);
}

}  // namespace

TEST(NormalTestConvertTest, HandMadeProgramGivesTheGoldenFiles) {
  RunGolden();
}

TEST(NormalTestConvertTest, GoldenFilesUnderADecimalCommaLocale) {
  // Kept as a copy, since the string setlocale returns may change with the next call.
  const std::string sOld = std::setlocale(LC_ALL, nullptr);
  if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) GTEST_SKIP() << "no de_DE locale";
  // The same golden files must come out, so neither reading the input nor writing the outputs may
  // follow the locale's decimal comma.
  RunGolden();
  std::setlocale(LC_ALL, sOld.c_str());
}

// A ground pin typed that is no number is refused with the platform's message and OK leaves
// the dialog open, the cell focused; an empty cell or a pin out of the IC's range gives the
// dialog's own message. Only a whole pin number closes it.
TEST(NormalTestConvertTest, GroundPinsThatAreNoNumberKeepTheDialogOpen) {
  // The shared list holds texts that are no integer. The two added ones reach the dialog's own
  // check instead: an empty cell, and pin 5 on an IC with four pins.
  std::vector<vx::test::BAD_NUMBER> bad = vx::test::BadNumbers();
  bad.push_back({"", ""});
  bad.push_back({"5", ""});
  for (const vx::test::BAD_NUMBER& field : bad) {
    // Tells the two refusals apart, as they differ in message text, and the focus is checked only
    // for the platform's one.
    const bool bDialogs = field.sField.empty() || field.sField == "5";
    // -1 marks an IC without a ground pin, which is what makes the dialog list it.
    TEST_IC_INFO u1{"U1", "A1", {3, 4, 5, 6}, -1};
    Prompts().ExpectDialog(IDD_IC_GROUND, DriveDialog([&](CDialogDriver& d) {
                             CGridCtrl& grid = d.As<CIcGroundDlg>()->m_Grid;
                             TypeInCell(grid, 1, 2, field.sField.c_str());
                             d.Press(IDOK);
                             EXPECT_FALSE(d.Ended()) << field.sField;
                             if (!bDialogs) {
                               EXPECT_EQ(grid.GetFocusCell().col, 2) << field.sField;
                             }
                             // The same dialog is still open after the refusal, so a corrected
                             // cell and a second OK must be enough to close it.
                             TypeInCell(grid, 1, 2, "2");
                             d.Press(IDOK);
                             EXPECT_TRUE(d.Ended()) << field.sField;
                           }));
    // Exactly one message is queued per round: the refused OK uses it up, and the second OK must
    // bring none.
    Prompts().ExpectMessage([&](const vx::MessagePrompt& prompt) {
      EXPECT_STREQ(prompt.sText, bDialogs ? "Invalid Gnd Pin: U1" : "Please enter an integer.") << field.sField;
      return IDOK;
    });
    // The dialog is run directly here, not through the module, so the test itself puts the
    // resources holding its template in scope.
    CResourceScope scope(WirebridgeResources());
    CIcGroundDlg ground;
    ground.m_aIcs = {&u1};
    EXPECT_EQ(ground.DoModal(), IDOK) << field.sField;
    Prompts().CheckAllUsed();
    // The user types pins from 1 and the IC stores them from 0, so the typed 2 is kept as 1.
    EXPECT_EQ(u1.m_nGndPin, 1) << field.sField;
  }
}

// The MTS and IP5800 outputs are independent: cancelling or failing one leaves the other, and
// Convert still returns TRUE. Only a failed read stops the run and returns FALSE.
TEST(NormalTestConvertTest, OutputsGoTheirOwnWayAndNoFileComesWithoutAFreshRead) {
  {
    CConvertRun run;
    run.module.m_bAddIcGroundSteps = FALSE;
    // Cancelling the IC selection drops the MTS program alone; the run goes on to the IP5800 list
    // and ends normally.
    Prompts().ExpectDialog(IDD_SELECT_IC, IDCANCEL);
    EXPECT_TRUE(run.module.Convert(&run.out, run.files));
    EXPECT_FALSE(fs::exists(run.folder / "out.BD"));
    EXPECT_TRUE(fs::exists(run.folder / "out.WTST"));
    EXPECT_EQ(run.out.m_lines.back(), "End");
    EXPECT_EQ(run.out.m_lines[run.out.m_lines.size() - 2], "");
    // The same module again, its input gone: the steps it still holds are not written.
    fs::remove(run.folder / "out.WTST");
    // With the old list and the input both removed, an out.WTST found afterwards could only have
    // come from steps left in the module by the first run.
    fs::remove(run.jet);
    Prompts().ExpectMessage(IDOK);
    EXPECT_FALSE(run.module.Convert(&run.out, run.files));
    EXPECT_FALSE(fs::exists(run.folder / "out.WTST"));
    // The steps of the earlier run must be gone once a read has failed, or they could be written
    // out as if they were fresh.
    EXPECT_TRUE(run.module.m_aSteps.empty());
    // The first run's lines were cleared, and the failed run stops after its first line, without
    // "End".
    EXPECT_EQ(run.out.m_lines, std::vector<std::string>{"Reading JET..."});
  }
  {
    // The IP5800 file cannot be made: the MTS program still is, and the run still ends.
    CConvertRun run;
    run.module.m_bAddIcGroundSteps = FALSE;
    // The folder "none" is never created, so opening the file for writing must fail.
    run.files.sIp5800Path = (run.folder / "none" / "out.WTST").c_str();
    // The message has to name the full path of the file that failed, so the user can tell which
    // output is missing.
    Prompts().ExpectDialog(IDD_SELECT_IC, IDOK).ExpectMessage([&](const vx::MessagePrompt& prompt) {
      EXPECT_EQ(std::string(prompt.sText), "Fail to open file!--" + (run.folder / "none" / "out.WTST").string());
      return IDOK;
    });
    EXPECT_TRUE(run.module.Convert(&run.out, run.files));
    EXPECT_TRUE(fs::exists(run.folder / "out.BD"));
    EXPECT_EQ(run.out.m_lines.back(), "End");
  }
  Prompts().CheckAllUsed();
}

// The MTS program and its IC definitions are replaced together or not at all. If the definitions
// cannot be saved, the old program must survive, or it would be left beside definitions that do
// not match it.
TEST(NormalTestConvertTest, DefinitionsThatCannotBeSavedKeepBothOldFiles) {
  CConvertRun run;
  run.module.m_bAddIcGroundSteps = FALSE;
  run.files.bIp5800 = FALSE;
  wbtest::WriteBytes(run.folder / "out.BD", "old program");
  // A folder with the definitions' name makes opening that file fail, while out.BD itself could
  // still be written.
  fs::create_directory(run.folder / "out.txt");
  Prompts().ExpectDialog(IDD_SELECT_IC, IDOK).ExpectMessage([&](const vx::MessagePrompt& prompt) {
    EXPECT_EQ(std::string(prompt.sText), "Fail to open file!--" + (run.folder / "out.txt").string());
    return IDOK;
  });
  // A failed output is reported by its message, not by the result, so Convert returns TRUE here as
  // well.
  EXPECT_TRUE(run.module.Convert(&run.out, run.files));
  Prompts().CheckAllUsed();
  EXPECT_EQ(run.File("out.BD"), "old program");
  EXPECT_TRUE(fs::is_directory(run.folder / "out.txt"));
}

// The extension must be looked for in the file name only. "a.b/prog" has none, so the definitions
// become "a.b/prog.txt"; cutting at the last dot of the whole path would give "a.txt" one folder
// up.
TEST(NormalTestConvertTest, DefinitionsLieBesideTheProgramEvenBelowAFolderWithADot) {
  CConvertRun run;
  run.module.m_bAddIcGroundSteps = FALSE;
  run.files.bIp5800 = FALSE;
  fs::create_directory(run.folder / "a.b");
  run.files.sMtsPath = (run.folder / "a.b" / "prog").c_str();
  // Sits exactly where a wrong cut would write, so an overwrite shows as changed content.
  wbtest::WriteBytes(run.folder / "a.txt", "not ours");
  Prompts().ExpectDialog(IDD_SELECT_IC, IDOK);
  EXPECT_TRUE(run.module.Convert(&run.out, run.files));
  EXPECT_TRUE(fs::exists(run.folder / "a.b" / "prog.txt"));
  EXPECT_EQ(run.File("a.txt"), "not ours");
}

// The constructor loads the settings and the destructor stores them, so each block below is one
// session of the program. The key is deleted first, so that the first module shows the defaults.
TEST(NormalTestConvertTest, SettingsStartAsJetWithGroundStepsAndSurviveInTheirKey) {
  ::RegDeleteKey(HKEY_CURRENT_USER, (std::string("Software\\") + kNormalTestConvertKey).c_str());
  {
    CFunction_NormalTestConvert module;
    EXPECT_EQ(module.m_nInputType, 0);
    EXPECT_EQ(module.m_bAddIcGroundSteps, TRUE);
    EXPECT_EQ(module.m_bNotOutputNC, FALSE);
    // Each setting is moved off its default, so a value that was not stored or not loaded shows up
    // in the next block.
    module.m_nInputType = 1;
    module.m_bAddIcGroundSteps = FALSE;
    module.m_bNotOutputNC = TRUE;
  }
  {
    CFunction_NormalTestConvert module;
    EXPECT_EQ(module.m_nInputType, 1);
    EXPECT_EQ(module.m_bAddIcGroundSteps, FALSE);
    EXPECT_EQ(module.m_bNotOutputNC, TRUE);
  }
  HKEY hKey = IReg::GetRegStoreKey(kNormalTestConvertKey);
  ASSERT_NE(hKey, nullptr);
  // Only 0 and 1 are used as input types here. A stored 7 must fall back to 0 when loaded, not
  // reach the module as it is.
  IReg::RegStoreDWord(hKey, "m_nInputType", 7);
  ::RegCloseKey(hKey);
  CFunction_NormalTestConvert module;
  EXPECT_EQ(module.m_nInputType, 0) << "a damaged value reads as JET";
}

// One dialog session goes through the refusals in turn: a chosen input without a path, a ticked
// output without a path, and no output at all. Each leaves the dialog open with its fields kept,
// so the last OK succeeds on what was typed along the way.
TEST(NormalTestConvertTest, DialogEnablesWhatIsChosenAndRefusesIncompleteSettings) {
  CConvertRun run;
  // Starts on TRI, so the first checks see the JET fields disabled and the later switch to JET has
  // something to change.
  run.module.m_nInputType = 1;
  Prompts().ExpectDialog(IDD_NORMAL_TEST_CONVERT, DriveDialog([&](CDialogDriver& d) {
                           EXPECT_FALSE(d.Item(IDC_NTC_JET_PATH)->IsWindowEnabled());
                           EXPECT_TRUE(d.Item(IDC_NTC_TRI_BROWSE)->IsWindowEnabled());
                           EXPECT_FALSE(d.Item(IDC_NTC_MTS_PATH)->IsWindowEnabled());
                           EXPECT_FALSE(d.Item(IDC_NTC_IP5800_BROWSE)->IsWindowEnabled());
                           EXPECT_EQ(d.Item(IDC_NTC_GROUND_STEPS)->SendMessage(BM_GETCHECK), BST_CHECKED);
                           // Filled while its field is still disabled; the path is needed only
                           // after the switch to JET further down.
                           d.Type(IDC_NTC_JET_PATH, run.jet.c_str());
                           d.Check(IDC_NTC_IP5800);
                           EXPECT_TRUE(d.Item(IDC_NTC_IP5800_PATH)->IsWindowEnabled());
                           d.Type(IDC_NTC_IP5800_PATH, run.files.sIp5800Path);
                           // The JET path and the IP5800 output are complete by now, so only the
                           // empty path of the chosen TRI input can cause this refusal.
                           d.Press(IDOK);
                           EXPECT_FALSE(d.Ended()) << "TRI chosen with an empty TRI path";
                           d.Press(IDC_NTC_JET);
                           EXPECT_TRUE(d.Item(IDC_NTC_JET_BROWSE)->IsWindowEnabled());
                           EXPECT_FALSE(d.Item(IDC_NTC_TRI_PATH)->IsWindowEnabled());
                           d.Check(IDC_NTC_MTS);
                           d.Press(IDOK);
                           EXPECT_FALSE(d.Ended()) << "MTS ticked without a path";
                           d.Check(IDC_NTC_MTS, BST_UNCHECKED);
                           d.Check(IDC_NTC_IP5800, BST_UNCHECKED);
                           d.Press(IDOK);
                           EXPECT_FALSE(d.Ended()) << "no output";
                           // Unticking did not clear the path typed earlier, so ticking the output
                           // again makes it complete.
                           d.Check(IDC_NTC_IP5800);
                           d.Check(IDC_NTC_GROUND_STEPS, BST_UNCHECKED);
                           d.Check(IDC_NTC_NOT_NC);
                           d.Press(IDOK);
                           EXPECT_TRUE(d.Ended());
                         }));
  CConverterHost host;
  // Shows the dialog, then converts with its answers. Ground steps and MTS are both off, so
  // neither the ground pin dialog nor the IC selection is expected.
  run.module.OnThreadCommand(&host);
  Prompts().CheckAllUsed();
  // The choices made in the dialog must be back in the module's fields, which its destructor later
  // stores.
  EXPECT_EQ(run.module.m_nInputType, 0);
  EXPECT_EQ(run.module.m_bAddIcGroundSteps, FALSE);
  EXPECT_EQ(run.module.m_bNotOutputNC, TRUE);
  EXPECT_TRUE(fs::exists(run.folder / "out.WTST"));
  EXPECT_EQ(host.m_output.m_lines.back(), "End");
}

TEST(NormalTestConvertTest, BrowseFillsThePathAndCancelEndsTheRunSilently) {
  CConvertRun run;
  Prompts().ExpectDialog(IDD_NORMAL_TEST_CONVERT, DriveDialog([&](CDialogDriver& d) {
                           d.Check(IDC_NTC_MTS);
                           // Queued from inside the running script, just before the button that
                           // opens it. bOpen is FALSE because the program is a file to be saved.
                           Prompts().ExpectFileDialog([](const vx::FilePrompt& prompt) {
                             EXPECT_FALSE(prompt.bOpen);
                             EXPECT_EQ(prompt.sFilter, "MTS files (*.BD)|*.BD|All files (*.*)|*.*||");
                             return vx::FileAnswer{TRUE, {"/jobs/prog.BD"}};
                           });
                           d.Press(IDC_NTC_MTS_BROWSE);
                           EXPECT_EQ(d.Text(IDC_NTC_MTS_PATH), "/jobs/prog.BD");
                           // A cancelled file dialog must leave the path chosen before, not blank
                           // it.
                           Prompts().ExpectFileCancel();
                           d.Press(IDC_NTC_MTS_BROWSE);
                           EXPECT_EQ(d.Text(IDC_NTC_MTS_PATH), "/jobs/prog.BD");
                           d.Press(IDCANCEL);
                         }));
  CConverterHost host;
  // A line from earlier work, there to show that a cancelled command neither clears the output nor
  // adds to it.
  host.m_output.m_lines = {"before"};
  run.module.OnThreadCommand(&host);
  Prompts().CheckAllUsed();
  EXPECT_EQ(host.m_output.m_lines, std::vector<std::string>{"before"});
  EXPECT_EQ(host.m_output.m_nResets, 0);
}

TEST(NormalTestConvertTest, GroundDialogRefusesBadPinsAndCancelKeepsTheIcsAsTheyWere) {
  // U1 and U3 lack a ground pin and U2 has one, so the dialog lists two of the three ICs it is
  // given.
  TEST_IC_INFO u1{"U1", "A1", {3, 4, 5}, -1};
  TEST_IC_INFO u2{"U2", "A1", {6, 7}, 1};
  TEST_IC_INFO u3{"U3", "A2", {8, 9}, -1};
  // U1 has three pins, so 0 lies just below the valid range and 4 just above it; the empty text
  // stands for a row never filled in.
  for (const char* pszBad : {"0", "4", ""}) {
    Prompts().ExpectDialog(IDD_IC_GROUND, DriveDialog([&](CDialogDriver& d) {
                             CGridCtrl& grid = d.As<CIcGroundDlg>()->m_Grid;
                             ASSERT_EQ(grid.GetRowCount(), 3) << "U2 has its ground pin";
                             EXPECT_EQ(grid.GetItemText(1, 0), "U1");
                             EXPECT_EQ(grid.GetItemText(1, 1), "3");
                             EXPECT_EQ(grid.GetItemText(2, 0), "U3");
                             EXPECT_EQ(grid.GetItemText(0, 2), "Ground pin");
                             EXPECT_EQ(grid.GetFixedBkColor(), RGB(213, 229, 255));
                             EXPECT_EQ(grid.GetTextBkColor(), RGB(236, 233, 216));
                             EXPECT_EQ(grid.EditCell(1, 0), nullptr) << "the name is read-only";
                             EXPECT_EQ(grid.EditCell(1, 1), nullptr) << "the pin count is read-only";
                             // U3 gets a valid pin while U1 is refused. After Cancel both must
                             // still hold -1, so a valid row is not stored on its own.
                             TypeInCell(grid, 2, 2, "2");
                             // For the empty case the cell is left untouched, as it starts out
                             // blank.
                             if (*pszBad != '\0') TypeInCell(grid, 1, 2, pszBad);
                             Prompts().ExpectMessage([](const vx::MessagePrompt& prompt) {
                               EXPECT_STREQ(prompt.sText, "Invalid Gnd Pin: U1");
                               return IDOK;
                             });
                             d.Press(IDOK);
                             EXPECT_FALSE(d.Ended());
                             d.Press(IDCANCEL);
                           }));
    CResourceScope scope(WirebridgeResources());
    CIcGroundDlg dlg;
    dlg.m_aIcs = {&u1, &u2, &u3};
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(u1.m_nGndPin, -1) << pszBad;
    EXPECT_EQ(u3.m_nGndPin, -1) << "nothing is stored before every row is valid";
  }
  // Takes both ends of the range: 3, the last pin of U1, is stored as 2, and 1 on U3 is stored as
  // 0. U2 was not listed and keeps its 1.
  ExpectGroundPins({"3", "1"});
  CResourceScope scope(WirebridgeResources());
  CIcGroundDlg dlg;
  dlg.m_aIcs = {&u1, &u2, &u3};
  EXPECT_EQ(dlg.DoModal(), IDOK);
  Prompts().CheckAllUsed();
  EXPECT_EQ(u1.m_nGndPin, 2);
  EXPECT_EQ(u2.m_nGndPin, 1);
  EXPECT_EQ(u3.m_nGndPin, 0);
}

// m_aIcs carries the ICs in and the selection out. The list sorts by name as text, giving A1, U10,
// U2, so row 2 is U2 and not U10.
TEST(NormalTestConvertTest, SelectionListsTheIcsSortedAndGivesTheTickedOnesInListOrder) {
  TEST_IC_INFO u10{"U10", "", {1}, -1};
  TEST_IC_INFO a1{"A1", "", {2}, -1};
  TEST_IC_INFO u2{"U2", "", {3}, -1};
  Prompts().ExpectDialog(IDD_SELECT_IC, DriveDialog([&](CDialogDriver& d) {
                           // The cast checks that the list really is a check list box, as the tick
                           // marks below depend on it.
                           auto* pList = dynamic_cast<CCheckListBox*>(d.Item(IDC_SELECT_IC_LIST));
                           ASSERT_NE(pList, nullptr);
                           ASSERT_EQ(pList->GetCount(), 3);
                           CString sFirst;
                           pList->GetText(0, sFirst);
                           EXPECT_EQ(sFirst, "A1");
                           for (int i = 0; i < 3; ++i) EXPECT_EQ(pList->GetCheck(i), BST_CHECKED);
                           auto* pAllOn = dynamic_cast<CBCGPButton*>(d.Item(IDC_SELECT_IC_ALL_ON));
                           ASSERT_NE(pAllOn, nullptr);
                           EXPECT_TRUE(pAllOn->HasImage());
                           EXPECT_EQ(pAllOn->GetTooltip(), "All on");
                           d.Press(IDC_SELECT_IC_ALL_OFF);
                           for (int i = 0; i < 3; ++i) EXPECT_EQ(pList->GetCheck(i), BST_UNCHECKED);
                           // Ticked from the bottom up on purpose: the result must follow the
                           // order of the list, not that of the clicks.
                           pList->SetCheck(2, BST_CHECKED);
                           pList->SetCheck(0, BST_CHECKED);
                           d.Press(IDOK);
                         }));
  CResourceScope scope(WirebridgeResources());
  CSelectIcDlg dlg;
  dlg.m_aIcs = {&u10, &a1, &u2};
  EXPECT_EQ(dlg.DoModal(), IDOK);
  Prompts().CheckAllUsed();
  // Cleared rows are dropped, so U10 is gone, and the pointers are the caller's own records, not
  // copies.
  EXPECT_EQ(dlg.m_aIcs, (std::vector<TEST_IC_INFO*>{&a1, &u2}));
}
