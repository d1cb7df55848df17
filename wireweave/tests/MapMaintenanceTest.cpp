// Tests of the map maintenance commands: the backup layers with their free-standing nails (a
// live line with a deleted end left out), custom tips by number and group with the dialog's OK
// rules, and deleting all map lines and numbers as two undo steps.
#include <DialogScript.h>
#include <boardkeep/IPad.h>
#include <gtest/gtest.h>
#include <testing/PromptScript.h>
#include <wireweave/MapMaintenance.h>

#include <string>
#include <vector>

#include "TipBoard.h"
#include "maint/CustomTipDlg.h"
#include "res/MapNumberResource.h"

using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;
using wwtest::CTipBoard;

namespace {

std::vector<std::string> LayerNames(CTipBoard& board) {
  std::vector<std::string> names;
  ILayerList* pList = board.m_root->GetLayerList();
  for (int i = 0; i < pList->GetLayerCount(); ++i) {
    CString sName;
    pList->GetLayer(i)->GetName(&sName);
    names.emplace_back(sName.GetString());
  }
  return names;
}

IMapManager* MapOfLayer(CTipBoard& board, int i) {
  return static_cast<IIctPhysicLayer*>(board.m_root->GetLayerList()->GetLayer(i))->GetMapManager();
}

CString TipText(IMapPt* pPt) {
  CString s;
  pPt->FormatTipText(&s, -1);
  return s;
}

void AnswerCustomTip(const char* pszNumber, const char* pszText, bool bPress) {
  Prompts().ExpectDialog(IDD_CUSTOM_TIP, DriveDialog([=](CDialogDriver& d) {
                           d.Type(IDC_CUSTOM_NUMBER, pszNumber);
                           d.Type(IDC_CUSTOM_TEXT, pszText);
                           if (!bPress) d.Check(IDC_CUSTOM_PRESS, BST_UNCHECKED);
                           d.Press(IDOK);
                         }));
}

}  // namespace

// The second test point keeps its net, group and mark; the press bar its colour, shape and an
// even size from its probe type; the free node and both of its lines come along, the line whose
// end was deleted does not. A second run adds a second "Top_map"; undo takes the last one away.
TEST(MapMaintenanceTest, BackupMakesFreeStandingCopiesBesideEarlierOnes) {
  CTipBoard board;
  PROBE_TYPE_ENTRY pressBar;
  board.m_root->GetProbeDB()->GetProbeType(PROBE_KIND_ASSIST, wwtest::kPressBarType, &pressBar);
  pressBar.crColor = 0x123456;
  pressBar.nShape = 2;
  pressBar.nShownSize = 7001;
  board.m_root->GetProbeDB()->SetProbeType(PROBE_KIND_ASSIST, wwtest::kPressBarType, &pressBar);
  IMapPt* pTest = board.TestPoint({0, 0}, 4, 7);
  static_cast<IPad*>(pTest->GetOwner())->SetExtInt(2);
  IMapPt* pPress = board.PressBar({30000, 0}, 9, FALSE);
  IMapPt* pFree = board.FreeNode({15000, 5000});
  board.Line(pTest, pFree);
  board.Line(pFree, pPress);
  IMapPt* pGone = board.TestPoint({60000, 0}, 5, 8);
  board.Line(pPress, pGone);
  pGone->SetDeleted(TRUE);
  CFunction_BackupMapLayer command;
  command.OnCommand(&board);
  command.OnCommand(&board);
  EXPECT_EQ(LayerNames(board), (std::vector<std::string>{"", "Top_map", "Top_map"}));
  IMapManager* pCopy = MapOfLayer(board, 1);
  ASSERT_EQ(pCopy->GetMapPtCount(), 3);
  EXPECT_EQ(pCopy->GetMapLineCount(), 2);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(pCopy->GetMapPt(i)->GetOwner(), nullptr);
    EXPECT_EQ(pCopy->GetMapPt(i)->GetTarget(), nullptr);
  }
  IMapPt* pTestCopy = pCopy->GetMapPt(0);
  EXPECT_EQ(pTestCopy->GetNumber(), 4);
  EXPECT_EQ(pTestCopy->GetIndex(), 7);
  EXPECT_EQ(pTestCopy->GetNumberKind(), MAP_NUMBER_TEST);
  EXPECT_EQ(pTestCopy->GetStyle5(), 2);
  IMapPt* pPressCopy = pCopy->GetMapPt(1);
  EXPECT_EQ(pPressCopy->GetColor(), 0x123456u);
  EXPECT_EQ(pPressCopy->GetSymbolStyle(), 2);
  EXPECT_EQ(pPressCopy->GetSymbolSize() % 2, 0);
  EXPECT_EQ(pPressCopy->GetNumberKind(), MAP_NUMBER_PRESS_BAR);
  EXPECT_TRUE(board.m_wnd.m_bModified);
  ASSERT_EQ(board.m_undo.m_records.size(), 2u);
  board.m_undo.m_records[1]->Undo(&board);
  EXPECT_EQ(LayerNames(board), (std::vector<std::string>{"", "Top_map"}));
  board.m_undo.m_records[1]->Redo(&board);
  EXPECT_EQ(LayerNames(board).size(), 3u);
}

// Number 3 with press bars left out: the test point and the assist point of that number get the
// tip, the press bar does not; undo gives the old tips back.
TEST(MapMaintenanceTest, CustomTipGoesToTheChosenNumberAndGroupsAsOneUndoStep) {
  CTipBoard board;
  IMapPt* pTest = board.TestPoint({0, 0}, 3);
  IMapPt* pAssist = board.AssistPoint({10000, 0}, 3, 1);
  IMapPt* pPress = board.PressBar({20000, 0}, 3, FALSE);
  IMapPt* pOther = board.TestPoint({30000, 0}, 4);
  pTest->SetCustomTip("old");
  AnswerCustomTip("3", "  T%n", false);
  Prompts().ExpectMessage([](const vx::MessagePrompt& p) {
    EXPECT_STREQ(p.sText, "Modified tip 2 [Top: 2, Bottom: 0].");
    return IDOK;
  });
  CFunction_CustomStepText command;
  command.OnCommand(&board);
  EXPECT_STREQ(TipText(pTest), "T%n");
  EXPECT_STREQ(TipText(pAssist), "T%n");
  EXPECT_STREQ(TipText(pPress), "");
  EXPECT_STREQ(TipText(pOther), "");
  EXPECT_STREQ(command.m_sTip, "T%n");
  ASSERT_EQ(board.m_undo.m_records.size(), 1u);
  board.m_undo.m_records[0]->Undo(&board);
  EXPECT_STREQ(TipText(pTest), "old");
  EXPECT_STREQ(TipText(pAssist), "");
}

TEST(MapMaintenanceTest, CustomTipDialogStaysOpenForBlankTextOrNoGroupAndNoNailChangesNothing) {
  CTipBoard board;
  board.TestPoint({0, 0}, 1);
  Prompts().ExpectDialog(IDD_CUSTOM_TIP, DriveDialog([](CDialogDriver& d) {
                           d.Type(IDC_CUSTOM_TEXT, "   ");
                           d.Press(IDOK);
                           EXPECT_FALSE(d.Ended());
                           d.Type(IDC_CUSTOM_TEXT, "X");
                           for (int id : {IDC_CUSTOM_TEST, IDC_CUSTOM_PRESS, IDC_CUSTOM_TRANSITION})
                             d.Check(id, BST_UNCHECKED);
                           d.Press(IDOK);
                           EXPECT_FALSE(d.Ended());
                           d.Check(IDC_CUSTOM_TEST);
                           d.Press(IDOK);
                         }));
  Prompts().ExpectMessage([](const vx::MessagePrompt& p) {
    EXPECT_STREQ(p.sText, "Modified tip 0 [Top: 0, Bottom: 0].");
    return IDOK;
  });
  CFunction_CustomStepText command;
  command.OnCommand(&board);
  EXPECT_TRUE(board.m_undo.m_records.empty());
  EXPECT_FALSE(board.m_wnd.m_bModified);
}

// Lines and numbers: two steps, and undo of the second gives every number back, the free
// node's too. Without lines only the numbers step; with neither no step at all.
TEST(MapMaintenanceTest, DeleteAllMapLineIsTwoStepsEachOnlyWhenItChangedSomething) {
  CTipBoard board;
  std::vector<IMapPt*> chain = board.Chain(3);
  for (int i = 0; i < 3; ++i) chain[static_cast<size_t>(i)]->SetNumber(i + 1);
  IMapPt* pFree = board.FreeNode({0, 50000});
  pFree->SetNumber(9);
  Prompts().ExpectMessage([](const vx::MessagePrompt& p) {
    EXPECT_STREQ(p.sText, "Delete all map information on layer ?");
    return IDYES;
  });
  CFunction_DeleteAllMapLine command;
  command.OnCommand(&board);
  EXPECT_TRUE(board.LiveLines().empty());
  for (IMapPt* pPt : chain) EXPECT_EQ(pPt->GetNumber(), -1);
  ASSERT_EQ(board.m_undo.m_records.size(), 2u);
  CString sFirst;
  board.m_undo.m_records[0]->GetDescription(sFirst);
  EXPECT_EQ(sFirst.Find("Delete map-lines"), 0);
  board.m_undo.m_records[1]->Undo(&board);
  EXPECT_EQ(chain[2]->GetNumber(), 3);
  EXPECT_EQ(pFree->GetNumber(), 9);
  Prompts().ExpectMessage(IDYES);
  command.OnCommand(&board);
  EXPECT_EQ(board.m_undo.m_records.size(), 3u);
  Prompts().ExpectMessage(IDYES);
  command.OnCommand(&board);
  EXPECT_EQ(board.m_undo.m_records.size(), 3u);
  Prompts().ExpectMessage(IDNO);
  chain[0]->SetNumber(1);
  command.OnCommand(&board);
  EXPECT_EQ(chain[0]->GetNumber(), 1);
}
