// Tests of "CreatePartOutlineMill": the depth rule (micrometres rounded up to the precision, a
// depth through the plate stored as 0, presses above the depth skipping the component, a
// precision without a whole micrometre refused), the layers of each side with their units, the
// plain and inflated outlines, the dialog's refusals, and the run as one undo step.
#include <DialogScript.h>
#include <common/BoardUnits.h>
#include <corekit/IMath.h>
#include <corekit/IReg.h>
#include <decalwork/MillCommands.h>
#include <gtest/gtest.h>
#include <testing/PromptScript.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "MillBoard.h"
#include "res/MillResource.h"

using namespace decaltest;
using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

namespace {

// The expected depths below show the scale: 1 mm is 3937 board units, so 3 mm is 11811 and 6 mm is
// 23622.
const LONG kMm = IMath::Long(UNITS_PER_MM);
const LONG kHalfMm = IMath::Long(0.5 * UNITS_PER_MM);
const LONG kThickness = IMath::Long(10 * UNITS_PER_MM);
const LONG k5mm = IMath::Long(5 * UNITS_PER_MM);

// The depth is height plus spacing minus press, rounded in micrometres and then turned back into
// board units. For 5 mm + 1.1 mm that is 6100 micrometres, raised to the next multiple of 500,
// 6500, which gives 25591 units.
TEST(OutlineMillDepthTest, MicrometresRoundedUpThroughThePlateAndSkipped) {
  struct Case {
    const char* pszName;
    LONG nHeight, nExtraZ, nPress, nPrecision;
    BOOL bMilled;
    LONG nZ;
  };
  // A precision of one unit is about a quarter of a micrometre, so no whole step remains and the
  // sum stays unrounded. In the last two rows INT_MAX + INT_MAX and the subtraction of INT_MIN do
  // not fit a 32-bit LONG; the result must not wrap, but count as deeper than the plate and give
  // 0.
  const Case cases[] = {
      {"5 mm + 1 mm, already a multiple", k5mm, kMm, 0, kHalfMm, TRUE, 23622},
      {"5 mm + 1.1 mm: up to 6.5 mm", k5mm, IMath::Long(1.1 * UNITS_PER_MM), 0, kHalfMm, TRUE, 25591},
      {"height 0: the spacing alone", 0, kMm, 0, kHalfMm, TRUE, 3937},
      {"through the plate: 0", kThickness, kMm, 0, kHalfMm, TRUE, 0},
      {"press takes it all", k5mm, kMm, 6 * kMm, kHalfMm, FALSE, 0},
      {"press above height + spacing", k5mm, kMm, 7 * kMm, kHalfMm, FALSE, 0},
      {"a step of 0 micrometres divides nothing", k5mm, kMm, 0, 1, TRUE, 23622},
      {"the ends of the range", INT_MAX, INT_MAX, 0, kHalfMm, TRUE, 0},
      {"a press at the bottom of the range", 0, kMm, INT_MIN, kHalfMm, TRUE, 0},
  };
  for (const Case& c : cases) {
    // Starting at -1 makes the rows that expect 0 meaningful: the call has to store that 0 itself.
    LONG nZ = -1;
    EXPECT_EQ(OutlineMillDepth(c.nHeight, c.nExtraZ, c.nPress, c.nPrecision, kThickness, &nZ), c.bMilled) << c.pszName;
    // For a skipped component just the return value counts; its nZ column is a filler that is not
    // compared.
    if (c.bMilled) {
      EXPECT_EQ(nZ, c.nZ) << c.pszName;
    }
  }
}

class OutlineMillTest : public ::testing::Test {
protected:
  // The command's fields are set directly, so tests that call Run need no dialog. The two presses
  // differ, 0 and 2 mm, so that a depth reveals which side's press was used.
  OutlineMillTest() {
    m_command.m_nToolSize = 12500;
    m_command.m_iToolNo = 4;
    m_command.m_nExtraZ = kMm;
    m_command.m_nThickness = kThickness;
    m_command.m_nZPrecision = kHalfMm;
    m_command.m_nTopPressLength = 0;
    m_command.m_nBotPressLength = 2 * kMm;
    m_command.m_bIncludeZeroHeight = FALSE;
    m_command.m_bNotInflate = FALSE;
    m_pTop = m_board.Placed("U1", {{0, 0}, {10000, 0}});
    m_pTop->SetHeight(k5mm);
    // U2 gets no height, so it is the component that m_bIncludeZeroHeight lets in or keeps out.
    m_pFlat = m_board.Placed("U2", {{0, 50000}, {10000, 50000}});
    m_pBottom = m_board.Placed("U3", {{50000, 0}, {60000, 0}}, m_board.m_pBottom);
    m_pBottom->SetHeight(4 * kMm);
    m_pGone = m_board.Placed("U4", {{0, 90000}, {10000, 90000}});
    // U4 has a height of 1 mm, so its absence from the layers can come from the deletion alone and
    // not from the zero height rule.
    m_pGone->SetHeight(kMm);
    m_pGone->SetDeleted(TRUE);
  }
  // A confirmed dialog leaves values that a newly built command starts with; removing the key
  // keeps them from reaching the next test.
  ~OutlineMillTest() override { IReg::RegDeleteKeyTree("Vexa-ICT\\Decalwork"); }

  // Counts back from the last layer: 1 is the newest. After a run with both sides the bottom layer
  // is 1 and the top layer 2. The cast is unchecked, so the caller must know that the layer is a
  // mill layer.
  IMillLayer* Layer(int nFromEnd) const { return static_cast<IMillLayer*>(m_board.FromEnd(nFromEnd)); }

  CMillBoard m_board;
  CMillHost m_host{m_board};
  CFunction_CreatePartOutlineMill m_command;
  IPart* m_pTop;
  IPart* m_pFlat;
  IPart* m_pBottom;
  IPart* m_pGone;
};

// Reduces a polygon to one comparable string of its extent, depth and tool. The order and number
// of its points do not show in the result.
std::string Box(IMillLayer* pLayer, int i) {
  auto* pPoly = static_cast<IMillPoly*>(pLayer->GetFeature(i));
  RECT rc = BOARD_EMPTY_EXTENT;
  for (int k = 0; k < pPoly->GetPointCount(); ++k) IMath::RectOrPt(&rc, &pPoly->GetPoints()[k]);
  return Pt({rc.left, rc.top}) + " " + Pt({rc.right, rc.bottom}) + " z=" + std::to_string(pPoly->GetZ()) +
         " t=" + std::to_string(pPoly->GetTool());
}

TEST_F(OutlineMillTest, SidesUnitsHeightsAndPresses) {
  m_board.AddUnit({0, 200000}, {1});
  // Counted after the unit is added, so that the difference below comes from the run alone.
  const int nLayers = m_board.LayerCount();
  m_command.Run(&m_host, "B12_T", "B12_B");
  ASSERT_EQ(m_board.LayerCount(), nLayers + 2);
  IMillLayer* pTopMill = Layer(2);
  IMillLayer* pBottomMill = Layer(1);
  CString sName;
  pTopMill->GetName(&sName);
  EXPECT_EQ(sName, "B12_T");
  EXPECT_EQ(pTopMill->GetThickness(), kThickness);
  MILL_TOOL tool;
  ASSERT_TRUE(pBottomMill->GetTool(4, &tool));
  EXPECT_EQ(tool.nSize, 12500);
  EXPECT_EQ(tool.fValue[0], 300.0f);
  EXPECT_EQ(tool.fValue[2], 6000.0f);
  // Top: U1 on the board (5 mm + 1 mm), and U3 through the mirrored unit with its own bottom
  // press (4 + 1 - 2 = 3 mm); the flat and the deleted component never.
  ASSERT_EQ(pTopMill->GetFeatureCount(), 2);
  std::vector<std::string> top = {Box(pTopMill, 0), Box(pTopMill, 1)};
  // Sorting frees the check from the order in which features are created. The order is that of
  // text, not of numbers: "-300" comes before "-60300".
  std::sort(top.begin(), top.end());
  EXPECT_EQ(top,
            (std::vector<std::string>{"-300,-300 10300,300 z=23622 t=4", "-60300,199700 -49700,200300 z=11811 t=4"}));
  ASSERT_EQ(pBottomMill->GetFeatureCount(), 2);
  std::vector<std::string> bottom = {Box(pBottomMill, 0), Box(pBottomMill, 1)};
  std::sort(bottom.begin(), bottom.end());
  // The unit turns x into -x and adds 200000 to y, so U1's pads at 0 and 10000 land at -10000 and
  // 0. The 300 units around them complete the box. U1 keeps 5 + 1 - 0 = 6 mm here, although it is
  // milled from the bottom.
  EXPECT_EQ(bottom,
            (std::vector<std::string>{"-10300,199700 300,200300 z=23622 t=4", "49700,-300 60300,300 z=11811 t=4"}));
  EXPECT_TRUE(m_host.m_titled.m_bModified.load());
  ASSERT_EQ(m_host.m_undo.m_records.size(), 1u);
  // One record covers both layers: undoing it removes the pair and redoing it brings the pair
  // back.
  m_host.m_undo.m_records[0]->Undo(&m_host);
  EXPECT_EQ(m_board.LayerCount(), nLayers);
  m_host.m_undo.m_records[0]->Redo(&m_host);
  EXPECT_EQ(m_board.LayerCount(), nLayers + 2);

  // Zero heights included: the flat one at the spacing alone.
  m_command.m_bIncludeZeroHeight = TRUE;
  m_command.Run(&m_host, "T", "");
  // An empty bottom name leaves that side out, so the last layer is the top one. It holds U1, the
  // mirrored U3 and now U2.
  EXPECT_EQ(Layer(1)->GetFeatureCount(), 3);
}

TEST_F(OutlineMillTest, InflatedOrPlainOutlineAndNoSide) {
  const int nDecal = m_board.AddDecal("DIP", {{-5000, 0}, {5000, 0}});
  m_board.Table()->SetDecalValue(nDecal, 1500);
  m_pTop->SetDecal(nDecal);
  m_pTop->Offset(POINT{5000, 0});
  m_command.Run(&m_host, "T", "");
  // Without a mirrored unit, and with zero heights left out, U1 is the one component milled from
  // the top, so feature 0 is its outline.
  const std::string sInflated = Box(Layer(1), 0);
  m_command.m_bNotInflate = TRUE;
  m_command.Run(&m_host, "T", "");
  const std::string sPlain = Box(Layer(1), 0);
  RECT rc;
  m_pTop->UpdateOutline()->GetRectByDCode(&rc, nullptr);
  EXPECT_EQ(sPlain, Pt({rc.left, rc.top}) + " " + Pt({rc.right, rc.bottom}) + " z=23622 t=4");
  // The decal's value of 1500 pushes the box out by that much on each side, while the depth stays
  // at 6 mm.
  EXPECT_EQ(sInflated,
            Pt({rc.left - 1500, rc.top - 1500}) + " " + Pt({rc.right + 1500, rc.bottom + 1500}) + " z=23622 t=4");
  // Neither side: no layer, one step, still a change of the document.
  const int nLayers = m_board.LayerCount();
  // The runs above have already set the flag, so it must be cleared for the last check to say
  // anything.
  m_host.m_titled.m_bModified = false;
  m_command.Run(&m_host, "", "");
  EXPECT_EQ(m_board.LayerCount(), nLayers);
  EXPECT_TRUE(m_host.m_titled.m_bModified.load());
}

TEST_F(OutlineMillTest, DialogNamesRulesAndRefusals) {
  m_host.m_units.SetUnit(UNIT_MM);
  m_host.m_titled.m_sTitle = "B12";
  // The dialog is modal and runs inside OnCommand, so its script and the messages it raises have
  // to be queued before that call.
  Prompts().ExpectDialog(IDD_DECALWORK_OUTLINE_MILL, DriveDialog([](CDialogDriver& d) {
                           EXPECT_STREQ(d.Text(IDC_DECALWORK_MILL_TOP_NAME), "B12_T");
                           EXPECT_STREQ(d.Text(IDC_DECALWORK_MILL_BOTTOM_NAME), "B12_B");
                           EXPECT_STREQ(d.Text(IDC_DECALWORK_MILL_PRECISION), "0.500");
                           EXPECT_FALSE(d.Item(IDC_DECALWORK_MILL_TOP_NAME)->IsWindowEnabled());
                           d.Check(IDC_DECALWORK_MILL_TOP);
                           EXPECT_TRUE(d.Item(IDC_DECALWORK_MILL_TOP_NAME)->IsWindowEnabled());
                           // Each row gives a field, a text that must be refused and the text that
                           // replaces it; the replacements are what the checks after the run find
                           // in the command. The precision 0.0001 mm is a tenth of a micrometre,
                           // hence less than one whole step.
                           ExpectRefused(d, {{IDC_DECALWORK_MILL_TOP_NAME, "", "B12_T"},
                                             {IDC_DECALWORK_MILL_DEPTH_SPACING, "0.97", "1.2"},
                                             {IDC_DECALWORK_MILL_THICKNESS, "0", "12"},
                                             {IDC_DECALWORK_MILL_TOOL_SIZE, "-1", "2"},
                                             {IDC_DECALWORK_MILL_PRECISION, "0.0001", "0.25"},
                                             {IDC_DECALWORK_MILL_TOOL, "0", "7"},
                                             {IDC_DECALWORK_MILL_TOOL, "10001", "7"},
                                             {IDC_DECALWORK_MILL_TOOL, "2x", "7"},
                                             {IDC_DECALWORK_MILL_TOP_PRESS, "-0.1", "0"},
                                             {IDC_DECALWORK_MILL_BOTTOM_PRESS, "1e300", "1"}});
                           d.Check(IDC_DECALWORK_MILL_NOT_INFLATE);
                           d.Press(IDOK);
                           EXPECT_TRUE(d.Ended());
                         }));
  // The three tool numbers are refused with the data exchange's message, "2x" too.
  for (int i = 0; i < 3; ++i) {
    Prompts().ExpectMessage([](const vx::MessagePrompt& prompt) {
      EXPECT_STREQ(prompt.sText, "Please enter an integer between 1 and 10000.");
      return IDOK;
    });
  }
  // A fresh command is used, not the fixture's, so the dialog opens with the command's own
  // starting values.
  CFunction_CreatePartOutlineMill command;
  command.OnCommand(&m_host);
  Prompts().CheckAllUsed();
  EXPECT_EQ(command.m_iToolNo, 7);
  EXPECT_EQ(command.m_nThickness, IMath::Long(12 * UNITS_PER_MM));
  EXPECT_EQ(command.m_nZPrecision, IMath::Long(0.25 * UNITS_PER_MM));
  EXPECT_EQ(command.m_nBotPressLength, kMm);
  EXPECT_TRUE(command.m_bNotInflate);
  // A second, newly built command already has tool 7, so the value outlives the object that was
  // confirmed.
  EXPECT_EQ(CFunction_CreatePartOutlineMill().m_iToolNo, 7) << "kept when confirmed";
  CString sName;
  // The last layer is the top one, which shows that the side left unticked made no layer.
  m_board.FromEnd(1)->GetName(&sName);
  EXPECT_EQ(sName, "B12_T");
  // The next run starts with both sides and "Not inflate outline" unticked again.
  Prompts().ExpectDialog(
      IDD_DECALWORK_OUTLINE_MILL, DriveDialog([](CDialogDriver& d) {
        EXPECT_EQ(static_cast<int>(d.Dialog()->IsDlgButtonChecked(IDC_DECALWORK_MILL_TOP)), BST_UNCHECKED);
        // The same command object still held TRUE from the first run, yet the box opens clear,
        // while the tool number is kept.
        EXPECT_EQ(static_cast<int>(d.Dialog()->IsDlgButtonChecked(IDC_DECALWORK_MILL_NOT_INFLATE)), BST_UNCHECKED);
        EXPECT_STREQ(d.Text(IDC_DECALWORK_MILL_TOOL), "7");
        d.Press(IDCANCEL);
      }));
  const int nLayers = m_board.LayerCount();
  command.OnCommand(&m_host);
  EXPECT_EQ(m_board.LayerCount(), nLayers);
}

}  // namespace
