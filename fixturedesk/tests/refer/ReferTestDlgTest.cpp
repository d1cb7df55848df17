// "Test Referance and Compare" driven as a user would: the preselected layers and their content
// bits, the enable chains, the boxes that follow the chosen layers, the assistant-hole list, the
// refusals of OK in their order, a report path no file can be saved at named before it closes,
// and the tolerance shown in the display unit.
#include <DialogScript.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/ITestLayer.h>
#include <boardkeep/ITestPad.h>
#include <boardkeep/ITestPart.h>
#include <boardkeep/ITestProbe.h>
#include <gtest/gtest.h>
#include <testing/PromptScript.h>

#include <functional>
#include <string>
#include <vector>

#include "ReferBoard.h"
#include "RefusedSavePaths.h"
#include "refertest/ReferTestDlg.h"
#include "res/FixturedeskResource.h"

namespace {

using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

// Drives the dialog through scripted clicks and typing on boards whose test layers hold chosen
// nails, test parts and probes. RunDialog connects the dialog to the board's layers and units,
// queues the script and opens the dialog, which runs the script while it is open. Checks inside a
// script look at live controls, and those after RunDialog look at the values the dialog hands
// back. Each script has to end with a button that closes the dialog, so that DoModal can return.
void AddProbe(ITestLayer* pLayer, const char* pszName) {
  pLayer->CreateTestProbe()->SetName(pszName);
}

/// The dialog on the board's layer list, the actions run on it; the dialog's result.
INT_PTR RunDialog(CReferBoard& board, CReferTestDlg& dlg, std::function<void(CDialogDriver&)> actions) {
  dlg.m_pLayerList = board.host.Layers();
  dlg.m_pUnitInfo = &board.host.units;
  // Queued before DoModal, which blocks until the script has closed the dialog.
  Prompts().ExpectDialog(IDD_REFER_TEST, DriveDialog(std::move(actions)));
  const INT_PTR nResult = dlg.DoModal();
  // Clears the prompt script, so that nothing queued here answers a later dialog.
  Prompts().Reset();
  return nResult;
}

BOOL Enabled(CDialogDriver& d, int nId) {
  return d.Item(nId)->IsWindowEnabled();
}

TEST(ReferTestDlg, PreselectsTheTopAndBotLayersAndMarksTheirContent) {
  CReferBoard board;
  board.AddNail(board.m_pTopTest, {0, 0}, 1);
  board.AddNail(board.m_pTopTest, {0, 0}, -1);
  board.AddTestPart(board.m_pBotTest, "U1");
  AddProbe(board.m_pBotTest, "H1");
  auto* pLower = static_cast<ITestLayer*>(board.host.Layers()->CreateLayer(LAYER_KIND_TEST));
  pLower->SetName("top_test");
  // The nail is marked deleted, so this layer must count as empty although it still has an object.
  board.AddNail(pLower, {0, 0}, 5)->SetDeleted(TRUE);
  // The result combines content flags with the layer's index in the low bits. Two nails set the
  // same flag once, and a layer with no content gives its bare index, as the 4 below shows.
  EXPECT_EQ(CReferTestDlg::ContentBits(board.host.Layers(), board.m_nTopTest),
            CReferTestDlg::HAS_TEST_PADS | static_cast<DWORD>(board.m_nTopTest));
  EXPECT_EQ(CReferTestDlg::ContentBits(board.host.Layers(), board.m_nBotTest),
            CReferTestDlg::HAS_TEST_PARTS | CReferTestDlg::HAS_TEST_PROBES | static_cast<DWORD>(board.m_nBotTest));
  EXPECT_EQ(CReferTestDlg::ContentBits(board.host.Layers(), 4), 4u) << "deleted objects count for nothing";
  CReferTestDlg dlg;
  dlg.m_bPart = dlg.m_bTestPt = TRUE;
  RunDialog(board, dlg, [](CDialogDriver& d) {
    // The layer "top_test", which differs only in case, must not take the place of this one.
    EXPECT_EQ(d.Text(IDC_REFER_TOP_LAYER), "Top_Test");
    EXPECT_EQ(d.Text(IDC_REFER_BOT_LAYER), "Bot_Test");
    EXPECT_EQ(d.As<CReferTestDlg>()->m_cbTopLayer.GetCount(), 4) << "three layers and the empty entry";
    d.Press(IDOK);
  });
  EXPECT_EQ(dlg.m_nTopLayer, board.m_nTopTest);
  EXPECT_EQ(dlg.m_nBotLayer, board.m_nBotTest);
}

TEST(ReferTestDlg, EachBoxEnablesTheControlsThatDependOnIt) {
  CReferBoard board;
  board.AddNail(board.m_pTopTest, {0, 0}, 1);
  CReferTestDlg dlg;
  // All three boxes are ticked at the start because the tip controls need the whole chain from
  // test points through map numbers to tips.
  dlg.m_bTestPt = dlg.m_bMapNo = dlg.m_bTidyStepText = TRUE;
  RunDialog(board, dlg, [](CDialogDriver& d) {
    const int tipControls[] = {IDC_REFER_TIDY_TIPS, IDC_REFER_STEP_TEXT, IDC_TIP_SETTING};
    for (int nId : tipControls) EXPECT_TRUE(Enabled(d, nId)) << nId;
    d.Check(IDC_REFER_MAP_NO, BST_UNCHECKED);
    for (int nId : tipControls) EXPECT_FALSE(Enabled(d, nId)) << nId;
    // Ticked again so that the next step shows the tip controls going off because of the
    // test-point box, not because of this one.
    d.Check(IDC_REFER_MAP_NO);
    d.Check(IDC_REFER_TEST_PT, BST_UNCHECKED);
    for (int nId : {IDC_REFER_PROBE, IDC_REFER_MAP_NO, IDC_REFER_MASK_OVERLAP, IDC_REFER_COLLISION, IDC_REFER_TIDY_TIPS,
                    IDC_REFER_STEP_TEXT})
      EXPECT_FALSE(Enabled(d, nId)) << nId;
    // The order of the rows matters: the net-name box is itself disabled until the first row ticks
    // the net comparison, and only then can the second row tick it.
    struct Chain {
      int nBox;
      std::vector<int> dependents;
    } chains[] = {
        {IDC_REFER_COMPARE_NET, {IDC_REFER_NET_NAME}},
        {IDC_REFER_NET_NAME, {IDC_REFER_NET_PREFIX}},
        {IDC_REFER_COMPARE_POS, {IDC_REFER_COMPARE_TP_NET, IDC_REFER_COMPARE_NAIL, IDC_REFER_NAIL_TO_NAIL}},
        {IDC_REFER_COMPARE_PART, {IDC_REFER_COMPARE_FOOT, IDC_REFER_COMPARE_BOM}},
        {IDC_REFER_SAVE_REPORT, {IDC_REFER_REPORT_FILE, IDC_REFER_BROWSE}},
    };
    for (const Chain& chain : chains) {
      for (int nId : chain.dependents) EXPECT_FALSE(Enabled(d, nId)) << nId;
      d.Check(chain.nBox);
      for (int nId : chain.dependents) EXPECT_TRUE(Enabled(d, nId)) << nId;
    }
    // The script leaves the net-name box alone, so the prefix has to go off because of the box two
    // levels up.
    d.Check(IDC_REFER_COMPARE_NET, BST_UNCHECKED);
    EXPECT_FALSE(Enabled(d, IDC_REFER_NET_PREFIX)) << "the prefix follows the whole chain";
    d.Press(IDCANCEL);
  });
}

TEST(ReferTestDlg, TheReferenceBoxesFollowWhatTheChosenLayersHold) {
  CReferBoard board;
  board.AddNail(board.m_pTopTest, {0, 0}, 1);
  // H2 is added before H1, and H1 is on both layers. The list must show H1 first and only once.
  AddProbe(board.m_pTopTest, "H2");
  AddProbe(board.m_pTopTest, "H1");
  AddProbe(board.m_pBotTest, "H1");
  // This name is not one of those preselected, so its test part counts only once the script
  // chooses the layer.
  auto* pParts = static_cast<ITestLayer*>(board.host.Layers()->CreateLayer(LAYER_KIND_TEST));
  pParts->SetName("Parts");
  board.AddTestPart(pParts, "U1");
  CReferTestDlg dlg;
  dlg.m_bPart = dlg.m_bTestPt = dlg.m_bAssistHole = TRUE;
  RunDialog(board, dlg, [](CDialogDriver& d) {
    auto* pDlg = d.As<CReferTestDlg>();
    EXPECT_FALSE(Enabled(d, IDC_REFER_PART));
    EXPECT_EQ(d.Dialog()->IsDlgButtonChecked(IDC_REFER_PART), 0);
    // Opening the dialog has cleared the value set above. Choosing a layer with test parts later
    // enables the box but does not bring the tick back.
    EXPECT_FALSE(pDlg->m_bPart) << "no layer chosen holds test parts";
    ASSERT_EQ(pDlg->m_lbAssistHoles.GetCount(), 2) << "one entry per name";
    CString sName;
    pDlg->m_lbAssistHoles.GetText(0, sName);
    EXPECT_EQ(sName, "H1");
    d.Choose(IDC_REFER_BOT_LAYER, "Parts");
    EXPECT_TRUE(Enabled(d, IDC_REFER_PART));
    EXPECT_FALSE(pDlg->m_bPart) << "enabled, not ticked";
    // Leaves "Parts" as the only chosen layer. It has neither nails nor probes, so the test-point
    // and assistant-hole boxes lose their ground and the list empties.
    d.Choose(IDC_REFER_TOP_LAYER, "");
    EXPECT_FALSE(Enabled(d, IDC_REFER_ASSIST_HOLE));
    EXPECT_FALSE(pDlg->m_bAssistHole);
    EXPECT_EQ(pDlg->m_lbAssistHoles.GetCount(), 0);
    EXPECT_FALSE(Enabled(d, IDC_REFER_TEST_PT));
    EXPECT_FALSE(Enabled(d, IDC_REFER_PROBE)) << "the test-point chain follows";
    d.Press(IDCANCEL);
  });
}

// Each case spoils one thing in the same setup, and OK must then leave the dialog open. The last
// part is the counterpart that OK accepts.
TEST(ReferTestDlg, OkStaysOpenUntilTheChoiceIsComplete) {
  struct Case {
    const char* pszWhat;
    std::function<void(CDialogDriver&)> spoil;
  } cases[] = {
      {"nothing to do",
       [](CDialogDriver& d) {
         d.Check(IDC_REFER_TEST_PT, BST_UNCHECKED);
         d.Check(IDC_REFER_PART, BST_UNCHECKED);
       }},
      {"a text step of 0", [](CDialogDriver& d) { d.Type(IDC_REFER_STEP_TEXT, "0"); }},
      {"no assistant hole ticked", [](CDialogDriver& d) { d.Check(IDC_REFER_ASSIST_HOLE); }},
      {"no report path", [](CDialogDriver& d) { d.Check(IDC_REFER_SAVE_REPORT); }},
      {"no layer on either side",
       [](CDialogDriver& d) {
         d.Choose(IDC_REFER_TOP_LAYER, "");
         d.Choose(IDC_REFER_BOT_LAYER, "");
         // Emptying both layers also takes away the reference boxes. The net comparison leaves
         // something to do, so the refusal comes from the missing layers and not from an empty
         // choice.
         d.Check(IDC_REFER_COMPARE_NET);
       }},
  };
  for (const Case& c : cases) {
    CReferBoard board;
    board.AddNail(board.m_pTopTest, {0, 0}, 1);
    // Gives the assistant-hole list an entry, so that its box can be ticked while no hole in the
    // list is.
    AddProbe(board.m_pTopTest, "H1");
    CReferTestDlg dlg;
    dlg.m_bTestPt = dlg.m_bMapNo = TRUE;
    RunDialog(board, dlg, [&c](CDialogDriver& d) {
      c.spoil(d);
      d.Press(IDOK);
      EXPECT_FALSE(d.Ended()) << c.pszWhat;
      // OK was refused, so the script has to cancel for DoModal to return.
      d.Press(IDCANCEL);
    });
  }
  CReferBoard board;
  board.AddNail(board.m_pTopTest, {0, 0}, 1);
  AddProbe(board.m_pTopTest, "H1");
  AddProbe(board.m_pTopTest, "H2");
  CReferTestDlg dlg;
  dlg.m_bTestPt = TRUE;
  const INT_PTR nResult = RunDialog(board, dlg, [](CDialogDriver& d) {
    d.Type(IDC_REFER_STEP_TEXT, "0");  // without "Nail information" the step is not used
    d.Check(IDC_REFER_ASSIST_HOLE);
    // Index 1 is H2, the second name in the list. Only ticked names come back, so the array holds
    // H2 and not H1.
    d.As<CReferTestDlg>()->m_lbAssistHoles.SetCheck(1, 1);
    d.Press(IDOK);
  });
  EXPECT_EQ(nResult, IDOK);
  ASSERT_EQ(dlg.m_aAssistHoles.GetSize(), 1);
  EXPECT_EQ(dlg.m_aAssistHoles[0], "H2");
  // The layer is empty but was preselected by its name, and OK hands it back all the same.
  EXPECT_EQ(dlg.m_nBotLayer, board.m_nBotTest);
}

// A report path no report can be saved at is named, with why, before the dialog closes, the
// focus in its field.
TEST(ReferTestDlg, AReportPathNoFileCanBeSavedAtIsNamedBeforeTheDialogCloses) {
  const vx::test::CRefusedSavePaths places("refer-report-refused");
  CReferBoard board;
  board.AddNail(board.m_pTopTest, {0, 0}, 1);
  CReferTestDlg dlg;
  dlg.m_bTestPt = TRUE;
  std::vector<std::string> shown;
  // Capturing by reference works because the script has finished when RunDialog returns.
  const INT_PTR nResult = RunDialog(board, dlg, [&](CDialogDriver& d) {
    d.Check(IDC_REFER_SAVE_REPORT);
    shown = vx::test::TypeEachRefused(d, IDC_REFER_REPORT_FILE, places.Paths());
    // After the refusals a usable path in the same field must be accepted, which shows that the
    // dialog recovers from them.
    d.Type(IDC_REFER_REPORT_FILE, places.In("r.htm").c_str());
    d.Press(IDOK);
  });
  EXPECT_EQ(nResult, IDOK);
  places.ExpectRefused(shown);
}

TEST(ReferTestDlg, ABoardWithoutTestLayersCannotBeConfirmed) {
  CReferBoard board;
  board.host.Layers()->RemoveLayer(board.m_nBotTest);
  board.host.Layers()->RemoveLayer(board.m_nTopTest);
  CReferTestDlg dlg;
  // Gives the dialog something to do, so that only the lack of layers can hold OK back.
  dlg.m_bCompareNet = TRUE;
  RunDialog(board, dlg, [](CDialogDriver& d) {
    // Without test layers even the empty entry is missing; with three of them the list has four
    // entries.
    EXPECT_EQ(d.As<CReferTestDlg>()->m_cbTopLayer.GetCount(), 0);
    d.Press(IDOK);
    EXPECT_FALSE(d.Ended());
    d.Press(IDCANCEL);
  });
}

TEST(ReferTestDlg, TheToleranceShowsInTheDisplayUnitAndComesBackUnchanged) {
  CReferBoard board;
  board.AddNail(board.m_pTopTest, {0, 0}, 1);
  CReferTestDlg dlg;
  dlg.m_bTestPt = TRUE;
  dlg.m_dTolerance = 0.1234;
  RunDialog(board, dlg, [](CDialogDriver& d) {
    // The field shows five decimals. OK is pressed without touching it, so 0.1234 makes the trip
    // to text and back and must not change.
    EXPECT_EQ(d.Text(IDC_REFER_TOLERANCE), "0.12340");
    d.Press(IDOK);
  });
  EXPECT_DOUBLE_EQ(dlg.m_dTolerance, 0.1234);
}

}  // namespace
