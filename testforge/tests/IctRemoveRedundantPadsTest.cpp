// The ICT redundant-pad removal: component pins are marked on their own layer only, win every
// comparison and are never deleted; among plain pads masked, then test point, then the base's
// level decides; pins of deleted components are plain pads.
#include <testforge/IctRemoveRedundantPads.h>
#include <testing/PromptScript.h>

#include <gtest/gtest.h>

#include "TestabilityBoard.h"

using vx::test::Prompts;

namespace {

// The pin bit shares one integer with the level: kPin | 1 is a pin of level 1, and a value without
// the bit is a plain pad's level.
constexpr int kPin = CFunction_IctRemoveRedundantPads::PIN_MARK;

// Each row puts two pads on one spot and asks which stays: TRUE keeps a, FALSE keeps b. Several
// rows let the weaker criterion point the other way, as in "masked b", where b wins with level 1
// against 3 because the mask is compared first.
TEST(IctRemoveRedundantPadsTest, PriorityOfPinMaskTestPointAndLevel) {
  trtest::CTestabilityBoard board;
  struct Case {
    const char* name;
    int nLevelA, nLevelB;
    bool bMaskA, bMaskB, bTestA, bTestB;
    BOOL bExpected;
  } const cases[] = {
      {"pin a beats a masked test point b of a higher level", kPin | 1, 5, false, true, false, true, TRUE},
      {"pin b beats a", 9, kPin, true, false, true, false, FALSE},
      {"both pins: mask decides", kPin | 1, kPin | 2, true, false, false, false, TRUE},
      {"masked b", 3, 1, false, true, false, false, FALSE},
      {"test point a", 1, 3, false, false, true, false, TRUE},
      {"test point b", 3, 1, true, true, false, true, FALSE},
      {"levels: equal keeps a", 2, 2, false, false, false, false, TRUE},
      {"levels: lower a loses", 1, 2, false, false, true, true, FALSE},
      {"levels without the pin bit", kPin | 1, kPin | 2, false, false, false, false, FALSE},
  };
  CFunction_IctRemoveRedundantPads remover;
  for (const Case& c : cases) {
    // Fresh pads for each row keep the mask and test point of one row out of the next.
    IPad* pA = board.Pad(false, {0, 0}, -1);
    IPad* pB = board.Pad(false, {0, 0}, -1);
    pA->SetMask(c.bMaskA);
    pB->SetMask(c.bMaskB);
    if (c.bTestA) trtest::CTestabilityBoard::TestPoint(pA);
    if (c.bTestB) trtest::CTestabilityBoard::TestPoint(pB);
    EXPECT_EQ(remover.DoRemove_SameDCodePads_LevelPrior(pA, c.nLevelA, pB, c.nLevelB), c.bExpected) << c.name;
  }
}

// Four spots on the top layer hold a pair each: plain pad then pin, pin then plain pad, a pin
// inside a larger plain pad, and a deleted part's pin with a plain pad.
TEST(IctRemoveRedundantPadsTest, PinsStayAndOnlyLivePartsOfTheLayerAreMarked) {
  trtest::CTestabilityBoard board;
  IPad* pPlainFirst = board.Pad(false, {0, 0}, -1);
  IPad* pPin = board.Pad(false, {0, 0}, -1);
  IPad* pPinFirst = board.Pad(false, {20000, 0}, -1);
  IPad* pPlainLater = board.Pad(false, {20000, 0}, -1);
  IPad* pBigRound = board.Pad(false, {50000, 0}, -1, board.Round(20000));
  IPad* pCoveredPin = board.Pad(false, {50000, 0}, -1, board.Round(2000));
  IPad* pDeadPin = board.Pad(false, {90000, 0}, -1);
  IPad* pDeadCover = board.Pad(false, {90000, 0}, -1);
  IPad* pBottomPad = board.Pad(true, {0, 0}, -1);
  board.Part("U1", 1, false, {pPin, pCoveredPin, pPinFirst});
  board.Part("R9", 3, false, {pDeadPin})->SetDeleted(TRUE);

  CFunction_IctRemoveRedundantPads remover;
  CPtrArray layers;
  layers.Add(board.m_pTop);
  Prompts().ExpectMessage(IDOK);
  EXPECT_TRUE(remover.DoRemove(&board, layers, 10, TRUE, nullptr));
  EXPECT_FALSE(pPin->IsDeleted());
  EXPECT_TRUE(pPlainFirst->IsDeleted());
  EXPECT_FALSE(pPinFirst->IsDeleted()) << "the pin stays whichever comes first";
  EXPECT_TRUE(pPlainLater->IsDeleted());
  EXPECT_FALSE(pCoveredPin->IsDeleted()) << "a pin inside a larger pad is never deleted";
  EXPECT_FALSE(pBigRound->IsDeleted());
  // Both count as plain pads here, so exactly one of them goes; the test leaves open which.
  EXPECT_TRUE(pDeadPin->IsDeleted() != pDeadCover->IsDeleted()) << "a dead part's pin is a plain pad";
  EXPECT_EQ(pBottomPad->GetItemData() & kPin, 0) << "pins of other layers are left alone";

  // The covered pin and the large round pad still overlap, but both stay, so the run has nothing
  // to delete and returns FALSE.
  EXPECT_FALSE(remover.DoRemove(&board, layers, 10, TRUE, nullptr)) << "a second run finds nothing";
}

}  // namespace
