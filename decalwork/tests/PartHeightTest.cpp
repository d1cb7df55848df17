// Tests of "PartHeight": which components each choice picks (deleted ones never, BOM texts
// compared exactly), the value and description lists, the height typed in mm, the refusal of a
// height beyond the board range, and the change as one undo step.
#include <DialogScript.h>
#include <decalwork/OutlineCommands.h>
#include <decalwork/PackagePatternMatcher.h>
#include <gtest/gtest.h>
#include <testing/PromptScript.h>
#include <ui/ComboBox.h>

#include <string>
#include <vector>

#include "OutlineBoard.h"
#include "res/DecalworkResource.h"

using namespace decaltest;
using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

namespace {

// Runs the component height command on a small board and checks which parts get the new height.
// The fixture places four parts, marks one deleted and gives them one start height. The tests ask
// PartHeightMatches directly, or queue an answer with Prompts() and then call OnCommand, which
// opens the dialog that the answer drives; queueing has to come first. The outcome is read back
// from the parts and from the messages, modified flag and undo records that the host collects.
void SetTexts(IPart* pPart, const char* pszValue, const char* pszDescription) {
  CString texts[PART_TEXT_COUNT];
  texts[PART_TEXT_VALUE] = pszValue;
  texts[PART_TEXT_DESCRIPTION] = pszDescription;
  pPart->SetValues(texts, -1);
}

class PartHeightTest : public ::testing::Test {
protected:
  // R4 carries the same texts as R1, so for a choice by value or description the deleted flag
  // alone tells them apart. The start height 7 differs from the heights set later, 200 and 5906,
  // so an untouched part still shows 7.
  PartHeightTest() {
    m_pR1 = m_board.Placed("R1", Dual(2));
    m_pR2 = m_board.Placed("R2", Moved(Dual(2), {20000, 0}));
    m_pR3 = m_board.Placed("R3", Moved(Dual(2), {40000, 0}));
    m_pGone = m_board.Placed("R4", Moved(Dual(2), {60000, 0}));
    SetTexts(m_pR1, "10K", "RES 0603");
    SetTexts(m_pR2, "10k", "RES 0603");
    SetTexts(m_pR3, "1K", "RES 0805");
    SetTexts(m_pGone, "10K", "RES 0603");
    m_pGone->SetDeleted(TRUE);
    for (IPart* pPart : {m_pR1, m_pR2, m_pR3, m_pGone}) pPart->SetHeight(7);
  }

  COutlineBoard m_board;
  COutlineHost m_host{m_board};
  IPart* m_pR1;
  IPart* m_pR2;
  IPart* m_pR3;
  IPart* m_pGone;
};

TEST_F(PartHeightTest, ChoicesPickTheirComponentsAndNeverDeletedOnes) {
  struct Case {
    PART_HEIGHT_CHOICE choice;
    std::vector<bool> picked;  // R1, R2, R3
  };
  m_pR1->SetPartClass(3);
  m_pR2->SetKind(PACKAGE_SOIC);
  // The choice fields are the all flag, the mode, the class, the package kind and the text. Modes
  // 0 to 3 compare class, package kind, value and description in that order.
  const Case cases[] = {
      {{1, 0, 0, 0, ""}, {true, true, true}},
      {{0, 0, 3, 0, ""}, {true, false, false}},
      {{0, 1, 0, PACKAGE_SOIC, ""}, {false, true, false}},
      {{0, 2, 0, 0, "10K"}, {true, false, false}},  // letter case counts
      {{0, 3, 0, 0, "RES 0603"}, {true, true, false}},
  };
  for (const Case& c : cases) {
    const std::vector<bool> picked = {!!PartHeightMatches(m_pR1, c.choice), !!PartHeightMatches(m_pR2, c.choice),
                                      !!PartHeightMatches(m_pR3, c.choice)};
    EXPECT_EQ(picked, c.picked) << "mode " << c.choice.nMode << " all " << c.choice.bAll;
  }
  // "All" through the command: the deleted component keeps its height.
  m_host.m_units.SetUnit(UNIT_MIL);
  Prompts().ExpectDialog(IDD_DECALWORK_PART_HEIGHT, DriveDialog([](CDialogDriver& d) {
                           d.Check(IDC_DECALWORK_HEIGHT_ALL);
                           EXPECT_FALSE(d.Item(IDC_DECALWORK_HEIGHT_BY_CLASS)->IsWindowEnabled());
                           EXPECT_FALSE(d.Item(IDC_DECALWORK_HEIGHT_CLASS)->IsWindowEnabled());
                           // The unit is mil here, so 2 becomes 200 board units, 100 to the mil.
                           d.Type(IDC_DECALWORK_HEIGHT, "2");
                           d.Press(IDOK);
                         }));
  CFunction_PartFrameAndHeight command;
  command.OnCommand(&m_host);
  EXPECT_EQ(m_pR1->GetHeight(), 200);
  EXPECT_EQ(m_pR3->GetHeight(), 200);
  EXPECT_EQ(m_pGone->GetHeight(), 7);
  ASSERT_EQ(m_host.m_output.m_texts.size(), 1u);
  EXPECT_EQ(m_host.m_output.m_texts[0], "Set component height to: 3");
  EXPECT_TRUE(m_host.m_view.m_bModified.load());
  // One record covers the three changed parts, so a single Undo brings 7 back and a single Redo
  // 200.
  ASSERT_EQ(m_host.m_undo.m_records.size(), 1u);
  m_host.m_undo.m_records[0]->Undo(&m_host);
  EXPECT_EQ(m_pR1->GetHeight(), 7);
  m_host.m_undo.m_records[0]->Redo(&m_host);
  EXPECT_EQ(m_pR1->GetHeight(), 200);
}

TEST_F(PartHeightTest, TextListsMillimetresAndRefusals) {
  m_host.m_units.SetUnit(UNIT_MM);
  CFunction_PartFrameAndHeight command;
  Prompts().ExpectDialog(
      IDD_DECALWORK_PART_HEIGHT, DriveDialog([](CDialogDriver& d) {
        // Each text once, sorted; the deleted component's texts are left out only
        // when no live component has them.
        EXPECT_EQ(ComboItems(d, IDC_DECALWORK_HEIGHT_VALUE), (std::vector<std::string>{"10K", "10k", "1K"}));
        EXPECT_EQ(ComboItems(d, IDC_DECALWORK_HEIGHT_DESCRIPTION), (std::vector<std::string>{"RES 0603", "RES 0805"}));
        EXPECT_EQ(ComboItems(d, IDC_DECALWORK_HEIGHT_PACKAGE).size(), 6u);
        d.Check(IDC_DECALWORK_HEIGHT_BY_VALUE);
        d.Press(IDC_DECALWORK_HEIGHT_BY_VALUE);
        EXPECT_TRUE(d.Item(IDC_DECALWORK_HEIGHT_VALUE)->IsWindowEnabled());
        EXPECT_FALSE(d.Item(IDC_DECALWORK_HEIGHT_CLASS)->IsWindowEnabled());
        d.Type(IDC_DECALWORK_HEIGHT, "1.5");
        // The height is already valid, so the missing value choice is what keeps the dialog open.
        d.Press(IDOK);
        EXPECT_FALSE(d.Ended()) << "a BOM value must be chosen";
        d.Choose(IDC_DECALWORK_HEIGHT_VALUE, "1K");
        // One mm is about 3937 board units, so -1e12 mm comes to about -3.9e15, far past a 32-bit
        // integer.
        for (const char* pszBad : {"1e300", "-1e12"}) {
          d.Type(IDC_DECALWORK_HEIGHT, pszBad);
          d.Press(IDOK);
          EXPECT_FALSE(d.Ended()) << pszBad;
        }
        d.Type(IDC_DECALWORK_HEIGHT, "1.5");
        d.Press(IDOK);
      }));
  command.OnCommand(&m_host);
  // 1.5 mm is 59.055 mil, or 5905.5 board units, which rounds to 5906.
  EXPECT_EQ(m_pR3->GetHeight(), 5906);
  EXPECT_EQ(m_pR1->GetHeight(), 7);
  EXPECT_EQ(command.m_nHeight, 5906);
  EXPECT_EQ(command.m_nMode, 2);
  // Offered again; a choice that matches nothing changes nothing and says nothing.
  Prompts().ExpectDialog(IDD_DECALWORK_PART_HEIGHT, DriveDialog([](CDialogDriver& d) {
                           // The command object keeps its last height between runs: 5906 units are
                           // 1.50012 mm, shown with three decimals.
                           EXPECT_STREQ(d.Text(IDC_DECALWORK_HEIGHT), "1.500");
                           d.Check(IDC_DECALWORK_HEIGHT_BY_CLASS);
                           d.Press(IDC_DECALWORK_HEIGHT_BY_CLASS);
                           d.Choose(IDC_DECALWORK_HEIGHT_CLASS, 29);
                           d.Press(IDOK);
                         }));
  // The first run left its message here; without clearing it the check for silence would fail.
  m_host.m_output.m_texts.clear();
  command.OnCommand(&m_host);
  EXPECT_TRUE(m_host.m_output.m_texts.empty());
  // The one record is that of the first run, so a run without a match adds no empty undo step.
  EXPECT_TRUE(m_host.m_undo.m_records.size() == 1u);
}

}  // namespace
