// The soldermask short check: openings over one pad, over several pads and touching openings,
// both sides, a board in two far parts, the side offered again, a stop and a side without its
// layers.
#include <strakel/Function_CheckSoldermask.h>

#include <cmath>

#include "BoardCheckFixture.h"

using boardcheck_test::BoardCheckTest;
using boardcheck_test::CMilHost;
using boardcheck_test::Findings;
using nettest::CNetBoard;
using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

namespace {

struct Pads {
  std::vector<std::pair<POINT, LONG>> copper;
  std::vector<std::pair<POINT, LONG>> openings;
};

// Runs the check for a side, the dialog answered with that side; the side it offered.
int RunSide(CFunction_CheckSoldermask& command, IFunctionModuleInfo* pHost, int nSide) {
  int nOffered = -1;
  Prompts().ExpectDialog(IDD_CHECK_SOLDERMASK, DriveDialog([&](CDialogDriver& d) {
                           nOffered = d.Dialog()->IsDlgButtonChecked(IDC_CHECK_SIDE_BOTTOM) == BST_CHECKED ? 1 : 0;
                           d.Check(nSide == 0 ? IDC_CHECK_SIDE_TOP : IDC_CHECK_SIDE_BOTTOM);
                           d.Press(IDOK);
                         }));
  command.OnThreadCommand(pHost);
  return nOffered;
}

TEST_F(BoardCheckTest, OneLinePerMaskOpeningThatExposesTwoCopperGroups) {
  struct Case {
    const char* pszName;
    Pads pads;
    size_t nLines;
  };
  const Case cases[] = {
      {"an opening over one pad", {{{{0, 0}, 2000}}, {{{0, 0}, 2400}}}, 0},
      {"an opening over two pads", {{{{0, 0}, 2000}, {{3000, 0}, 2000}}, {{{1500, 0}, 6000}}}, 1},
      {"an opening over three pads", {{{{0, 0}, 1500}, {{2500, 0}, 1500}, {{5000, 0}, 1500}}, {{{2500, 0}, 8000}}}, 1},
      {"two touching openings, a pad under each",
       {{{{0, 0}, 1000}, {{2200, 0}, 1000}}, {{{0, 0}, 2400}, {{2200, 0}, 2400}}},
       1},
      {"copper outside the openings and an opening over nothing",
       {{{{0, 0}, 2000}, {{3000, 0}, 2000}}, {{{0, 0}, 2400}, {{20000, 0}, 2400}}},
       0},
  };
  for (const Case& c : cases) {
    for (const int nSide : {0, 1}) {
      SCOPED_TRACE(c.pszName);
      SCOPED_TRACE(nSide);
      CMilHost host;
      CNetBoard board(host.m_pData);
      IPhysicLayer* pCopper = board.AddGraphic(nSide == 0 ? LAYER_TYPE_TOP : LAYER_TYPE_BOTTOM, "Copper");
      IPhysicLayer* pMask =
          board.AddGraphic(nSide == 0 ? LAYER_TYPE_SOLDERMASK_TOP : LAYER_TYPE_SOLDERMASK_BOTTOM, "Mask");
      for (const auto& [pt, d] : c.pads.copper) CNetBoard::Pad(pCopper, pt.x, pt.y, d);
      for (const auto& [pt, d] : c.pads.openings) CNetBoard::Pad(pMask, pt.x, pt.y, d);
      CFunction_CheckSoldermask command;
      RunSide(command, &host, nSide);
      const auto& lines = host.output.lines;
      ASSERT_GE(lines.size(), 5u);
      EXPECT_EQ(lines[0], "Check mask short...");
      EXPECT_EQ(lines[1], "Initialize -- Mask");
      EXPECT_EQ(lines[2], "Initialize -- Copper");
      EXPECT_EQ(lines[3], "Scan");
      EXPECT_EQ(lines.back(), "Done");
      EXPECT_EQ(Findings(lines).size(), c.nLines);
    }
  }
}

TEST_F(BoardCheckTest, TheShortIsReportedWhereTheSecondPadIsFirstMet) {
  IPhysicLayer* pCopper = m_board.AddGraphic(LAYER_TYPE_TOP, "Top");
  IPhysicLayer* pMask = m_board.AddGraphic(LAYER_TYPE_SOLDERMASK_TOP, "Top mask");
  CNetBoard::Pad(pCopper, 0, 0, 2000);
  CNetBoard::Pad(pCopper, 0, 5000, 2000);
  CNetBoard::Pad(pMask, 0, 2500, 9000);
  CFunction_CheckSoldermask command;
  RunSide(command, &m_host, 0);
  const auto found = Findings(Lines());
  ASSERT_EQ(found.size(), 1u);
  // The first row met of the second pad: its edge that faces the first pad (the pads span
  // -10 to 10 and 40 to 60 mil; which one is met first follows the raster's row order).
  EXPECT_TRUE(std::fabs(found[0].second - 40) <= 1.5 || std::fabs(found[0].second - 10) <= 1.5) << found[0].second;
  EXPECT_NEAR(found[0].first, 0, 3);
}

TEST_F(BoardCheckTest, MaskShortsOfABoardInTwoFarPartsAreFoundAsInTwoCloseOnes) {
  // Each part: two pads under one opening, and a pad under an opening of its own.
  const POINT offsets[] = {{30000, 0}, {3000000, 2000000}};
  for (const POINT& o : offsets) {
    SCOPED_TRACE(o.x);
    CMilHost host;
    CNetBoard board(host.m_pData);
    IPhysicLayer* pCopper = board.AddGraphic(LAYER_TYPE_TOP, "Top");
    IPhysicLayer* pMask = board.AddGraphic(LAYER_TYPE_SOLDERMASK_TOP, "Top mask");
    const POINT parts[] = {{0, 0}, o};
    for (const POINT& p : parts) {
      CNetBoard::Pad(pCopper, p.x, p.y, 2000);
      CNetBoard::Pad(pCopper, p.x + 3000, p.y, 2000);
      CNetBoard::Pad(pMask, p.x + 1500, p.y, 6000);
      CNetBoard::Pad(pCopper, p.x, p.y + 8000, 2000);
      CNetBoard::Pad(pMask, p.x, p.y + 8000, 2400);
    }
    // A track joins the lone pads across the gap, a mask line runs beside it under no copper.
    CNetBoard::Track(pCopper, POINT{0, 8000}, POINT{o.x, o.y + 8000}, 400);
    CNetBoard::Track(pMask, POINT{-10000, 20000}, POINT{o.x - 10000, o.y + 20000}, 400);
    CFunction_CheckSoldermask command;
    RunSide(command, &host, 0);
    const auto found = Findings(host.output.lines);
    ASSERT_EQ(found.size(), 2u);
    // One finding per part, on the pads under the shared opening, in the part's own mil.
    int nInFar = 0;
    for (const auto& [x, y] : found) {
      const bool bFar = x * 100 > o.x / 2;
      const double fx = x - parts[bFar].x / 100.0;
      const double fy = y - parts[bFar].y / 100.0;
      EXPECT_TRUE(fx >= -11 && fx <= 41 && std::fabs(fy) <= 11) << fx << ", " << fy;
      nInFar += bFar ? 1 : 0;
    }
    EXPECT_EQ(nInFar, 1);
  }
}

TEST_F(BoardCheckTest, TheDialogOffersThePreviousSideAndAMissingLayerGivesNoOutput) {
  m_board.AddGraphic(LAYER_TYPE_TOP, "Top");
  m_board.AddGraphic(LAYER_TYPE_SOLDERMASK_TOP, "Top mask");
  CFunction_CheckSoldermask command;
  EXPECT_EQ(RunSide(command, &m_host, 1), 0);
  EXPECT_TRUE(Lines().empty());
  EXPECT_EQ(command.m_nSide, 1);
  EXPECT_EQ(RunSide(command, &m_host, 0), 1);
}

TEST_F(BoardCheckTest, AStopIsReportedOnceAndNothingIsListed) {
  IPhysicLayer* pCopper = m_board.AddGraphic(LAYER_TYPE_TOP, "Top");
  IPhysicLayer* pMask = m_board.AddGraphic(LAYER_TYPE_SOLDERMASK_TOP, "Top mask");
  CNetBoard::Pad(pCopper, 0, 0, 2000);
  CNetBoard::Pad(pCopper, 3000, 0, 2000);
  CNetBoard::Pad(pMask, 1500, 0, 6000);
  m_host.view.m_bStop = TRUE;
  CFunction_CheckSoldermask command;
  RunSide(command, &m_host, 0);
  const std::vector<std::string> expected = {"Check mask short...", "Initialize -- Top mask", "Error: User to stop!",
                                             "Done"};
  EXPECT_EQ(Lines(), expected);
}

}  // namespace
