// Tests of "CreateFootDrl": the pin groups and their pockets, the drill and mill layers of both
// sides with step units (mirrored and turned), tested pins left out, the unused holes of a
// connector, the dialog's rules and refusals, the settings kept in the registry, and the run as
// one undo step.
#include <DialogScript.h>
#include <boardkeep/IProbeDB.h>
#include <common/BoardUnits.h>
#include <corekit/IMath.h>
#include <corekit/IReg.h>
#include <decalwork/MillCommands.h>
#include <gtest/gtest.h>
#include <testing/PromptScript.h>

#include <algorithm>
#include <string>
#include <vector>

#include "MillBoard.h"
#include "mill/PinPockets.h"
#include "res/MillResource.h"

using namespace decaltest;
using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

namespace {

constexpr const char* kKey = "Vexa-ICT\\Decalwork\\Function_CreateFootDrl";
const LONG k3mm = IMath::Long(3 * UNITS_PER_MM);
const LONG k8mm = IMath::Long(8 * UNITS_PER_MM);
const LONG kFootPitch = 10000;  // 2.54 mm
const LONG kRows = 30000;       // 7.62 mm

std::vector<std::vector<POINT>> Groups(std::vector<POINT> points, LONG nDist) {
  return GroupPins(points, nDist);
}

// Two rows of four DIP pins.
std::vector<POINT> Dip8() {
  std::vector<POINT> pins;
  for (int i = 0; i < 4; ++i) pins.push_back({0, i * kFootPitch});
  for (int i = 0; i < 4; ++i) pins.push_back({kRows, i * kFootPitch});
  return pins;
}

TEST(PinPocketsTest, GroupsByTheDipDistanceMergeAndDropNestedRectangles) {
  struct Case {
    const char* pszName;
    std::vector<POINT> points;
    LONG nDist;
    size_t nGroups;
  };
  const Case cases[] = {
      {"rows 7.62 mm apart, 3 mm", Dip8(), k3mm, 2},
      {"rows 7.62 mm apart, 8 mm", Dip8(), k8mm, 1},
      {"distance 0: one group", Dip8(), 0, 1},
      {"one point", {{5, 5}}, k3mm, 1},
      // The third point is near both earlier groups: they become one.
      {"a bridge merges", {{0, 0}, {20000, 0}, {10000, 0}}, 10000, 1},
      {"distance exactly", {{0, 0}, {10000, 0}}, 10000, 1},
  };
  for (const Case& c : cases) EXPECT_EQ(Groups(c.points, c.nDist).size(), c.nGroups) << c.pszName;

  const std::vector<PIN_POCKET> rows = PinPockets(Groups(Dip8(), k3mm), 500);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].rc.left, -500);
  EXPECT_EQ(rows[0].rc.bottom, 3 * kFootPitch + 500);
  EXPECT_EQ(rows[1].rc.left, kRows - 500);
  // A group inside another's rectangle is dropped, whichever comes first.
  const std::vector<std::vector<POINT>> nested = {{{1000, 1000}}, {{0, 0}, {5000, 5000}}, {{2000, 2000}}};
  const std::vector<PIN_POCKET> kept = PinPockets(nested, 0);
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0].rc.right, 5000);
  EXPECT_FALSE(kept[0].bSingle);
}

TEST(PinPocketsTest, LonePinCircleOrSquareAndFarPointsHeld) {
  const PIN_POCKET lone = PinPockets({{{7000, 3000}}}, 500)[0];
  const std::vector<POINT> circle = PocketOutline(lone, TRUE);
  ASSERT_EQ(circle.size(), 24u);
  EXPECT_EQ(Pt(circle[0]), "7500,3000");
  EXPECT_EQ(Pt(circle[6]), "7000,3500");
  EXPECT_EQ(Pt(circle[12]), "6501,3000") << "r cos a + 0.5 truncated towards zero";
  const std::vector<POINT> square = PocketOutline(lone, FALSE);
  ASSERT_EQ(square.size(), 4u);
  EXPECT_EQ(Pt(square[0]), "6500,2500");
  EXPECT_EQ(Pt(square[2]), "7500,3500");
  // Pins at the ends of the range: the grown rectangle and the circle stay in range.
  const PIN_POCKET far = PinPockets({{{0x7FFFFFF0, -0x7FFFFFF0}}}, 1000)[0];
  EXPECT_EQ(far.rc.right, 0x7FFFFFFF);
  EXPECT_EQ(far.rc.top, -0x7FFFFFFF - 1);
  for (const POINT& pt : PocketOutline(far, TRUE)) EXPECT_GE(pt.x, 0x7FFFFFF0 - 1100);
}

class FootDrlTest : public ::testing::Test {
protected:
  FootDrlTest() {
    m_command.m_sTName = "pindrl_T";
    m_command.m_sBName = "pindrl_B";
    m_command.m_iMode = 0;
    m_command.m_bIgnoreTPFoot = FALSE;
    m_command.m_bCreateUnusePadsInPart = FALSE;
    m_command.m_nInflate = 0;
    m_command.m_nZ = 0;
    m_command.m_iTool = 1;
    m_command.m_nThickness = 39370;
    m_command.m_nToolSize = 12500;
    m_command.m_nFootDist = k3mm;
    m_command.m_bSingleToCircle = TRUE;
  }
  ~FootDrlTest() override { IReg::RegDeleteKeyTree("Vexa-ICT\\Decalwork"); }

  IDrlLayer* DrillT() const { return static_cast<IDrlLayer*>(m_board.FromEnd(2)); }
  IDrlLayer* DrillB() const { return static_cast<IDrlLayer*>(m_board.FromEnd(1)); }
  IMillLayer* MillT() const { return static_cast<IMillLayer*>(m_board.FromEnd(2)); }
  IMillLayer* MillB() const { return static_cast<IMillLayer*>(m_board.FromEnd(1)); }

  CMillBoard m_board;
  COutlineHost m_host{m_board};
  CFunction_CreateFootDrl m_command;
};

TEST_F(FootDrlTest, DrillModeHolesSlotsSidesAndUnits) {
  m_board.Holed("J1", {{0, 0}}, 40, 80, m_board.m_pBottom);
  m_board.Holed("J2", {{1000, 0}}, 60, 60);
  m_board.Holed("J3", {{2000, 0}}, 300, 100, m_board.m_pBottom);
  m_board.Holed("TP1", {{3000, 0}}, 50, 50)->SetPartClass(18);
  m_board.Holed("GONE", {{4000, 0}}, 50, 50)->SetDeleted(TRUE);
  m_board.Placed("U1", {{5000, 0}});  // no holes
  m_board.AddUnit({100000, 0}, {1});  // mirrored in x
  m_board.AddUnit({0, 100000}, {0});  // a quarter turn
  const int nLayers = m_board.LayerCount();
  m_command.Run(&m_host);
  ASSERT_EQ(m_board.LayerCount(), nLayers + 2);
  EXPECT_EQ(DrillT()->GetLayerKind(), LAYER_KIND_DRILL);
  CString sName;
  DrillT()->GetName(&sName);
  EXPECT_EQ(sName, "pindrl_T");
  EXPECT_EQ(DrillT()->GetPadColor(), DrillT()->GetLineColor());
  // Board, then the mirrored unit (its Top pin in the T layer, the others in B), then the turned
  // one, whose slots turn with it.
  EXPECT_EQ(DrillTexts(DrillT()),
            (std::vector<std::string>{"slot 0,-20-0,20 40", "slot 1900,0-2100,0 100", "hole 99000,0 60",
                                      "slot 20,100000--20,100000 40", "slot 0,101900-0,102100 100"}));
  EXPECT_EQ(DrillTexts(DrillB()), (std::vector<std::string>{"hole 1000,0 60", "slot 100000,-20-100000,20 40",
                                                            "slot 98100,0-97900,0 100", "hole 0,101000 60"}));
  EXPECT_TRUE(m_host.m_view.m_bModified.load());
  ASSERT_EQ(m_host.m_undo.m_records.size(), 1u);
  m_host.m_undo.m_records[0]->Undo(&m_host);
  EXPECT_EQ(m_board.LayerCount(), nLayers);
  m_host.m_undo.m_records[0]->Redo(&m_host);
  ASSERT_EQ(m_board.LayerCount(), nLayers + 2);
  EXPECT_EQ(DrillB()->GetFeatureCount(), 4);
}

TEST_F(FootDrlTest, TestedPinsAreLeftOutInBothModes) {
  // Through-hole pins on Top; the Bottom pad under the first carries a test point.
  m_board.Holed("J1", {{0, 0}, {10000, 0}}, 50, 50);
  const CPtrArray under = m_board.Pads(m_board.m_pBottom, {{0, 0}, {10000, 0}});
  for (INT_PTR i = 0; i < under.GetSize(); ++i) {
    auto* pPad = static_cast<IPad*>(under[i]);
    POINT pt;
    pPad->SetHole(pPad->GetCenter(&pt), 50, 50);
  }
  POINT ptTest = {0, 0};
  static_cast<IPad*>(under[0])->SetTestPoint(&ptTest);
  m_command.m_bIgnoreTPFoot = TRUE;
  m_command.Run(&m_host);
  EXPECT_EQ(DrillTexts(DrillB()), (std::vector<std::string>{"hole 10000,0 50"}));
  EXPECT_FALSE(m_host.m_progress.m_bShown);
  m_command.m_iMode = 1;
  m_command.m_nInflate = 500;
  m_command.Run(&m_host);
  ASSERT_EQ(MillTexts(MillB()).size(), 1u);
  EXPECT_EQ(MillTexts(MillB())[0].substr(0, 11), "10500,0 104");
}

TEST_F(FootDrlTest, ConnectorUnusedHolesInsideItsOutline) {
  // A connector of two Top pins; between them a free holed pad without net, one on a net a pin
  // uses, and one outside the outline; a two-sided part gets none.
  IPart* pConn = m_board.Holed("J1", {{0, 0}, {20000, 0}}, 50, 50);
  static_cast<IPad*>(pConn->GetPin(0, nullptr))->SetNet(4);
  const CPtrArray free = m_board.Pads(m_board.m_pTop, {{10000, 0}, {12000, 0}, {50000, 0}});
  for (INT_PTR i = 0; i < free.GetSize(); ++i) {
    auto* pPad = static_cast<IPad*>(free[i]);
    POINT pt;
    pPad->SetHole(pPad->GetCenter(&pt), 70, 70);
  }
  static_cast<IPad*>(free[1])->SetNet(4);
  m_command.m_bCreateUnusePadsInPart = TRUE;
  m_command.Run(&m_host);
  EXPECT_EQ(DrillTexts(DrillB()), (std::vector<std::string>{"hole 0,0 50", "hole 20000,0 50", "hole 10000,0 70"}));
  EXPECT_TRUE(DrillTexts(DrillT()).empty());
}

TEST_F(FootDrlTest, MillModePocketsToolAndDepth) {
  std::vector<POINT> pins = Dip8();
  m_board.Holed("U1", pins, 50, 50);
  m_board.Holed("J1", {{100000, 0}}, 50, 50, m_board.m_pBottom);
  m_board.AddUnit({0, 200000}, {1});
  m_command.m_iMode = 1;
  m_command.m_nInflate = 500;
  m_command.m_iTool = 3;
  m_command.m_nZ = 20000;
  m_command.Run(&m_host);
  EXPECT_EQ(MillB()->GetThickness(), 39370);
  MILL_TOOL tool;
  ASSERT_TRUE(MillB()->GetTool(3, &tool));
  EXPECT_EQ(tool.nSize, 12500);
  EXPECT_EQ(tool.fValue[1], 2500.0f);
  EXPECT_EQ(tool.nValue, 7874);
  // Two rows on the board in B, beside the mirrored unit's lone Bottom pin; the mirrored unit's
  // rows in T, beside the board's lone Bottom pin. Equal depths keep no order.
  std::vector<std::string> b = MillTexts(MillB());
  std::sort(b.begin(), b.end());
  ASSERT_EQ(b.size(), 3u);
  EXPECT_EQ(b[0].substr(0, 15), "-100500,200000 ") << "the circle turned with the mirror";
  EXPECT_EQ(std::count(b[0].begin(), b[0].end(), ' '), 24 + 1) << "the lone pin's circle";
  EXPECT_EQ(b[1], "-500,-500 500,-500 500,30500 -500,30500 z=20000 t=3");
  EXPECT_EQ(b[2], "29500,-500 30500,-500 30500,30500 29500,30500 z=20000 t=3");
  std::vector<std::string> t = MillTexts(MillT());
  std::sort(t.begin(), t.end());
  ASSERT_EQ(t.size(), 3u);
  EXPECT_EQ(t[0], "-29500,199500 -30500,199500 -30500,230500 -29500,230500 z=20000 t=3");
  EXPECT_EQ(t[1],
            "100500,0 100483,129 100433,250 100354,354 100250,433 100129,483 100000,500 99872,483 "
            "99751,433 99647,354 99568,250 99518,129 99501,0 99518,-128 99568,-249 99647,-353 99751,-432 "
            "99872,-482 100000,-499 100129,-482 100250,-432 100354,-353 100433,-249 100483,-128 z=20000 t=3");
  EXPECT_EQ(t[2], "500,199500 -500,199500 -500,230500 500,230500 z=20000 t=3");
  // A Z at the thickness mills through: 0. A tool number the layer cannot keep is refused by
  // the dialog, so a run never meets one.
  m_command.m_nZ = 39370;
  m_command.Run(&m_host);
  EXPECT_NE(MillTexts(MillB())[0].find("z=0 "), std::string::npos);
}

TEST_F(FootDrlTest, DialogRulesRefusalsAndSettingsFromTheRegistry) {
  HKEY hKey = IReg::GetRegStoreKey(kKey);
  IReg::RegStoreDWord(hKey, "m_iMode", 7);
  IReg::RegStoreDWord(hKey, "m_nToolSize", static_cast<DWORD>(-5000));
  IReg::RegStoreDWord(hKey, "m_iTool", 0);
  IReg::RegStoreRegSz(hKey, "m_sTName", CString('x', 10000));
  ::RegCloseKey(hKey);
  m_host.m_units.SetUnit(UNIT_MM);
  CFunction_CreateFootDrl command;
  EXPECT_EQ(command.m_sTName.GetLength(), 259);
  EXPECT_EQ(command.m_sBName, "pindrl_B");
  EXPECT_EQ(command.m_nFootDist, 11811);
  Prompts().ExpectDialog(IDD_DECALWORK_DIP_PIN_MILL, DriveDialog([](CDialogDriver& d) {
                           EXPECT_STREQ(d.Text(IDC_DECALWORK_DIP_TOOL_SIZE), "-1.270");
                           EXPECT_STREQ(d.Text(IDC_DECALWORK_DIP_DISTANCE), "3.000");
                           d.Press(IDOK);
                           EXPECT_FALSE(d.Ended()) << "no mode chosen";
                           d.Check(IDC_DECALWORK_DIP_MILL_MODE);
                           d.Press(IDC_DECALWORK_DIP_MILL_MODE);
                           EXPECT_TRUE(d.Item(IDC_DECALWORK_DIP_INFLATE)->IsWindowEnabled());
                           EXPECT_FALSE(d.Item(IDC_DECALWORK_DIP_UNUSED_HOLES)->IsWindowEnabled());
                           ExpectRefused(d, {{IDC_DECALWORK_DIP_TOOL_SIZE, "-1.27", "3.175"},
                                             {IDC_DECALWORK_DIP_TOOL, "0", "2"},
                                             {IDC_DECALWORK_DIP_TOOL, "10001", "2"},
                                             {IDC_DECALWORK_DIP_THICKNESS, "abc", "10"},
                                             {IDC_DECALWORK_DIP_INFLATE, "1e300", "0.5"},
                                             {IDC_DECALWORK_DIP_TOP_NAME, "", "T"}});
                           d.Press(IDOK);
                           EXPECT_TRUE(d.Ended());
                         }));
  // The tool numbers out of range and the thickness that is no number are said as the data
  // exchange says them.
  for (const char* pszText : {"Please enter an integer between 1 and 10000.",
                              "Please enter an integer between 1 and 10000.", "Please enter a number."}) {
    Prompts().ExpectMessage([pszText](const vx::MessagePrompt& prompt) {
      EXPECT_STREQ(prompt.sText, pszText);
      return IDOK;
    });
  }
  command.OnCommand(&m_host);
  Prompts().CheckAllUsed();
  EXPECT_EQ(command.m_iMode, 1);
  EXPECT_EQ(command.m_iTool, 2);
  EXPECT_EQ(command.m_nInflate, 1969);
  EXPECT_EQ(command.m_sTName, "T");
  EXPECT_EQ(CFunction_CreateFootDrl().m_iTool, 2) << "kept when confirmed";
  EXPECT_EQ(m_board.LayerCount(), 4);
  // Drill mode greys the mill fields; Cancel changes nothing.
  Prompts().ExpectDialog(IDD_DECALWORK_DIP_PIN_MILL, DriveDialog([](CDialogDriver& d) {
                           d.Check(IDC_DECALWORK_DIP_DRILL_MODE);
                           d.Press(IDC_DECALWORK_DIP_DRILL_MODE);
                           EXPECT_FALSE(d.Item(IDC_DECALWORK_DIP_TOOL)->IsWindowEnabled());
                           EXPECT_TRUE(d.Item(IDC_DECALWORK_DIP_UNUSED_HOLES)->IsWindowEnabled());
                           d.Press(IDCANCEL);
                         }));
  command.OnCommand(&m_host);
  EXPECT_EQ(command.m_iMode, 1);
  EXPECT_EQ(m_board.LayerCount(), 4);
}

TEST_F(FootDrlTest, SettingsSurviveTheModule) {
  {
    CFunction_CreateFootDrl command;
    command.m_iMode = 0;
    command.m_nInflate = 123;
    command.m_sBName = "bottom drill";
  }
  CFunction_CreateFootDrl command;
  EXPECT_EQ(command.m_iMode, 0);
  EXPECT_EQ(command.m_nInflate, 123);
  EXPECT_EQ(command.m_sBName, "bottom drill");
  EXPECT_EQ(command.m_nThickness, 39370);
  EXPECT_EQ(command.m_nToolSize, 12500);
}

}  // namespace
