// The change-D-code, change-net and change-drill-size tools with their dialogs: the statistics
// grids (numbers of every size counted), the refusals and their messages, the remembered mode,
// and one undo step each that restores features and tool table exactly.
#include <apertory/IDCodeManager.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/IDrlHole.h>
#include <boardkeep/IDrlLayer.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/ILine.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPhysicLayer.h>
#include <boardkeep/IText.h>
#include <stagehand/UnitInfo.h>
#include <strakel/FunctionE_ChangeDCode.h>
#include <strakel/FunctionE_ChangeDrlSize.h>
#include <DialogScript.h>
#include <testing/PromptScript.h>
#include <ui/GridCtrl.h>
#include <ui/WinDefs.h>

#include "EditStepFixture.h"
#include "dialog/ChangeDialogs.h"
#include "res/StrakelResource.h"

namespace {

using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

// The grid's rows as text, cells joined by '|'.
std::vector<std::string> Rows(CDialogDriver& d) {
  auto* pGrid = static_cast<CGridCtrl*>(d.Item(IDC_CHANGE_GRID));
  std::vector<std::string> rows;
  // Starts at 1 because row 0 holds the headings. Empty cells still get their separator, which is
  // why a total row reads like "---||||1|4".
  for (int r = 1; r < pGrid->GetRowCount(); ++r) {
    std::string row;
    for (int c = 0; c < pGrid->GetColumnCount(); ++c)
      row += std::string(c ? "|" : "") + pGrid->GetItemText(r, c).GetString();
    rows.push_back(row);
  }
  return rows;
}

// Needs at least one prompt already shown, as it takes the last entry of the list.
std::string LastShown() {
  return Prompts().GetShown().back().sText.GetString();
}

// Puts the D-code tool and the net tool over the same board. Build is kept out of SetUp so that
// the round trip check can be given it as a step of its own.
class ChangeDCodeTest : public sktest::EditStepTest {
protected:
  void SetUp() override {
    EditStepTest::SetUp();
    m_manager.GetUnitInfo()->SetUnit(UNIT_MIL);
    m_nTool = AddTool(new CFunctionE_ChangeDCode);
    m_nNetTool = AddTool(new CFunctionE_ChangeNet);
  }
  void Build() {
    m_work = AddGraphicLayer(2000, TRUE);
    IDCodeManager* pTable = m_work.pLayer->GetDCodeManager();
    pTable->AddCircle(1000, 12, 0);
    pTable->AddRect(1500, 800, 0, 15, 0);
    pTable->AddCircle(3000, 1200, 0);
    for (LONG x : {100000, 120000, 140000}) m_work.pLogic->AddPad()->SetCenterAndDCode(POINT{x, 100000}, 12);
    m_work.pLogic->AddLine()->Set(POINT{100000, 200000}, POINT{200000, 200000}, 15);
    m_work.pLogic->AddPad()->SetCenterAndDCode(POINT{300000, 100000}, 1200);
  }
  Layer m_work{};
  UINT m_nTool = 0;
  UINT m_nNetTool = 0;
};

TEST_F(ChangeDCodeTest, ListsTheSelectionAndRefusesUndefinedNumbers) {
  Build();
  // The whole stored state is kept, so that the comparison after the undo also catches a change
  // outside the D-codes.
  const std::vector<BYTE> before = Store();
  SelectAllWith(m_nTool);
  Prompts().ExpectDialog(IDD_CHANGE_DCODE, DriveDialog([](CDialogDriver& d) {
                           // The last two columns count lines and pads: D-code 15 has one line and
                           // no pad, and the total row adds up to 1 line and 4 pads.
                           EXPECT_EQ(
                               (std::vector<std::string>{"12|Round|10.00|10.00|0|3", "15|Rectangle|15.00|8.00|1|0",
                                                         "1200|Round|30.00|30.00|0|1", "---||||1|4"}),
                               Rows(d));
                           EXPECT_EQ("10", std::string(d.Text(IDC_NEW_DCODE).GetString()));
                           // Both answers are queued before the loop, one for each refused number.
                           // 9 lies below 10, where aperture numbers start in Gerber, and 77 is
                           // not in the table.
                           Prompts().ExpectMessage(IDOK).ExpectMessage(IDOK);
                           for (const char* typed : {"9", "77"}) {
                             d.Type(IDC_NEW_DCODE, typed);
                             d.Press(IDOK);
                             EXPECT_FALSE(d.Ended());
                           }
                           EXPECT_EQ("D-code 77 Undefined!", LastShown());
                           d.Type(IDC_NEW_DCODE, "15");
                           d.Press(IDOK);
                         }));
  Act();
  EXPECT_EQ(15, m_work.pLogic->GetPad(0)->GetDCode());
  EXPECT_EQ(15, m_work.pLogic->GetPad(3)->GetDCode());
  // Five features were selected but the record counts 4: three pads that had 12 and one that had
  // 1200.
  EXPECT_EQ(std::vector<std::string>{"change D-code--4"}, m_pRecorder->m_added) << "the line kept its D-code";
  EXPECT_TRUE(m_pView->m_bModified);
  Undo();
  EXPECT_EQ(12, m_work.pLogic->GetPad(0)->GetDCode());
  EXPECT_EQ(before, Store());
}

TEST_F(ChangeDCodeTest, OneApertureShowsNoTotalAndUndoRedoRoundTrips) {
  CheckUndoRoundTrips([&] { Build(); },
                      [&] {
                        // The window spans x 90000 to 150000 and y 90000 to 110000. It holds the
                        // three pads with D-code 12 and leaves out the pad at x 300000 and the
                        // line at y 200000. With one aperture in the grid there is no total row.
                        SelectWith(m_nTool, POINT{90000, 90000}, POINT{150000, 110000});
                        Prompts().ExpectDialog(IDD_CHANGE_DCODE, DriveDialog([](CDialogDriver& d) {
                                                 EXPECT_EQ(std::vector<std::string>{"12|Round|10.00|10.00|0|3"},
                                                           Rows(d));
                                                 d.Type(IDC_NEW_DCODE, "1200");
                                                 d.Press(IDOK);
                                               }));
                        Act();
                      });
}

TEST_F(ChangeDCodeTest, NetsByNameOrNumberTextsExcepted) {
  Build();
  IText* pText = m_work.pLogic->AddText();
  const POINT at{200000, 250000};
  pText->Set("T", &at, 20000, 1000, 0, 0, 0, 0, 0);
  // Four nets but only three names, so net 3 has none of its own and is listed as "NET3", which is
  // picked below.
  m_manager.GetGraphicData()->SetNetCount(4);
  for (int i = 0; i < 3; ++i) m_manager.GetGraphicData()->SetNetName(i, ("GND" + std::to_string(i)).c_str());
  SelectAllWith(m_nNetTool);
  // The net tool passes over texts even when everything is selected, so the text stays out of the
  // change.
  EXPECT_FALSE(pText->IsSelected());
  Prompts().ExpectDialog(IDD_CHANGE_NET, DriveDialog([](CDialogDriver& d) {
                           d.Press(IDOK);
                           EXPECT_FALSE(d.Ended()) << "no name chosen";
                           d.Check(IDC_NET_BY_NUMBER);
                           // Net numbers run from 0 to 3 here, which makes 4 the first one out of
                           // range. No message is scripted for either refusal: the dialog just
                           // stays open.
                           d.Type(IDC_NET_NUMBER, "4");
                           d.Press(IDOK);
                           EXPECT_FALSE(d.Ended()) << "the net count itself";
                           d.Check(IDC_NET_BY_NAME);
                           d.Choose(IDC_NET_NAMES, "NET3");
                           d.Press(IDOK);
                         }));
  Act();
  EXPECT_EQ(3, m_work.pLogic->GetPad(0)->GetNet());
  EXPECT_EQ(3, m_work.pLogic->GetLine(0)->GetNet());
  EXPECT_EQ(1u, m_pRecorder->m_added.size());
  Undo();
  // The features had no net before the change, and -1 stands for that.
  EXPECT_EQ(-1, m_work.pLogic->GetPad(0)->GetNet());
}

// Keeps a pointer to the tool beside its id, because one test reads the remembered mode from the
// tool itself.
class ChangeDrlSizeTest : public sktest::EditStepTest {
protected:
  void SetUp() override {
    EditStepTest::SetUp();
    m_manager.GetUnitInfo()->SetUnit(UNIT_MIL);
    m_pTool = new CFunctionE_ChangeDrlSize;
    m_nTool = AddTool(m_pTool);
  }
  // Defines tools 1, 2 and 1500 with sizes 1000, 2000 and 1500, that is 10, 20 and 15 mil. Holes 0
  // to 3 use tools 1, 1, 2 and 1500. The numbers in between stay undefined, which the refusal test
  // needs.
  void Build() {
    m_pLayer = static_cast<IDrlLayer*>(m_manager.GetGraphicData()->GetLayerList()->CreateLayer(LAYER_KIND_DRILL));
    m_pLayer->SetVisible(TRUE);
    m_pLayer->SetCurrent(TRUE);
    DRL_TOOL tool;
    for (int i : {1, 2, 1500}) {
      // Tool 1500 gets its size directly, as 1000 times its number would be far too large.
      tool.nSize = i == 1500 ? 1500 : 1000 * i;
      tool.crColor = RGB(10, 20, 30);
      m_pLayer->SetTool(i, tool);
    }
    LONG x = 50000;
    for (int t : {1, 1, 2, 1500}) {
      m_pLayer->AddDrlHole()->Set(POINT{x, 100000}, t);
      x += 50000;
    }
  }
  // Takes the index of a hole, not of a tool, and returns the number of the tool that the hole
  // uses.
  int Tool(int i) { return m_pLayer->GetFeature(i)->GetTool(); }
  // Selects all holes anew on each call, so a test can run several changes in a row. The actions
  // run inside Act, while the dialog is open, and may queue further message answers there.
  void Run(std::function<void(CDialogDriver&)> actions) {
    SelectAllWith(m_nTool);
    Prompts().ExpectDialog(IDD_CHANGE_DRILL, DriveDialog(std::move(actions)));
    Act();
  }

  IDrlLayer* m_pLayer = nullptr;
  CFunctionE_ChangeDrlSize* m_pTool = nullptr;
  UINT m_nTool = 0;
};

TEST_F(ChangeDrlSizeTest, InflatingAddsToolsAfterAskingAndUndoRestoresTheTable) {
  Build();
  // New tools are added by the change, so the undo has to bring back the number of tools as well
  // as the holes.
  const int nToolCount = m_pLayer->GetToolCount();
  const std::vector<BYTE> before = Store();
  Run([](CDialogDriver& d) {
    EXPECT_EQ((std::vector<std::string>{"1|10.00|2", "2|20.00|1", "1500|15.00|1", "---||4"}), Rows(d));
    // 0.2 mil is 20 units, so the sizes 1000, 2000 and 1500 become 1020, 2020 and 1520. No tool
    // has any of them, and the question lists all three in the order of the grid.
    d.Type(IDC_DRILL_INFLATE_VALUE, "0.2");
    // The first answer declines the new tools, which must return to the open dialog. The second
    // press asks again and is accepted.
    Prompts().ExpectMessage(IDNO).ExpectMessage(IDYES);
    d.Press(IDOK);
    EXPECT_EQ("Add new tool?(10.20,20.20,15.20)", LastShown());
    EXPECT_FALSE(d.Ended());
    d.Press(IDOK);
  });
  // Looks the tools up by size, so the test does not depend on the numbers given to the new ones.
  EXPECT_EQ(1020, m_pLayer->GetToolSize(Tool(0)));
  // Holes that shared a tool must share the new one too, instead of getting one each.
  EXPECT_EQ(Tool(0), Tool(1));
  EXPECT_EQ(2020, m_pLayer->GetToolSize(Tool(2)));
  EXPECT_EQ(1520, m_pLayer->GetToolSize(Tool(3)));
  EXPECT_EQ(1u, m_pRecorder->m_added.size());
  EXPECT_TRUE(m_pView->m_bModified);
  Undo();
  EXPECT_EQ(nToolCount, m_pLayer->GetToolCount());
  EXPECT_EQ(before, Store());
}

TEST_F(ChangeDrlSizeTest, RefusalsSayWhyAndChangeNothing) {
  Build();
  Run([](CDialogDriver& d) {
    // -15 mil takes off 1500 units. Tool 1 would end at -500 and tool 1500 at exactly 0, while
    // tool 2 would still have 500. The whole change is refused even though one size would remain
    // valid.
    d.Type(IDC_DRILL_INFLATE_VALUE, "-15");
    Prompts().ExpectMessage(IDOK);
    d.Press(IDOK);
    EXPECT_EQ("Too size must be bigger than zero!", LastShown());
    d.Check(IDC_DRILL_TOOL);
    // Zero, the number just past the highest tool, and a gap between defined tools.
    for (const char* typed : {"0", "1501", "3"}) {
      Prompts().ExpectMessage(IDOK);
      d.Type(IDC_DRILL_TOOL_VALUE, typed);
      d.Press(IDOK);
      EXPECT_EQ("Tool not defined.", LastShown()) << typed;
    }
    d.Check(IDC_DRILL_SIZE);
    Prompts().ExpectMessage(IDOK);
    // Far more board units than a 32-bit LONG can hold, so the size must be refused rather than
    // wrapped round.
    d.Type(IDC_DRILL_SIZE_VALUE, "1e12");
    d.Press(IDOK);
    EXPECT_FALSE(d.Ended());
    d.Press(IDCANCEL);
  });
  EXPECT_EQ(1, Tool(0));
  EXPECT_TRUE(m_pRecorder->m_added.empty());
}

TEST_F(ChangeDrlSizeTest, SmallInflationAsksNothingAndTheModeIsRemembered) {
  Build();
  Run([](CDialogDriver& d) {
    // 0.1 mil is 10 units, which still counts as the old size, whereas the 20 units of the
    // inflation test ask for new tools. No message is scripted, as none may appear.
    d.Type(IDC_DRILL_INFLATE_VALUE, "0.1");
    d.Press(IDOK);
  });
  EXPECT_EQ(1, Tool(0)) << "within 10 units of its own size";
  Run([](CDialogDriver& d) {
    d.Check(IDC_DRILL_SIZE);
    // 2005 units, which is 5 away from tool 2, so the holes move to that tool.
    d.Type(IDC_DRILL_SIZE_VALUE, "20.05");
    d.Press(IDOK);
  });
  EXPECT_EQ(2, Tool(0)) << "an existing tool within 10 units, without asking";
  // The dialog opens in the mode of the run before, with only that mode's field enabled.
  Run([](CDialogDriver& d) {
    EXPECT_EQ(BST_CHECKED, d.Dialog()->IsDlgButtonChecked(IDC_DRILL_SIZE));
    EXPECT_TRUE(d.Item(IDC_DRILL_SIZE_VALUE)->IsWindowEnabled());
    EXPECT_FALSE(d.Item(IDC_DRILL_INFLATE_VALUE)->IsWindowEnabled());
    d.Check(IDC_DRILL_TOOL);
    d.Type(IDC_DRILL_TOOL_VALUE, "1500");
    d.Press(IDOK);
  });
  EXPECT_EQ(1500, Tool(2));
  // The mode is kept in the tool object, which outlives each dialog.
  EXPECT_EQ(CChangeDrlSizeDlg::MODE_TOOL, m_pTool->m_nMode);
}

TEST_F(ChangeDrlSizeTest, UndoAndRedoRoundTrip) {
  CheckUndoRoundTrips([&] { Build(); },
                      [&] {
                        Run([](CDialogDriver& d) {
                          // Sets the mode explicitly, since the tool remembers the last one used
                          // and the second dialog leaves it on the size mode.
                          d.Check(IDC_DRILL_INFLATE);
                          // 5 mil is 500 units. 1000 becomes 1500 and 1500 becomes 2000, both
                          // sizes that exist already, so the single question is about the 2500
                          // that comes from 2000.
                          d.Type(IDC_DRILL_INFLATE_VALUE, "5");
                          Prompts().ExpectMessage(IDYES);
                          d.Press(IDOK);
                        });
                        Run([](CDialogDriver& d) {
                          d.Check(IDC_DRILL_SIZE);
                          // 3300 units match no tool, so this asks once. The round trip thus
                          // covers two changes in a row, each of which adds a tool.
                          d.Type(IDC_DRILL_SIZE_VALUE, "33");
                          Prompts().ExpectMessage(IDYES);
                          d.Press(IDOK);
                        });
                      });
}

}  // namespace
