// The test-point reference on small hand-built boards: kinds from the nails, the lists of nails
// that take no test point, the tolerance, and which sides lose their old test points.
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/ITestPad.h>
#include <gtest/gtest.h>

#include "ReferBoard.h"
#include "refertest/Function_ReferTest.h"

namespace {

/// The command with only the test-point reference chosen.
class CTestPointsOnly : public CFunction_ReferTest {
public:
  CTestPointsOnly() {
    LoadEnvionment(nullptr);  // defaults, whatever an earlier test stored
    m_bPart = m_bProbe = m_bMapNo = FALSE;
    m_bTestPt = TRUE;
    m_bNailMaskOverlap = m_bNailCollision = FALSE;
  }
  void Run(CReferBoard& board, int nTop, int nBottom) { RunStages(&board.host, nTop, nBottom, CStringArray()); }
};

POINT Pt(LONG x, LONG y) {
  return POINT{x, y};
}

TEST(ReferTestPoints, KindsFollowTheFirstNailOfEachNetOverBothSides) {
  CReferBoard board;
  struct Row {
    IIctPhysicLayer* pLayer;
    int nNet;
    int nNail;
    int nKind;
  } rows[] = {
      {board.m_pTop, 1, 7, 0},      // the first nail of net 1
      {board.m_pTop, 1, 7, 1},      // the same number: assistant
      {board.m_pTop, 2, 7, 0},      // another net starts afresh
      {board.m_pTop, 2, 9, 2},      // a different number: second
      {board.m_pTop, 3, 32000, 3},  // backup, not the net's first
      {board.m_pTop, 3, 4, 0},      // so this one is
      {board.m_pBottom, 1, 7, 1},   // the bottom side continues the top side's nets
      {board.m_pBottom, 4, 2147483647, 0},
      {board.m_pBottom, 4, -5, 2},
  };
  std::vector<IPad*> pads;
  LONG x = 0;
  for (const Row& row : rows) {
    pads.push_back(board.AddPad(row.pLayer, Pt(x, 0), row.nNet));
    board.AddNail(row.pLayer == board.m_pTop ? board.m_pTopTest : board.m_pBotTest, Pt(x, 0), row.nNail);
    x += 20000;
  }
  CTestPointsOnly().Run(board, board.m_nTopTest, board.m_nBotTest);
  for (size_t i = 0; i < pads.size(); ++i) {
    EXPECT_TRUE(pads[i]->GetTestPoint(nullptr)) << i;
    EXPECT_EQ(pads[i]->GetExtInt(), rows[i].nKind) << i;
  }
}

TEST(ReferTestPoints, ListsTheNailsThatTakeNoTestPointAndTheOffsetOnes) {
  CReferBoard board;
  IPad* pNear = board.AddPad(board.m_pTop, Pt(0, 0), 1);
  IPad* pFar = board.AddPad(board.m_pTop, Pt(20000, 0), 1);
  IPad* pShared = board.AddPad(board.m_pTop, Pt(40000, 0), 2);
  board.AddPad(board.m_pTop, Pt(60000, 0), -1);
  // A pad without net under a pad with net: the nail takes the one with net.
  board.AddPad(board.m_pTop, Pt(80000, 0), -1, 11);
  IPad* pWithNet = board.AddPad(board.m_pTop, Pt(80000, 0), 3);
  board.AddNail(board.m_pTopTest, Pt(500, 0), 1);      // 500 from its pad centre: within the tolerance
  board.AddNail(board.m_pTopTest, Pt(20000, 501), 2);  // 501: listed
  board.AddNail(board.m_pTopTest, Pt(40000, 0), 3);
  board.AddNail(board.m_pTopTest, Pt(40000, 100), 4);  // the same pad again
  board.AddNail(board.m_pTopTest, Pt(60000, 0), 5);    // a pad without net
  board.AddNail(board.m_pTopTest, Pt(900000, 0), 6);   // no pad at all
  board.AddNail(board.m_pTopTest, Pt(80000, 0), 7);
  CTestPointsOnly().Run(board, board.m_nTopTest, -1);
  const std::vector<std::string> expected = {
      "----Test point reference----",
      "(T)Test point reference: 4",
      "(T)Nail be ignored for no corresponding PAD: 1",
      " --   1. 6",
      "(T)Nail be ignored for PAD no net : 1",
      " --   1. 5",
      "(T)Nail be ignored for Nail overlapped : 1",
      " --   1. 4",
      "(T)Nail position different : 1",
      " --   1. 2     [0.00501]",
      "Done",
  };
  EXPECT_EQ(board.Lines(), expected);
  POINT at{};
  ASSERT_TRUE(pNear->GetTestPoint(&at));
  EXPECT_EQ(at.x, 500) << "the test point stands at the nail, not at the pad centre";
  EXPECT_TRUE(pFar->GetTestPoint(nullptr));
  ASSERT_TRUE(pShared->GetTestPoint(&at));
  EXPECT_EQ(at.y, 0) << "the pad keeps the first nail's test point";
  EXPECT_TRUE(pWithNet->GetTestPoint(nullptr));
}

TEST(ReferTestPoints, ThePositionComparisonTakesOverTheOffsetList) {
  CReferBoard board;
  board.AddPad(board.m_pTop, Pt(0, 0), 1);
  board.AddNail(board.m_pTopTest, Pt(0, 2000), 1);
  CTestPointsOnly command;
  command.m_bCompareTestPos = TRUE;
  command.Run(board, board.m_nTopTest, -1);
  // The reference stage leaves the list to the comparison, which writes it under its heading.
  bool bComparison = false;
  for (const std::string& sLine : board.Lines()) {
    bComparison = bComparison || sLine == "----Test point position comparison:----";
    if (bComparison) continue;
    EXPECT_EQ(sLine.find("Nail position different"), std::string::npos);
  }
}

TEST(ReferTestPoints, OnlyAReferencedSideGivesUpItsTestPoints) {
  for (const bool bBottomChosen : {false, true}) {
    CReferBoard board;
    board.AddPad(board.m_pTop, Pt(0, 0), 1);
    board.AddNail(board.m_pTopTest, Pt(0, 0), 1);
    IPad* pOld = board.AddPad(board.m_pBottom, Pt(0, 0), 2);
    const POINT at = Pt(0, 0);
    pOld->SetTestPoint(&at);
    CTestPointsOnly().Run(board, board.m_nTopTest, bBottomChosen ? board.m_nBotTest : -1);
    EXPECT_EQ(pOld->GetTestPoint(nullptr), bBottomChosen ? FALSE : TRUE) << bBottomChosen;
  }
}

TEST(ReferTestPoints, ABoardWithoutBottomLayerReferencesTheTopSideOnly) {
  CReferBoard board(false);
  IPad* pPad = board.AddPad(board.m_pTop, Pt(0, 0), 1);
  board.AddNail(board.m_pTopTest, Pt(0, 0), 1);
  board.AddNail(board.m_pBotTest, Pt(0, 0), 2);
  CTestPointsOnly().Run(board, board.m_nTopTest, board.m_nBotTest);
  EXPECT_TRUE(pPad->GetTestPoint(nullptr));
  const std::vector<std::string> expected = {"----Test point reference----", "(T)Test point reference: 1", "Done"};
  EXPECT_EQ(board.Lines(), expected);
  EXPECT_TRUE(board.host.view.m_bModified);
}

}  // namespace
