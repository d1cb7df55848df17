// The "DrcCheck" command: the kept options in the registry and one run through the "DRC" dialog
// with its enable rules, the class list, the output pane and the message box.
#include <DialogScript.h>
#include <IOutputWnd.h>
#include <RecordingHost.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IIctGraphicData.h>
#include <corekit/IReg.h>
#include <fixturedesk/DrcCheck.h>
#include <gtest/gtest.h>
#include <testing/PromptScript.h>
#include <ui/ListBox.h>

#include <string>
#include <vector>

#include "res/FixturedeskResource.h"

using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

namespace {

// Exercises the check command as a whole: its options loaded from and stored in the registry, then
// a run through a scripted dialog. The host supplies the board and an output pane that keeps its
// lines, and a new command object shows what was stored by an earlier one. Options are loaded on
// construction, so the registry key must be cleared before a test builds its first command.
class CLinesOutput : public IOutputWnd {
public:
  void OutputText(const char* pszText, ILayer*, IFeature*) override { m_lines.push_back(pszText); }
  void OutputNet(const char*, int) override {}
  void ResetContent() override { m_lines.clear(); }
  void NextSel(int) override {}
  void OutputPos(const char*, ILayer*, POINT*) override {}
  void MoveToFeature(ILayerList*, int, IGraphicWnd*, ILayer*, IFeature*, int, int) override {}
  void MoveToNet(int) override {}
  // Starts with a line that a confirmed run must clear and a cancelled one must leave alone.
  std::vector<std::string> m_lines = {"an earlier run"};
};

class CDrcHost : public CRecordingHost {
public:
  IGraphicData* GetGraphicData() override { return m_pData; }
  IOutputWnd* GetOutputWnd() override { return &m_output; }
  IGraphicData* m_pData = nullptr;
  CLinesOutput m_output;
};

class DrcCommandTest : public ::testing::Test {
protected:
  // Deleting the parent's subkeys removes the command's key.
  void SetUp() override { IReg::RegDeleteKeyTree("Vexa-ICT\\Fixturedesk"); }
  // The commands are local to the test bodies, so whatever they store when destroyed is already
  // written and is removed here too.
  void TearDown() override { IReg::RegDeleteKeyTree("Vexa-ICT\\Fixturedesk"); }
};

TEST_F(DrcCommandTest, OptionsAreKeptInTheRegistry) {
  {
    // Nothing is stored yet, so the built-in classes 3, 5 and 14 appear. The changes made below
    // are stored when this object goes out of scope.
    CFunction_DrcCheck fresh;
    EXPECT_EQ(fresh.m_classes, (std::vector<int>{3, 5, 14}));
    EXPECT_EQ(fresh.m_bCheckPartBom, 0);
    fresh.m_bCheckPartBom = 1;
    fresh.m_bPartHeightNotZero = 1;
    fresh.m_bUniqueName = 1;  // not kept
    // Deliberately out of numeric order: the list must come back as 7, 2 and not sorted.
    fresh.m_classes = {7, 2};
  }
  {
    CFunction_DrcCheck loaded;
    EXPECT_EQ(loaded.m_bCheckPartBom, 1);
    EXPECT_EQ(loaded.m_bPartHeightNotZero, 1);
    EXPECT_EQ(loaded.m_bCheckFootNail, 0);
    EXPECT_EQ(loaded.m_bUniqueName, 0);
    EXPECT_EQ(loaded.m_classes, (std::vector<int>{7, 2}));
    // An emptied list must be stored as a value that exists; a missing one would bring back 3, 5,
    // 14.
    loaded.m_classes.clear();
  }
  CString sStored;
  HKEY hKey = IReg::GetRegLoadKey(CFunction_DrcCheck::REG_KEY);
  ASSERT_NE(hKey, nullptr);
  EXPECT_TRUE(IReg::RegLoadRegSz(hKey, "sPartClass", sStored));
  ::RegCloseKey(hKey);
  EXPECT_STREQ(sStored, "");
  CFunction_DrcCheck empty;
  EXPECT_TRUE(empty.m_classes.empty());
}

TEST_F(DrcCommandTest, DialogRulesThenHeadingSummaryAndMessage) {
  IGraphicData* pData = GetICreateGraphicObj()->CreateGraphicData();
  CDrcHost host;
  host.m_pData = pData;
  CFunction_DrcCheck command;
  ASSERT_EQ(command.m_classes, (std::vector<int>{3, 5, 14}));
  bool bRadiosOffWithoutBom = false, bListOffForAll = false, bListOnForSome = false, bOpenWithNone = false;
  // The callback runs only while the command below shows its dialog. It sets the flags by
  // reference, and they are checked after the command returns.
  Prompts().ExpectDialog(IDD_DRC_CHECK, DriveDialog([&](CDialogDriver& d) {
                           auto* pList = dynamic_cast<CCheckListBox*>(d.Item(IDC_DRC_CLASSES));
                           // Leaves only the callback; the flags then stay false and the checks
                           // after the run fail as well.
                           ASSERT_NE(pList, nullptr);
                           // Rows stand for classes 0 to 30, so row 3 is ticked from the default
                           // list and row 4 is not.
                           EXPECT_EQ(pList->GetCount(), 31);
                           EXPECT_EQ(pList->GetCheck(3), 1);
                           EXPECT_EQ(pList->GetCheck(4), 0);
                           bRadiosOffWithoutBom =
                               !d.Item(IDC_DRC_ALL_PARTS)->IsWindowEnabled() && !pList->IsWindowEnabled();
                           d.Check(IDC_DRC_PART_BOM);
                           // Ticking the check frees the radio buttons, but the list stays off
                           // while all parts are chosen.
                           bListOffForAll = d.Item(IDC_DRC_SOME_PARTS)->IsWindowEnabled() && !pList->IsWindowEnabled();
                           d.Press(IDC_DRC_SOME_PARTS);
                           bListOnForSome = pList->IsWindowEnabled() != 0;
                           for (int i = 0; i < pList->GetCount(); ++i) pList->SetCheck(i, 0);
                           // With no class ticked the dialog must refuse to close; the second
                           // press, after class 7 is ticked, ends it.
                           d.Press(IDOK);
                           bOpenWithNone = !d.Ended();
                           pList->SetCheck(7, 1);
                           d.Press(IDOK);
                         }));
  Prompts().ExpectMessage(IDOK);
  command.OnThreadCommand(&host);
  EXPECT_TRUE(bRadiosOffWithoutBom);
  EXPECT_TRUE(bListOffForAll);
  EXPECT_TRUE(bListOnForSome);
  EXPECT_TRUE(bOpenWithNone);
  EXPECT_EQ(command.m_classes, (std::vector<int>{7}));
  EXPECT_EQ(command.m_nBomScope, 1);
  // Kept when confirmed, however the program ends later.
  CFunction_DrcCheck confirmed;
  // The first command is still alive, so these values were stored on confirmation and not by its
  // destructor.
  EXPECT_EQ(confirmed.m_classes, (std::vector<int>{7}));
  EXPECT_EQ(confirmed.m_bCheckPartBom, 1);
  EXPECT_EQ(host.m_output.m_lines, (std::vector<std::string>{"---DRC---", "OK"}));
  EXPECT_STREQ(Prompts().GetShown().back().sText, "OK");

  // Cancel writes nothing.
  host.m_output.m_lines = {"kept"};
  Prompts().ExpectDialog(IDD_DRC_CHECK, IDCANCEL);
  command.OnThreadCommand(&host);
  EXPECT_EQ(host.m_output.m_lines, (std::vector<std::string>{"kept"}));
  // The host holds a plain pointer to the board, so it is released only after the last run.
  pData->Release();
}

}  // namespace
