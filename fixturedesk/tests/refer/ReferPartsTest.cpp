// The component reference on a small board: components from the test parts whose feet all land
// on pads, the parts left out, the offset pins and the names and angles taken over.
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <boardkeep/ITestFoot.h>
#include <boardkeep/ITestPart.h>
#include <gtest/gtest.h>

#include "ReferBoard.h"
#include "refertest/Function_ReferTest.h"

namespace {

// Runs the reference test's stages with only the component reference switched on and checks the
// components built and the report lines. Each test fills a fresh board with pads and test parts
// whose feet hit or miss those pads. CPartsOnly sets the options, a test may still change one of
// them, and Run then passes on the board's host and its two test layer indices. The board must be
// complete before Run, because the stages work on what it holds at that moment.
class CPartsOnly : public CFunction_ReferTest {
public:
  CPartsOnly() {
    // Must come before the assignments below, which would otherwise be overwritten by the
    // defaults.
    LoadEnvionment(nullptr);  // defaults, whatever an earlier test stored
    m_bTestPt = FALSE;
    m_bPart = TRUE;
    m_bNailMaskOverlap = m_bNailCollision = FALSE;
  }
  void Run(CReferBoard& board) { RunStages(&board.host, board.m_nTopTest, board.m_nBotTest, CStringArray()); }
};

IPartManager* Parts(CReferBoard& board) {
  return board.host.Root()->GetPartManager();
}

TEST(ReferParts, ReferenceLayersWithoutTestPartsLeaveTheBoardWithoutComponents) {
  CReferBoard board;
  // A component from before the run: the count of 0 further down shows that old components go even
  // when no test part replaces them.
  IPart* pOld = Parts(board)->CreatePart(nullptr);
  pOld->SetName("OLD");
  CPartsOnly().Run(board);
  EXPECT_EQ(Parts(board)->GetPartCount(), 0);
  const std::vector<std::string> expected = {"----Component reference----", "(T)Component reference: 0",
                                             "(B)Component reference: 0", "Done"};
  EXPECT_EQ(board.Lines(), expected);
  EXPECT_EQ(board.host.parts.nUpdates, 1);
}

TEST(ReferParts, BuildsThePartsOnPadsAndListsTheOthersAndTheOffsetPins) {
  CReferBoard board;
  IPad* pU1 = board.AddPad(board.m_pTop, {0, 0}, 1);
  IPad* pU2 = board.AddPad(board.m_pTop, {20000, 0}, 2);
  IPad* pBelow = board.AddPad(board.m_pBottom, {40000, 0}, 3);
  board.AddPad(board.m_pTop, {60000, 0}, 4);
  board.AddPad(board.m_pTop, {100000, 0}, 5);
  ITestPart* pU12 = board.AddTestPart(board.m_pTopTest, "u12", 90);
  board.AddFoot(pU12, {500, 0}, 1, 1);      // exactly the tolerance: not listed
  // 600 units against a tolerance of 500. The report shows the distance as 0.00600, so 100000
  // units make 1.0 there.
  board.AddFoot(pU12, {20000, 600}, 2, 2);  // 600 away: listed
  // The last argument puts the foot on the other side, so it has to find the pad of the bottom
  // layer.
  board.AddFoot(pU12, {40000, 0}, 3, 3, true);
  ITestPart* pGap = board.AddTestPart(board.m_pTopTest, "R9");
  board.AddFoot(pGap, {60000, 0}, 1, 4);
  // One foot without a pad is enough to leave out all of R9, although its other two feet hit.
  board.AddFoot(pGap, {80000, 0}, 2, 4);  // no pad here
  board.AddFoot(pGap, {100000, 0}, 3, 5);
  // A test part without feet is neither built nor listed: the expected list names R9 alone.
  board.AddTestPart(board.m_pTopTest, "EMPTY");
  CPartsOnly().Run(board);
  ASSERT_EQ(Parts(board)->GetPartCount(), 1);
  IPart* pPart = Parts(board)->GetPart(0);
  CString sName;
  // The component gets its name in capitals, while the offset line in the report keeps "u12".
  EXPECT_EQ(std::string(pPart->GetName(&sName)->GetString()), "U12");
  EXPECT_EQ(pPart->GetAngle(), 90);
  ASSERT_EQ(pPart->GetPinCount(), 3);
  int nValue = 0;
  EXPECT_EQ(pPart->GetPin(0, &nValue), pU1);
  EXPECT_EQ(pPart->GetPin(1, nullptr), pU2);
  EXPECT_EQ(pPart->GetPin(2, &nValue), pBelow);
  EXPECT_EQ(nValue, 3);
  EXPECT_EQ(pPart->GetPinLayer(2), board.m_pBottom);
  const std::vector<std::string> expected = {
      "----Component reference----",
      "(T)Component reference: 1",
      "(T)Component be ignored for pin different: 1",
      " --   1. R9",
      "(T)Pin position different: 1 [of parts: 1]",
      " --   1. u12.2      [0.00600]",
      "(B)Component reference: 0",
      "Done",
  };
  EXPECT_EQ(board.Lines(), expected);
}

TEST(ReferParts, TheComponentComparisonTakesOverThePinOffsetList) {
  CReferBoard board;
  board.AddPad(board.m_pTop, {0, 0}, 1);
  // The foot is 2000 units off, four times the tolerance, yet the component is built. Only the
  // listing of the offset is dropped.
  board.AddFoot(board.AddTestPart(board.m_pTopTest, "C1"), {0, 2000}, 1, 1);
  CPartsOnly command;
  command.m_bComparePart = TRUE;
  command.Run(board);
  EXPECT_EQ(Parts(board)->GetPartCount(), 1);
  for (const std::string& sLine : board.Lines()) EXPECT_EQ(sLine.find("Pin position different"), std::string::npos);
}

TEST(ReferParts, AnOtherSideFootWithoutThatLayerLeavesItsPartOut) {
  CReferBoard board(false);
  board.AddPad(board.m_pTop, {0, 0}, 1);
  ITestPart* pPart = board.AddTestPart(board.m_pTopTest, "J1");
  board.AddFoot(pPart, {0, 0}, 1, 1);
  // Same place as the first foot, so only the missing layer can make this one fail.
  board.AddFoot(pPart, {0, 0}, 2, 1, true);
  CPartsOnly().Run(board);
  EXPECT_EQ(Parts(board)->GetPartCount(), 0);
  // Index 2 is the line after the heading and the count of the top side.
  EXPECT_EQ(board.Lines()[2], "(T)Component be ignored for pin different: 1");
}

}  // namespace
