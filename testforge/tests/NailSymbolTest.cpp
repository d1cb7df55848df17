// The nail symbols: the figures of the shape codes, the symbol's size, cross and fill rules, and
// the drill patterns of probe types drawn hole by hole.
#include <boardkeep/IDrlCircle.h>
#include <boardkeep/IDrlHole.h>
#include <boardkeep/IDrlLayer.h>
#include <boardkeep/IDrlSlot.h>
#include <boardkeep/IPhysicLayer.h>
#include <gtest/gtest.h>
#include <strakel/PhysicLayerEditor.h>

#include "PinMapBoard.h"

namespace {

using pmtest::Count;
using pmtest::Features;
using Lines = std::vector<std::string>;

// A figure drawn about (0, 0) into a fresh layer, as text.
Lines Shape(int nShape, LONG r, BOOL bNoCross) {
  CQvRef<IPhysicLayer> layer(GetICreateGraphicObj()->CreatePhysicLayer());
  CPhysicLayerEditor editor(layer.Get(), GetICreateGraphicObj());
  POINT c = {0, 0};
  CFunction_OutputMap::DrawNailShape(&editor, &c, nShape, r, 100, bNoCross);
  return Features(layer.Get());
}

class NailSymbol : public ::testing::Test {
protected:
  Lines Symbol(IProbe* pProbe, IMapPt* pPt, LONG nWidth, BOOL bFilled) {
    CQvRef<IPhysicLayer> layer(GetICreateGraphicObj()->CreatePhysicLayer());
    CPhysicLayerEditor editor(layer.Get(), GetICreateGraphicObj());
    CFunction_OutputMap::DrawNailSymbol(&editor, {0, 0}, pProbe, pPt, m_board.m_root->GetProbeDB(), nullptr, nWidth,
                                        bFilled);
    return Features(layer.Get());
  }
  IProbe* Probe(int nKind, int nType) { return m_board.FixtureProbe(m_board.m_pTop, nKind, nType, {0, 0}); }
  void SetType(int nKind, int nType, const PROBE_TYPE_ENTRY& entry) {
    m_board.m_root->GetProbeDB()->SetProbeType(nKind, nType, &entry);
  }

  pmtest::CPinMapBoard m_board;
};

// Circles and lines per figure with the cross allowed, and with it suppressed.
TEST(NailShape, EachShapeDrawsItsOutlineAndCross) {
  struct Case {
    int nShape;
    int nArcs;
    int nLines;
    int nLinesNoCross;
  };
  const Case cases[] = {{0, 1, 0, 0},  {1, 0, 4, 4},   {2, 0, 3, 3},  {3, 0, 6, 6},  {4, 0, 4, 4},
                        {5, 1, 2, 0},  {6, 0, 8, 8},   {7, 1, 2, 0},  {8, 0, 6, 4},  {9, 0, 8, 6},
                        {10, 0, 6, 4}, {11, 0, 10, 8}, {12, 0, 2, 0}, {13, 0, 3, 3}, {14, 1, 1, 1},
                        {15, 1, 2, 2}, {16, 1, 0, 0},  {17, 0, 0, 0}, {-1, 0, 0, 0}};
  for (const Case& c : cases) {
    for (BOOL bNoCross : {FALSE, TRUE}) {
      const Lines f = Shape(c.nShape, 1000, bNoCross);
      EXPECT_EQ(Count(f, "A"), c.nArcs) << "shape " << c.nShape;
      EXPECT_EQ(Count(f, "L"), bNoCross ? c.nLinesNoCross : c.nLines) << "shape " << c.nShape << " " << bNoCross;
    }
  }
}

// The truncations of the figures at r = 1000.
TEST(NailShape, FiguresTakeTheirCornersFromTruncatedTrigonometry) {
  EXPECT_EQ(Shape(2, 1000, TRUE), (Lines{"L 866,-499 -866,-499", "L -866,-499 0,1000", "L 0,1000 866,-499"}));
  const Lines octagon = Shape(11, 1000, FALSE);
  ASSERT_EQ(octagon.size(), 10u);
  EXPECT_EQ(octagon[0], "L 923,382 382,923");
  EXPECT_EQ(octagon[8], "L -923,0 923,0");
  EXPECT_EQ(octagon[9], "L 0,-923 0,923");
}

TEST_F(NailSymbol, ShapeTwelveFilledDrawsOnlyItsCross) {
  SetType(PROBE_KIND_SMD, 3, pmtest::ProbeType("X", 2000, 12));
  EXPECT_EQ(Symbol(Probe(PROBE_KIND_SMD, 3), nullptr, 200, TRUE), (Lines{"L -900,0 900,0", "L 0,-900 0,900"}));
}

TEST_F(NailSymbol, SizeWidthAndFillFollowTheRadiusRule) {
  // No entry and no point: R 1000, w 1000 gives r 500 and a fill step of 500, so no copy.
  EXPECT_EQ(Symbol(Probe(PROBE_KIND_SMD, 40), nullptr, 1000, TRUE), (Lines{"A 0,0 500 0 360"}));
}

TEST_F(NailSymbol, FillCopiesStepByHalfTheWidthOrFiveHundred) {
  EXPECT_EQ(Symbol(Probe(PROBE_KIND_SMD, pmtest::kNailType), nullptr, 200, TRUE),
            (Lines{"A 0,0 900 0 360", "A 0,0 400 0 360"}));
}

TEST_F(NailSymbol, CrossFlagHalvesTheRadiusBeforeTheFill) {
  IProbe* pProbe = Probe(PROBE_KIND_SMD, pmtest::kNailType);
  pProbe->SetBak(1);
  EXPECT_EQ(Symbol(pProbe, nullptr, 200, TRUE), (Lines{"L -450,0 450,0", "L 0,-450 0,450", "A 0,0 900 0 360"}));
}

TEST_F(NailSymbol, PointWithoutProbeUsesItsOwnSymbol) {
  IMapPt* pPt = m_board.FreePoint(m_board.m_pMisc, {0, 0}, 1, 4, 3000);
  EXPECT_EQ(Symbol(nullptr, pPt, 1000, FALSE),
            (Lines{"L 0,-1000 -1000,0", "L -1000,0 0,1000", "L 0,1000 1000,0", "L 1000,0 0,-1000"}));
}

TEST_F(NailSymbol, ShapesPastSixteenDrawNothingEvenFilled) {
  SetType(PROBE_KIND_SMD, 3, pmtest::ProbeType("X", 2000, 17));
  EXPECT_TRUE(Symbol(Probe(PROBE_KIND_SMD, 3), nullptr, 200, TRUE).empty());
}

// A drill pattern: a hole (left out), a ring, a skew slot with its hole crossed, and a hole
// sized by the map point's target index.
class NailPattern : public NailSymbol {
protected:
  NailPattern() {
    PROBE_TYPE_ENTRY entry = pmtest::ProbeType("P", 5000, 0);
    entry.pSpecialHole = std::make_unique<PROBE_SPECIAL_HOLE>();
    entry.pSpecialHole->pDrlLayer.Reset(GetICreateGraphicObj()->CreateDrlLayer());
    auto* pDrl = dynamic_cast<IDrlLayer*>(entry.pSpecialHole->pDrlLayer.Get());
    DRL_TOOL tool{};
    tool.nSize = 400;
    const int nTool = pDrl->AddTool(tool);
    pDrl->AddDrlHole()->Set({10000, 0}, nTool);
    pDrl->AddDrlCircle()->Set({0, 0}, 1200, 0, nTool);
    pDrl->AddDrlSlot()->Set({0, 5000}, {3000, 9000}, 0, nTool);
    SetType(PROBE_KIND_HOLE, 2, entry);
  }
};

TEST_F(NailPattern, HolesRingsAndSlotsAreDrawnWithoutAMapPoint) {
  IProbe* pProbe = Probe(PROBE_KIND_HOLE, 2);
  pProbe->SetHoleDeleted(0, TRUE);
  pProbe->SetHoleBak(2, TRUE);
  const Lines f = Symbol(pProbe, nullptr, 100, TRUE);
  // The ring: 120 circles of the hole radius, 1000 from the centre.
  ASSERT_EQ(Count(f, "A 1000,0 200 0 360"), 1);
  EXPECT_EQ(Count(f, "A"), 120 + 2);
  // The skew slot: two sides and two arcs starting at 90 or 270 degrees, and a cross of a
  // quarter of the tool at its centre; the left-out hole is missing.
  EXPECT_EQ(Count(f, "A 3000,9000 200 90 180") + Count(f, "A 3000,9000 200 270 180"), 1);
  EXPECT_EQ(Count(f, "A 0,5000 200 90 180") + Count(f, "A 0,5000 200 270 180"), 1);
  const Lines lines(f.begin(), f.begin() + Count(f, "L"));
  EXPECT_EQ(lines,
            (Lines{"L -160,5120 2840,9120", "L 3160,8880 160,4880", "L 1400,7000 1600,7000", "L 1500,6900 1500,7100"}));
  EXPECT_EQ(Count(f, "A 10000,0"), 0);
}

TEST_F(NailPattern, MapPointTakesTheSizeOfItsTargetHole) {
  IProbe* pProbe = Probe(PROBE_KIND_HOLE, 2);
  IMapPt* pPt = GetICreateGraphicObj()->CreateMapPt();
  pPt->SetTarget(pProbe, {0, 0}, 1);
  EXPECT_EQ(Symbol(pProbe, pPt, 100, FALSE), (Lines{"A 0,0 150 0 360"}));
  pPt->Release();
}

}  // namespace
