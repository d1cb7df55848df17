// The Jet and TRI commands driven through their dialogs as a person would: the files land in the
// job's tester folder, "Transistor setting" keeps itself open on names it cannot take and hands
// its kinds and values to the run, and Cancel in any dialog ends with "Fail to do!".
#include <DialogScript.h>
#include <boardkeep/IPart.h>
#include <corekit/IReg.h>
#include <testforge/OutputIctTest.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "DialogItems.h"
#include "StepBoard.h"
#include "jettri/JetTriDlg.h"
#include "res/JetTriResource.h"
#include "res/TestforgeResource.h"

namespace fs = std::filesystem;
using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

using tftest::Checked;

namespace {

// R1, an NPN Q1 and a FET Q2, an IC U1 and a deleted transistor Q3, in a job folder of its own.
struct DialogBoard : tftest::CStepBoard {
  // Parts are numbered in the order they are added: R1 0, Q1 1, Q2 2, U1 3, Q3 4. The kinds read
  // from the dialog are looked up by these numbers, so a new part belongs at the end.
  explicit DialogBoard(const char* pszName) : dir(tftest::FreshFolder(pszName)) {
    // Confirmed dialog options outlive a command, so they are cleared before a test creates its
    // own; the board must therefore be declared before the command.
    IReg::RegDeleteKeyTree("Vexa-ICT\\Testforge");
    m_root->SetJobName(dir.c_str());
    m_wnd.m_sTitle = "Board1";
    SetNets({"A", "B", "C"});
    SetValues(AddPart("R1", 3, {0, 1}), "1K");
    AddPart("Q1", 2, {0, 1, 2});
    AddPart("Q2", 2, {0, 1, 2});
    AddPart("U1", 0, {0, 1, 2, 0});
    AddPart("Q3", 2, {0, 1, 2})->SetDeleted(TRUE);
    Nail(Pin(m_root->GetPartManager()->GetPart(0), 0), 1);
    Nail(Pin(m_root->GetPartManager()->GetPart(0), 1), 2);
  }
  std::string Last() const { return m_leadOutput.m_lines.empty() ? "" : m_leadOutput.m_lines.back(); }
  fs::path dir;
};

TEST(JetTriDialog, JetDialogHandsItsBoxesToTheRunAndTheProgramLandsInTheJetFolder) {
  DialogBoard board("jettri-dialog-jet");
  CFunction_OutputIctTest command(TESTER_JET);
  // The two boxes are set against each other, so the dialog must show the command's own fields and
  // not one common state.
  command.m_bAddNC = FALSE;
  command.m_bAddSkip = TRUE;
  Prompts().ExpectDialog(IDD_OUTPUT_OPTION, IDOK).ExpectDialog(IDD_OUTPUT_JET, DriveDialog([](CDialogDriver& d) {
                                                                 EXPECT_FALSE(Checked(d, IDC_JETTRI_ADD_NC));
                                                                 EXPECT_TRUE(Checked(d, IDC_JETTRI_ADD_SKIP));
                                                                 d.Check(IDC_JETTRI_ADD_TB);
                                                                 d.Press(IDOK);
                                                               }));
  command.OnThreadCommand(&board);
  EXPECT_EQ(board.Last(), "End");
  EXPECT_TRUE(command.m_bAddTB);
  {
    // The tester dialog's options are kept when confirmed, however the program ends later.
    CFunction_OutputIctTest confirmed(TESTER_JET);
    // This command is never run: its constructor alone has to find the options that the first one
    // stored.
    EXPECT_TRUE(confirmed.m_bAddTB);
    EXPECT_TRUE(confirmed.m_bAddSkip);
  }
  const std::string sText = tftest::ReadText(board.dir / "Board1-JET" / "Board1.dat");
  EXPECT_NE(sText.find("R1_T"), std::string::npos) << sText;
}

// Each row answers the option dialog with OK and then its own dialogs, the last with Cancel. With
// two dialogs, i = 0 gives 1 == 2, so OK, and i = 1 gives 2 == 2, so IDCANCEL.
TEST(JetTriDialog, CancelInAnyDialogFailsTheRun) {
  struct Case {
    int nType;
    std::vector<UINT> dialogs;  // answered OK, the last one cancelled
  };
  const Case cases[] = {
      {TESTER_JET, {IDD_OUTPUT_JET}},
      {TESTER_TRI, {IDD_OUTPUT_TRI}},
      {TESTER_TRI, {IDD_OUTPUT_TRI, IDD_TRANSISTOR_SETTING}},
  };
  for (const Case& c : cases) {
    DialogBoard board("jettri-dialog-cancel");
    CFunction_OutputIctTest command(c.nType);
    // This option brings up the transistor dialog, so it is set for the row that lists two
    // dialogs.
    command.m_bTransistorExtraStep = c.dialogs.size() > 1;
    // Drops what the previous row queued or showed.
    Prompts().Reset();
    Prompts().ExpectDialog(IDD_OUTPUT_OPTION, IDOK);
    for (size_t i = 0; i < c.dialogs.size(); ++i)
      Prompts().ExpectDialog(c.dialogs[i], i + 1 == c.dialogs.size() ? IDCANCEL : IDOK);
    command.OnThreadCommand(&board);
    EXPECT_EQ(board.Last(), "Fail to do!") << c.dialogs.back();
    EXPECT_FALSE(fs::exists(board.dir / "Board1-TRI" / "Board1.dat"));
  }
}

TEST(JetTriDialog, TransistorSettingStaysOpenOnBadNamesAndFeedsTheTriRun) {
  DialogBoard board("jettri-dialog-tri");
  CFunction_OutputIctTest command(TESTER_TRI);
  // Starts clear, so that the setting dialog comes up through the box checked in the TRI dialog
  // below.
  command.m_bTransistorExtraStep = FALSE;
  command.m_bUseBCE = TRUE;
  command.m_bAddNameHead = FALSE;
  Prompts()
      .ExpectDialog(IDD_OUTPUT_OPTION, IDOK)
      .ExpectDialog(IDD_OUTPUT_TRI, DriveDialog([](CDialogDriver& d) {
                      EXPECT_STREQ(d.Text(IDC_TRI_FILE_VERSION), "TR518F");
                      d.Check(IDC_TRI_TRANSISTOR_STEP);
                      d.Choose(IDC_TRI_FILE_VERSION, "TR518FR");
                      d.Press(IDOK);
                    }))
      .ExpectDialog(IDD_TRANSISTOR_SETTING, DriveDialog([](CDialogDriver& d) {
                      EXPECT_STREQ(d.Text(IDC_TRANS_BC_BOM), "3000.0pF");
                      EXPECT_STREQ(d.Text(IDC_TRANS_FET_EXPECT), "0.7V");
                      // Each entry fails for its own reason, in the order of the messages checked
                      // below: no such part, a deleted part, a part that is no transistor, and one
                      // part twice once case is ignored.
                      const char* apszNpn[] = {"q9", "Q3", "R1", "Q1, q1"};
                      for (const char* pszNpn : apszNpn) {
                        d.Type(IDC_TRANS_NPN, pszNpn);
                        d.Press(IDOK);
                        EXPECT_FALSE(d.Ended()) << pszNpn;
                      }
                      // Blanks around the name and its small letter are accepted: this must give
                      // Q1 its kind.
                      d.Type(IDC_TRANS_NPN, " q1 ");
                      d.Type(IDC_TRANS_NFET, "Q2");
                      d.Type(IDC_TRANS_BC_BOM, "2000.0pF");
                      d.Press(IDOK);
                    }))
      .ExpectMessage(IDOK)
      .ExpectMessage(IDOK)
      .ExpectMessage(IDOK)
      .ExpectMessage(IDOK);
  command.OnThreadCommand(&board);

  // The dialogs are in the shown list too and are filtered out, leaving the four message texts in
  // order.
  std::vector<std::string> messages;
  for (const auto& p : Prompts().GetShown())
    if (p.kind != vx::PromptKind::ModalDialog) messages.emplace_back(p.sText.GetString());
  EXPECT_EQ(messages,
            (std::vector<std::string>{"Can't found part--Q9", "Can't found part--Q3", "Not transistor", "Repeat"}));
  EXPECT_EQ(board.Last(), "End");
  EXPECT_EQ(command.m_nTR_FileVer, 1);
  // One kind for each part of the board, the deleted Q3 included; 1 comes from the NPN list and 3
  // from the N-channel FET list.
  ASSERT_EQ(command.m_abTransKindByPart.GetSize(), 5);
  EXPECT_EQ(command.m_abTransKindByPart[1], 1);
  EXPECT_EQ(command.m_abTransKindByPart[2], 3);
  EXPECT_EQ(command.m_deviceTable.GetText(17), "2000.0pF");
  const fs::path folder = board.dir / "Board1-TRI";
  const std::string sText = tftest::ReadText(folder / "Board1.dat");
  EXPECT_NE(sText.find("Q1_B_C<N>/NC 2000.0p"), std::string::npos) << sText;
  EXPECT_NE(sText.find("Q2_C_E_B"), std::string::npos);
  EXPECT_EQ(tftest::ReadText(folder / "Board1.icn").substr(0, 12), "    1     U1");
  EXPECT_TRUE(fs::exists(folder / "Board1.icp"));
}

// Lists of 20,000 imported names are read whole, and a repeated name is found at their end.
// How the reading grows with the lists is timed by BM_TransistorLists of jettri_bench.
TEST(JetTriDialog, TransistorListsOfManyNamesAreReadWhole) {
  constexpr int kParts = 20000;
  tftest::CStepBoard board;
  board.SetNets({"A", "B", "C"});
  std::string sList;
  for (int i = 0; i < kParts; ++i) {
    const std::string sName = "Q" + std::to_string(i + 1);
    board.AddPart(sName.c_str(), 2, {0, 1, 2});
    // Commas and line breaks alternate, so both must separate names; the text also ends in a line
    // break, which must not count as another name.
    sList += sName + (i % 2 == 0 ? ", " : "\r\n");
  }
  IPartManager* pParts = board.m_root->GetPartManager();
  CString asLists[4] = {sList.c_str(), "", "", ""};
  CByteArray kinds;
  ASSERT_TRUE(CTransistorSettingDlg::ReadKinds(asLists, pParts, kinds));
  ASSERT_EQ(kinds.GetSize(), kParts);
  // A name in the first list gives kind 1, so the first and the last part add up to 1 + 1 = 2.
  EXPECT_EQ(kinds[0] + kinds[kParts - 1], 2);
  // Repeats Q20000, the last name of the first list, in another list and in a small letter, so the
  // check has to span the lists and ignore case.
  asLists[3] = "q20000";
  Prompts().Reset();
  Prompts().ExpectMessage(IDOK);
  EXPECT_FALSE(CTransistorSettingDlg::ReadKinds(asLists, pParts, kinds));
  ASSERT_EQ(Prompts().GetShown().size(), 1u);
  EXPECT_STREQ(Prompts().GetShown()[0].sText, "Repeat");
}

}  // namespace
