// Tests of the probe spacing checker: the probe-probe rule with its tolerance, step units and
// mirrored copies, the component test by height, outline and pin pads, the press-bar pass on
// the other side, and the pad clearance of round, square and turned apertures.
#include <apertory/IDCodeManager.h>
#include <boardkeep/IDecalTable.h>
#include <boardkeep/IPart.h>
#include <boardkeep/ISurface.h>
#include <gtest/gtest.h>
#include <nailsmith/ProbeSpacingChecker.h>
#include <testing/PromptScript.h>

#include <string>
#include <vector>

#include "NailBoard.h"

using nstest::CNailBoard;
using nstest::Type;

namespace {

constexpr int kClearance = 400;

std::vector<std::string> Names(const CProbeSpacingChecker& checker) {
  std::vector<std::string> names;
  for (INT_PTR i = 0; i < checker.m_aHitNames.GetSize(); ++i) names.emplace_back(checker.m_aHitNames[i]);
  return names;
}

CProbeSpacingChecker Make(CNailBoard& board) {
  return CProbeSpacingChecker(board.Root(), GetICreateGraphicObj(), TRUE, TRUE, kClearance, FALSE);
}

}  // namespace

// 3000 + 3000 tips with spacings 1000 and 2000 need 1500 + 1500 + 2000 - 100 = 4900 between
// centres; a spacing of 0 on either side switches the rule off.
TEST(ProbeSpacingCheckerTest, ProbeRuleKeepsTheLargerSpacingLessTheTolerance) {
  CNailBoard board;
  board.SetType(PROBE_KIND_SMD, 0, Type("A", 3000, 1000));
  board.SetType(PROBE_KIND_SMD, 1, Type("B", 3000, 2000));
  board.SetType(PROBE_KIND_SMD, 2, Type("Z", 3000, 0));
  board.AddProbe(true, PROBE_KIND_SMD, 0, {0, 0});
  CProbeSpacingChecker checker(board.Root(), GetICreateGraphicObj(), TRUE, TRUE, kClearance, FALSE);
  struct {
    int nType;
    LONG x;
    BOOL bFree;
  } cases[] = {{1, 4899, FALSE}, {1, 4900, TRUE}, {1, -4899, FALSE}, {2, 10, TRUE}, {7, 90000, FALSE}};
  for (const auto& c : cases) {
    const POINT pt = {c.x, 0};
    EXPECT_EQ(checker.CheckProbes(PROBE_KIND_SMD, c.nType, &pt, FALSE, TRUE), c.bFree) << c.nType << " " << c.x;
    EXPECT_EQ(checker.CheckProbes(PROBE_KIND_SMD, c.nType, &pt, FALSE, FALSE), c.nType == 7 ? FALSE : TRUE);
  }
  const POINT pt = {100, 0};
  EXPECT_FALSE(checker.CheckPosition(PROBE_KIND_SMD, 1, &pt, FALSE, TRUE, FALSE));
  EXPECT_TRUE(checker.m_bProbeFailed);
}

// A unit copy of a bottom probe made by a mirrored unit lands on the top side; an in-unit probe
// is also tested at each of its copies.
TEST(ProbeSpacingCheckerTest, StepUnitsRepeatProbesAndMirroredUnitsSwapSides) {
  CNailBoard board;
  board.SetType(PROBE_KIND_SMD, 0, Type("A", 1000, 1000));
  board.AddProbe(false, PROBE_KIND_SMD, 0, {1000, 0});
  board.AddUnit(50000, 0, true);
  board.AddProbe(true, PROBE_KIND_SMD, 0, {0, 30000});
  board.AddUnit(0, 100000);
  CProbeSpacingChecker checker(board.Root(), GetICreateGraphicObj(), TRUE, TRUE, kClearance, FALSE);
  const POINT copy = {49000, 0};
  EXPECT_FALSE(checker.CheckProbes(PROBE_KIND_SMD, 0, &copy, FALSE, TRUE));
  EXPECT_TRUE(checker.CheckProbes(PROBE_KIND_SMD, 0, &copy, FALSE, FALSE));
  // Free at its own place, but its copy in the second unit meets the top probe's own position.
  const POINT inUnit = {0, -70000};
  EXPECT_TRUE(checker.CheckProbes(PROBE_KIND_SMD, 0, &inUnit, FALSE, TRUE));
  EXPECT_FALSE(checker.CheckProbes(PROBE_KIND_SMD, 0, &inUnit, TRUE, TRUE));
}

class ComponentTest : public ::testing::Test {
protected:
  void SetUp() override {
    m_board.DB()->SetHeightThreshold(1000);
    m_board.SetType(PROBE_KIND_SMD, 0, Type("Low", 1000, 1000, 500, 3000));
    m_board.SetType(PROBE_KIND_SMD, 1, Type("Off", 1000, 1000, 0, 0));
    // U1 (x -3700..3700) at the threshold height; U2 above it.
    m_board.AddPart("U1", 0, tftest::Soic8(), 0, {0, 0})->SetHeight(1000);
    m_board.AddPart("U2", 0, tftest::Soic8(), 0, {20000, 0})->SetHeight(1001);
  }
  CNailBoard m_board;
};

TEST_F(ComponentTest, HeightPicksTheSpacingAndZeroSpacingsPass) {
  CProbeSpacingChecker checker = Make(m_board);
  struct {
    int nType;
    POINT pt;
    BOOL bFree;
  } cases[] = {
      {0, {3700 + 499, 0}, FALSE},
      {0, {3700 + 501, 0}, TRUE},  // U1 counts as low
      {0, {16300 - 2999, 0}, FALSE},
      {0, {16300 - 3001, 0}, TRUE},  // U2 is high
      {1, {0, 0}, TRUE},             // no component rule
  };
  for (const auto& c : cases) {
    EXPECT_EQ(checker.CheckComponents(PROBE_KIND_SMD, c.nType, &c.pt, FALSE, TRUE, FALSE), c.bFree) << c.pt.x;
  }
  const POINT pt = {0, 0};
  EXPECT_FALSE(checker.CheckComponents(PROBE_KIND_SMD, 9, &pt, FALSE, TRUE, FALSE));
  EXPECT_TRUE(checker.m_aHitNames.IsEmpty());
  EXPECT_TRUE(checker.CheckComponents(PROBE_KIND_SMD, 0, &pt, FALSE, FALSE, FALSE));
}

TEST_F(ComponentTest, CollectAllNamesEveryHitAndSaysWhatKindWasHit) {
  m_board.AddPart("J1", 0, tftest::Soic8(), 0, {0, 9000}, false, true);
  CProbeSpacingChecker checker = Make(m_board);
  const POINT between = {0, 4500};
  m_board.SetType(PROBE_KIND_SMD, 2, Type("Wide", 1000, 1000, 5000, 5000));
  EXPECT_FALSE(checker.CheckComponents(PROBE_KIND_SMD, 2, &between, FALSE, TRUE, FALSE));
  EXPECT_EQ(Names(checker), std::vector<std::string>{"U1"});
  EXPECT_FALSE(checker.m_bHitSmdPart || checker.m_bHitDrilledPart);
  EXPECT_FALSE(checker.CheckComponents(PROBE_KIND_SMD, 2, &between, FALSE, TRUE, TRUE));
  EXPECT_EQ(Names(checker), (std::vector<std::string>{"U1", "J1"}));
  EXPECT_TRUE(checker.m_bHitSmdPart && checker.m_bHitDrilledPart);
  EXPECT_FALSE(checker.CheckPosition(PROBE_KIND_SMD, 2, &between, FALSE, TRUE, FALSE));
  EXPECT_FALSE(checker.m_bProbeFailed);
}

// An assistant pin clear of a small body but on a pin pad is named by the pin; once the body
// test hits, the component's pins add no names.
TEST_F(ComponentTest, AssistantPinsKeepAClearanceFromPinPads) {
  IDecalTable* pDecals = m_board.Root()->GetDecalTable();
  const int nDecal = pDecals->AddDecal("SMALL");
  ISurface* pBody = GetICreateGraphicObj()->CreateSurface();
  const POINT square[] = {{-1000, -1000}, {1000, -1000}, {1000, 1000}, {-1000, 1000}};
  pBody->SetOutline(square, 4, 0);
  pDecals->SetDecalSurface(nDecal, pBody);
  pBody->Release();
  IPart* pU3 = m_board.AddPart("U3", 0, tftest::Quad(5000, 2000, 4), 0, {0, 40000});
  pU3->SetDecal(nDecal);
  m_board.SetType(PROBE_KIND_ASSIST, 0, Type("Pin", 1000, 1000, 100, 100));
  CProbeSpacingChecker checker = Make(m_board);
  // Pin 14 is the last pad of the bottom edge: centre (1500, 35000), 500 x 2000; the reach is
  // half the pin's size and the clearance, 900.
  const POINT onPad = {1500, 35000 - 1000 - 900 + 10};
  EXPECT_FALSE(checker.CheckComponents(PROBE_KIND_ASSIST, 0, &onPad, FALSE, TRUE, FALSE));
  EXPECT_EQ(Names(checker), std::vector<std::string>{"U3.14"});
  const POINT clear = {1500, onPad.y - 20};
  EXPECT_TRUE(checker.CheckComponents(PROBE_KIND_ASSIST, 0, &clear, FALSE, TRUE, TRUE));
  const POINT onBody = {0, 40000};
  EXPECT_FALSE(checker.CheckComponents(PROBE_KIND_ASSIST, 0, &onBody, FALSE, TRUE, TRUE));
  EXPECT_EQ(Names(checker), std::vector<std::string>{"U3"});
}

// A press-bar pin on the top meets the bodies of listed components on the bottom only, a pair
// by both of its parts; a listed top component meets only the ordinary body test.
TEST(ProbeSpacingCheckerTest, PressBarPassTestsListedPartsOnTheOtherSide) {
  CNailBoard board;
  board.AddPart("T1", 0, tftest::Soic8(), 0, {0, 0});
  board.AddPart("B1", 0, tftest::Soic8(), 0, {20000, 0}, true);
  board.AddPart("B2", 0, tftest::Soic8(), 0, {40000, 0}, true);
  board.AddPart("B3", 0, tftest::Soic8(), 0, {60000, 0}, true);
  PROBE_TYPE_ENTRY bar = Type("Bar", 1000, 1000, 100, 100);
  bar.nAssistTestType = 3;
  board.SetType(PROBE_KIND_ASSIST, 0, bar);
  board.SetType(PROBE_KIND_ASSIST, 1, Type("Plain", 1000, 1000, 100, 100));
  board.Root()->SetComment("t1 b1, b3&b2");
  CProbeSpacingChecker checker = Make(board);
  struct {
    int nType;
    LONG x;
    BOOL bFree;
    const char* pszHit;
  } cases[] = {
      {0, 20000, FALSE, "B1"},    {0, 40000, FALSE, "B2"},     {0, 60000, FALSE, "B3"},
      {0, 3700 + 1000, TRUE, ""}, {0, 3700 + 50, FALSE, "T1"}, {1, 20000, TRUE, ""},
  };
  for (const auto& c : cases) {
    const POINT pt = {c.x, 0};
    EXPECT_EQ(checker.CheckComponents(PROBE_KIND_ASSIST, c.nType, &pt, FALSE, TRUE, FALSE), c.bFree) << c.x;
    EXPECT_EQ(Names(checker).empty() ? std::string() : Names(checker)[0], c.pszHit) << c.x;
  }
  // From the bottom, T1 is the listed part on the other side.
  const POINT bottom = {-3700 - 400, 0};
  EXPECT_FALSE(checker.CheckComponents(PROBE_KIND_ASSIST, 0, &bottom, FALSE, FALSE, FALSE));
  EXPECT_EQ(Names(checker), std::vector<std::string>{"T1"});
}

TEST(PadClearanceTest, RoundSquareAndTurnedApertures) {
  CNailBoard board;
  IDCodeManager* pTable = board.m_pTop->GetDCodeManager();
  const int nRound = pTable->AddCircle(1000, -1, 0);
  const int nSquare = pTable->AddRect(1000, 1000, 0.0f, -1, 0);
  const int nTurned = pTable->AddRect(2000, 400, 45.0f, -1, 0);
  struct {
    int nDCode;
    POINT offset;
    BOOL bClear;
  } cases[] = {
      {nRound, {899, 0}, FALSE},    {nRound, {901, 0}, TRUE},     {nRound, {700, 700}, TRUE},
      {nSquare, {899, 0}, FALSE},   {nSquare, {899, 899}, TRUE},  {nSquare, {800, 800}, FALSE},
      {nTurned, {700, 700}, FALSE}, {nTurned, {700, -700}, TRUE}, {9999, {0, 0}, TRUE},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsClearOfPad(c.offset, pTable, c.nDCode, 400), c.bClear)
        << c.nDCode << " " << c.offset.x << "," << c.offset.y;
  }
}
