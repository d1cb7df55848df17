// Tests of the probe placement check: the assistant-pin margin round a round and a rectangular
// pin, spacings switched off, the press-bar exclusion list on either side (pairs block through
// both components), a missing side, probes added between checks and mirrored step units.
#include <base/Prompt.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IProbe.h>
#include <boardkeep/IProbeList.h>
#include <boardkeep/IUnit.h>
#include <gtest/gtest.h>
#include <testing/PromptScript.h>

#include "refertest/CompareBoard.h"
#include "refertest/ProbePlaceCheck.h"

using rttest::CCompareBoard;
using rttest::Type;

namespace {

constexpr int kAssist = 3;
constexpr int kPinMargin = 400;

CProbePlaceCheck MakeCheck(const CCompareBoard& board) {
  return CProbePlaceCheck(board.Root(), GetICreateGraphicObj(), TRUE, TRUE, kPinMargin);
}

struct PLACE_CASE {
  int nType;
  POINT pt;
  BOOL bTop;
  BOOL bFree;
};

void ExpectCases(CProbePlaceCheck& check, std::initializer_list<PLACE_CASE> cases) {
  for (const PLACE_CASE& c : cases) {
    EXPECT_EQ(check.Check(kAssist, c.nType, &c.pt, FALSE, c.bTop), c.bFree)
        << "type " << c.nType << " at " << c.pt.x << "," << c.pt.y << (c.bTop ? " top" : " bottom");
  }
}

}  // namespace

// Size 1000 and margin 400 give a pin margin of 900: round pin of 1000 at the origin reaches 1400;
// the 2000 x 1000 pin at (10000, 0) grows to 3800 x 2800 with corners of radius 450.
TEST(ProbePlaceCheckTest, AssistantPinMarginRoundAndRoundedRectangle) {
  CCompareBoard board;
  board.SetProbeType(kAssist, 0, Type("A", 1000, 0, 100, 100));
  board.SetProbeType(kAssist, 1, Type("Off", 1000, 0, 0, 0));
  board.AddPart("R1", 0, {board.AddPad(true, {0, 0}, 1, rttest::kRound1000, -1)});
  board.AddPart("R2", 0, {board.AddPad(true, {10000, 0}, 2, rttest::kRect2000x1000, -1)});
  CProbePlaceCheck check = MakeCheck(board);
  ExpectCases(check, {
                         {0, {1300, 0}, TRUE, FALSE},
                         {0, {1500, 0}, TRUE, TRUE},
                         {0, {10000 + 1850, 0}, TRUE, FALSE},
                         {0, {10000 + 1850, 1350}, TRUE, TRUE},
                         {1, {0, 0}, TRUE, TRUE},       // no component rule: even on the body
                         {0, {0, 0}, FALSE, TRUE},      // the parts stand on the other side
                         {7, {50000, 0}, TRUE, FALSE},  // no such entry
                     });
}

// A listed component blocks a press-bar probe only from the other side, within half the probe
// size of its body; a pair blocks through both of its components; "r*/s" takes SMD parts only.
TEST(ProbePlaceCheckTest, PressBarProbesKeepOffListedComponentsOfTheOtherSide) {
  CCompareBoard board;
  PROBE_TYPE_ENTRY bar = Type("Bar", 2000, 0, 1, 1);
  bar.nAssistTestType = 3;
  board.SetProbeType(kAssist, 0, bar);
  board.SetProbeType(kAssist, 1, Type("Plain", 2000, 0, 1, 1));
  board.AddPart("U1", 0, {board.AddPad(false, {0, 0}, 1, rttest::kSquare2000, -1)}, false);
  board.AddPart("U2", 0, {board.AddPad(false, {20000, 0}, 1, rttest::kSquare2000, -1)}, false);
  board.AddPart("U3", 0, {board.AddPad(false, {40000, 0}, 1, rttest::kSquare2000, -1)}, false);
  board.AddPart("R1", 0, {board.AddPad(false, {60000, 0}, 1, rttest::kSquare2000, -1)}, false);
  IPad* pHoled = board.AddPad(false, {80000, 0}, 1, rttest::kSquare2000, -1);
  const POINT ptHole = {80000, 0};
  pHoled->SetHole(&ptHole, 500, 500);
  board.AddPart("R2", 0, {pHoled}, false);
  // Pins without aperture: no pin margin, a body of 2 x 2 about the centre.
  constexpr int kNoAperture = 99;
  board.AddPart("U9", 0, {board.AddPad(true, {100000, 0}, 1, kNoAperture, -1)});
  board.AddPart("U8", 0, {board.AddPad(false, {120000, 0}, 1, kNoAperture, -1)}, false);
  CString sList = "u1, U2&u3\tr*/s u9 U8";
  board.Root()->SetComment(sList);
  CProbePlaceCheck check = MakeCheck(board);
  ExpectCases(check, {
                         {0, {1000 + 999, 0}, TRUE, FALSE},  // within half of 2000 of U1's body
                         {0, {1000 + 1001, 0}, TRUE, TRUE},
                         {0, {20000, 0}, TRUE, FALSE},         // the pair's first part
                         {0, {40000, 0}, TRUE, FALSE},         // and its second
                         {0, {60000, 0}, TRUE, FALSE},         // R1 is SMD
                         {0, {80000, 0}, TRUE, TRUE},          // R2 is drilled
                         {0, {100000 + 500, 0}, TRUE, TRUE},   // U9 stands on this side
                         {0, {120000 + 500, 0}, TRUE, FALSE},  // U8 on the other
                         {1, {0, 0}, TRUE, TRUE},              // not a press-bar probe
                     });
}

TEST(ProbePlaceCheckTest, UnknownListNamesAreShownOnceAtConstruction) {
  CCompareBoard board;
  board.AddPart("R1", 0, {board.AddPad(true, {0, 0}, 1, rttest::kRound1000, -1)});
  CString sList = "u7,r1 R1&R9 ** & x&";
  board.Root()->SetComment(sList);
  vx::test::Prompts().ExpectMessage(IDOK);
  CProbePlaceCheck check = MakeCheck(board);
  ASSERT_EQ(vx::test::Prompts().GetShown().size(), 1u);
  EXPECT_STREQ(vx::test::Prompts().GetShown()[0].sText, "Component not exist:\"U7\",\"R1&R9\",\"&\",\"X&\"");
}

// Probes made after the check was built are seen; a side without copper takes no probe.
TEST(ProbePlaceCheckTest, LaterProbesCountAndAMissingSideFails) {
  CCompareBoard board(true, false);
  board.SetProbeType(kAssist, 0, Type("A", 1000, 1000));
  CProbePlaceCheck check = MakeCheck(board);
  const POINT pt = {0, 0};
  EXPECT_TRUE(check.Check(kAssist, 0, &pt, FALSE, TRUE));
  board.Side(true)->GetProbeList()->CreateProbe(kAssist, 0, pt);
  // 500 + 500 + 1000 less the tolerance of 100 between centres.
  const POINT near = {1899, 0};
  const POINT far = {1900, 0};
  EXPECT_FALSE(check.Check(kAssist, 0, &near, FALSE, TRUE));
  EXPECT_TRUE(check.Check(kAssist, 0, &far, FALSE, TRUE));
  EXPECT_FALSE(check.Check(kAssist, 0, &far, FALSE, FALSE));
}

// With a second unit mirrored about the y axis and moved by 50000, a top probe at (49000, 0) is
// tested against the bottom list at the point taken back into the unit, (1000, 0), where a
// bottom test-point probe stands (units meet the lists' first arrays only).
TEST(ProbePlaceCheckTest, MirroredUnitTestsTheOtherSidesProbes) {
  CCompareBoard board;
  board.SetProbeType(kAssist, 0, Type("A", 1000, 1000));
  board.SetProbeType(PROBE_KIND_SMD, 0, Type("S", 1000, 1000));
  IProbe* pProbe = GetICreateGraphicObj()->CreateProbe();
  pProbe->Init({1000, 0}, PROBE_KIND_SMD, 0);
  board.Side(false)->GetProbeList()->AddProbe(pProbe);
  IUnit* pUnit = GetICreateGraphicObj()->CreateUnit();
  ILayerList* pLayers = board.Root()->GetLayerList();
  pUnit->InitUnit(nullptr, pLayers->NextUnitNumber());
  const int nMirror = 1;
  const POINT origin = {0, 0};
  pUnit->Apply(origin, &nMirror, 1, origin);
  pUnit->Apply(POINT{50000, 0}, nullptr, 0, origin);
  pLayers->AddUnit(pUnit);
  CProbePlaceCheck check = MakeCheck(board);
  const POINT copy = {49000, 0};
  EXPECT_FALSE(check.Check(kAssist, 0, &copy, FALSE, TRUE));
  const POINT away = {30000, 0};
  EXPECT_TRUE(check.Check(kAssist, 0, &away, FALSE, TRUE));
}
