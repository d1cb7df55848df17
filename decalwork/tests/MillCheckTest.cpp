// Tests of the two mill checks. "CheckMillProbeSpacing": probes inside an outline or nearer than
// half their width to its edge are listed once each, probes whose type keeps no component
// spacing and single-pin TEST POINT parts never count, the outline's line width is left as it
// was, and a side the board lacks counts 0. "PartOutlineMillOverlap": the patches of component
// area no pocket covers, numbered in scan order, joined when they touch, zero-height parts left
// out unless asked, the dialog's rules, and a canvas beyond the bound refused before it is made.
#include <DialogScript.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/IProbe.h>
#include <boardkeep/IProbeDB.h>
#include <boardkeep/IProbeList.h>
#include <decalwork/MillCommands.h>
#include <gtest/gtest.h>
#include <testing/PromptScript.h>

#include <cstdio>
#include <string>
#include <vector>

#include "MillBoard.h"
#include "res/MillResource.h"

using namespace decaltest;
using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

namespace {

constexpr int kSpaced = 0;
constexpr int kUnspaced = 1;

class MillProbeSpacingTest : public ::testing::Test {
protected:
  MillProbeSpacingTest() {
    IProbeDB* pDB = m_board.Root()->GetProbeDB();
    PROBE_TYPE_ENTRY entry;
    entry.nSize = 2000;
    entry.nShownSize = 2000;
    entry.nComponentSpacingHigh = 1000;
    pDB->SetProbeType(PROBE_KIND_ASSIST, kSpaced, &entry);
    entry.nComponentSpacingHigh = 0;
    pDB->SetProbeType(PROBE_KIND_ASSIST, kUnspaced, &entry);
    m_host.m_units.SetUnit(UNIT_MIL);
  }

  IProbe* Probe(POINT pt, int nType = kSpaced) {
    return Probes(m_board.m_pTop)->CreateProbe(PROBE_KIND_ASSIST, nType, pt);
  }
  static IProbeList* Probes(IPhysicLayer* pLayer) { return dynamic_cast<IIctPhysicLayer*>(pLayer)->GetProbeList(); }

  CMillBoard m_board;
  COutlineHost m_host{m_board};
};

TEST_F(MillProbeSpacingTest, ProbesInsideOrNearTheEdgeListedOnce) {
  // U1's outline: -300..10300 x -300..300; U2 beside it, both touching the probe at x 10800.
  IPart* pU1 = m_board.Placed("U1", {{0, 0}, {10000, 0}});
  m_board.Placed("U2", {{11600, 0}, {21600, 0}});
  m_board.Placed("TP1", {{5000, -20000}})->SetPartClass(18);
  m_board.Placed("R1", {{5000, 20000}});
  IProbe* pInside = Probe({5000, 0});
  IProbe* pNear = Probe({5000, 1200});
  IProbe* pFar = Probe({5000, 1400});
  Probe({5000, 0}, kUnspaced);
  IProbe* pBetween = Probe({10950, 0});
  Probe({5000, -20000});
  IProbe* pSingle = Probe({5000, 20000});
  pFar->SetItemData(1);  // an earlier run's mark
  CFunction_CheckMillProbeSpacing command;
  int nTop = -1;
  int nBottom = -1;
  command.Check(&m_host, &nTop, &nBottom);
  EXPECT_EQ(nTop, 4);
  EXPECT_EQ(nBottom, 0);
  const std::vector<std::string> expected = {"---Checking mill-probe spacing---",
                                             "",
                                             "Checking Top Side...",
                                             "Probe1: X50.00, Y0.00",
                                             "Probe2: X50.00, Y12.00",
                                             "Probe3: X109.50, Y0.00",
                                             "Probe4: X50.00, Y200.00",
                                             "",
                                             "Checking Bottom Side...",
                                             "",
                                             "Top: 4, Bottom: 0"};
  EXPECT_EQ(m_host.m_output.m_texts, expected);
  EXPECT_EQ(m_host.m_output.m_features[3], pInside);
  EXPECT_EQ(m_host.m_output.m_features[4], pNear);
  EXPECT_EQ(m_host.m_output.m_features[5], pBetween);
  EXPECT_EQ(m_host.m_output.m_features[6], pSingle);
  EXPECT_EQ(pFar->GetItemData(), 0);
  EXPECT_EQ(pU1->GetOutline()->GetLineWidth(), 0);
  EXPECT_FALSE(m_host.m_progress.m_bShown);
}

TEST_F(MillProbeSpacingTest, NoSpacedTypeNoBottomSideAndTheQuestion) {
  m_board.Placed("U1", {{0, 0}, {10000, 0}});
  Probe({5000, 0}, kUnspaced);
  m_board.m_pBottom->SetLayerType(LAYER_TYPE_SIGNAL);
  CFunction_CheckMillProbeSpacing command;
  Prompts().ExpectMessage(IDCANCEL);
  command.OnThreadCommand(&m_host);
  EXPECT_TRUE(m_host.m_output.m_texts.empty());
  Prompts().ExpectMessage(IDOK);
  command.OnThreadCommand(&m_host);
  EXPECT_STREQ(Prompts().GetShown().back().sText, "Check [part outline mill] - [probe] spacing?");
  const std::vector<std::string> expected = {"---Checking mill-probe spacing---", "", "Checking Top Side...", "",
                                             "Top: 0, Bottom: 0"};
  EXPECT_EQ(m_host.m_output.m_texts, expected);
}

class PartMillOverlapTest : public ::testing::Test {
protected:
  PartMillOverlapTest() {
    m_pMill = static_cast<IMillLayer*>(m_board.Root()->GetLayerList()->CreateLayer(LAYER_KIND_MILL));
    m_pMill->SetName("pockets");
    m_host.m_units.SetUnit(UNIT_MIL);
  }

  // A component of two pads whose outline is the box round them (pads 600 wide), of height 1.
  IPart* Part(const char* pszName, POINT a, POINT b, IPhysicLayer* pLayer = nullptr) {
    IPart* pPart = m_board.Placed(pszName, {a, b}, pLayer);
    pPart->SetHeight(1);
    return pPart;
  }
  void Pocket(RECT rc, std::vector<RECT> voids = {}) {
    const POINT pts[4] = {{rc.left, rc.top}, {rc.right, rc.top}, {rc.right, rc.bottom}, {rc.left, rc.bottom}};
    IMillPoly* pPoly = m_pMill->AddMillPoly();
    pPoly->SetOutline(pts, 4, 1, 0);
    for (const RECT& v : voids) {
      const POINT hole[4] = {{v.left, v.top}, {v.right, v.top}, {v.right, v.bottom}, {v.left, v.bottom}};
      pPoly->AddVoid(hole, 4);
    }
  }
  int Check(BOOL bBottom = FALSE, BOOL bZero = FALSE) {
    Prompts().ExpectMessage(IDOK);
    m_host.m_output.m_texts.clear();
    return m_command.CheckSide(&m_host, bBottom, m_pMill, bZero);
  }

  CMillBoard m_board;
  COutlineHost m_host{m_board};
  CFunction_PartOutlineMillOverlap m_command;
  IMillLayer* m_pMill;
};

TEST_F(PartMillOverlapTest, UncoveredPatchesInScanOrder) {
  // U1 (-300..20300 x -300..300) covered in its middle only: two patches, the upper-left first.
  Part("U1", {0, 0}, {20000, 0});
  Pocket({-1000, -1000, 21000, 1000}, {{-1000, -1000, 2000, 1000}, {18000, -1000, 21000, 1000}});
  // U2 inside its pocket; U3 outside every pocket; U4 on the bottom side.
  Part("U2", {0, 10000}, {5000, 10000});
  Pocket({-1000, 9000, 6000, 11000});
  Part("U3", {0, -10000}, {5000, -10000});
  Part("U4", {30000, 0}, {35000, 0}, m_board.m_pBottom);
  EXPECT_EQ(Check(), 3);
  ASSERT_EQ(m_host.m_output.m_texts.size(), 3u);
  EXPECT_EQ(Prompts().GetShown().back().sText, "Found: 3");
  // Each line leads to the first pixel of its patch in scan order: its upper-left corner.
  const POINT corners[3] = {{-300, 300}, {18000, 300}, {-300, -9700}};
  for (int i = 0; i < 3; ++i) {
    double x = 0;
    double y = 0;
    int n = 0;
    ASSERT_EQ(std::sscanf(m_host.m_output.m_texts[i].c_str(), "---%d. X%lf Y%lf", &n, &x, &y), 3);
    EXPECT_EQ(n, i + 1);
    EXPECT_NEAR(x * 100, corners[i].x, 200) << m_host.m_output.m_texts[i];
    EXPECT_NEAR(y * 100, corners[i].y, 200) << m_host.m_output.m_texts[i];
  }
  // The bottom side: U4 alone.
  EXPECT_EQ(Check(TRUE), 1);
}

TEST_F(PartMillOverlapTest, TouchingPatchesJoinAndZeroHeightsCountWhenAsked) {
  Part("U1", {0, 0}, {5000, 0});
  Part("U2", {5000, 0}, {10000, 0});  // sharing the pad column with U1
  Part("U3", {0, 10000}, {5000, 10000})->SetHeight(0);
  EXPECT_EQ(Check(), 1);
  EXPECT_EQ(Check(FALSE, TRUE), 2);
  // Fully covered: nothing.
  Pocket({-2000, -2000, 12000, 12000});
  EXPECT_EQ(Check(FALSE, TRUE), 0);
  EXPECT_EQ(Prompts().GetShown().back().sText, "Found: 0");
}

TEST_F(PartMillOverlapTest, AreaBeyondTheBoundIsRefusedAndNoOutlineSaysNothing) {
  CFunction_PartOutlineMillOverlap command;
  EXPECT_EQ(command.CheckSide(&m_host, FALSE, m_pMill, FALSE), 0);
  EXPECT_TRUE(m_host.m_output.m_texts.empty());
  // A deleted part far away widens the area past the bound: "Fail to do!", nothing made.
  Part("U1", {0, 0}, {5000, 0});
  Part("FAR", {2000000000, 2000000000}, {2000005000, 2000000000})->SetDeleted(TRUE);
  Prompts().ExpectMessage(IDOK);
  EXPECT_EQ(command.CheckSide(&m_host, FALSE, m_pMill, FALSE), -1);
  EXPECT_EQ(Prompts().GetShown().back().sText, "Fail to do!");
}

TEST_F(PartMillOverlapTest, DialogListsMillLayersAndNeedsAChoice) {
  auto* pOther = static_cast<IMillLayer*>(m_board.Root()->GetLayerList()->CreateLayer(LAYER_KIND_MILL));
  pOther->SetName("other");
  Part("U1", {0, 0}, {5000, 0});
  Prompts().ExpectDialog(
      IDD_DECALWORK_PART_MILL_OVERLAP, DriveDialog([](CDialogDriver& d) {
        EXPECT_EQ(ComboItems(d, IDC_DECALWORK_OVERLAP_TOP_LAYER), (std::vector<std::string>{"pockets", "other"}));
        EXPECT_FALSE(d.Item(IDC_DECALWORK_OVERLAP_TOP_LAYER)->IsWindowEnabled());
        d.Press(IDOK);
        EXPECT_FALSE(d.Ended()) << "no side";
        d.Check(IDC_DECALWORK_OVERLAP_TOP);
        EXPECT_TRUE(d.Item(IDC_DECALWORK_OVERLAP_TOP_LAYER)->IsWindowEnabled());
        d.Press(IDOK);
        EXPECT_FALSE(d.Ended()) << "no mill layer";
        d.Choose(IDC_DECALWORK_OVERLAP_TOP_LAYER, "other");
        d.Press(IDOK);
      }));
  Prompts().ExpectMessage(IDOK);
  m_command.OnThreadCommand(&m_host);
  const std::vector<std::string> expected = {"---Part-mill overlap checking---\n\n", "Top\n"};
  ASSERT_GE(m_host.m_output.m_texts.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(m_host.m_output.m_texts.begin(), m_host.m_output.m_texts.begin() + 2), expected);
  EXPECT_EQ(Prompts().GetShown().back().sText, "Found: 1");
}

}  // namespace
