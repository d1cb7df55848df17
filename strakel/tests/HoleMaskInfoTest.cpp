// Hole records (nearest pad, stacked pads within the tolerance, the old-against-new rules and
// holes that combine) and mask records (openings under a pad, negative openings, holes wider
// than the opening, long lines, arcs and surfaces across, along and beside far-apart pads).
#include <apertory/IDCodeManager.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDrlHole.h>
#include <boardkeep/IArc.h>
#include <boardkeep/IDrlLayer.h>
#include <boardkeep/ILine.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPhysicLayer.h>
#include <boardkeep/ISurface.h>
#include <boardkeep/IDraw.h>
#include <boardkeep/IIndexPainter.h>
#include <common/BoardUnits.h>
#include <common/QvRef.h>
#include <corekit/IDib.h>
#include <corekit/IDibBlock.h>
#include <corekit/IZoom.h>
#include <gdi/DC.h>
#include <strakel/HoleMaskInfo.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <random>
#include <vector>

#include "MaskBoards.h"
#include "VoidBoards.h"

namespace {

struct Hole {
  LONG x, y;
  int w, h;
  bool operator==(const Hole&) const = default;
};

Hole HoleOf(IPad* pPad) {
  POINT c = {0, 0};
  int w = 0;
  int h = 0;
  if (!pPad->GetHole(&c, &w, &h)) return {0, 0, 0, 0};
  return {c.x, c.y, w, h};
}

class HoleMaskInfoTest : public ::testing::Test {
protected:
  void SetUp() override {
    m_pCopper = GetICreateGraphicObj()->CreatePhysicLayer();
    m_pLogic = m_pCopper->AddLogicLayer();
    m_pLogic->SetPolarity(1);
    m_nPad = m_pCopper->GetDCodeManager()->AddCircle(6000, -1, 0);
  }
  void TearDown() override { m_pCopper->Release(); }
  IPad* AddPad(LONG x, LONG y) {
    IPad* pPad = m_pLogic->AddPad();
    pPad->SetCenterAndDCode(POINT{x, y}, m_nPad);
    return pPad;
  }

  IPhysicLayer* m_pCopper = nullptr;
  ILogicLayer* m_pLogic = nullptr;
  int m_nPad = 0;
};

TEST_F(HoleMaskInfoTest, AHoleGoesToTheNearestPadAndToStackedPadsWithinTheTolerance) {
  IPad* pUnder = AddPad(0, 0);
  IPad* pNear = AddPad(200, 0);    // 2 mil from the hole
  IPad* pFar = AddPad(-400, 0);    // 4 mil from the hole
  IPad* pAway = AddPad(50000, 0);  // not under the hole
  IDrlLayer* pDrill = GetICreateGraphicObj()->CreateDrlLayer();
  DRL_TOOL tool;
  tool.nSize = 3000;
  pDrill->SetTool(1, tool);
  pDrill->AddDrlHole()->Set(POINT{0, 0}, 1);
  IDrlHole* pDeleted = pDrill->AddDrlHole();
  pDeleted->Set(POINT{50000, 0}, 1);
  pDeleted->SetDeleted(TRUE);
  CHoleInfo holes(GetICreateGraphicObj(), 1, 300);
  ASSERT_TRUE(holes.MatchPads(m_pCopper, pDrill, nullptr, FALSE));
  EXPECT_EQ(HoleOf(pUnder), (Hole{0, 0, 3000, 3000}));
  EXPECT_EQ(HoleOf(pNear), (Hole{0, 0, 3000, 3000}));
  EXPECT_EQ(HoleOf(pFar), (Hole{0, 0, 0, 0}));
  EXPECT_EQ(HoleOf(pAway), (Hole{0, 0, 0, 0}));

  CHoleInfo everyPad(GetICreateGraphicObj(), 0, 300);
  ASSERT_TRUE(everyPad.MatchPads(m_pCopper, pDrill, nullptr, FALSE));
  EXPECT_EQ(HoleOf(pFar), (Hole{0, 0, 3000, 3000}));
  EXPECT_EQ(ResetFeatureExtraInfo(m_pCopper), 1);
  EXPECT_EQ(HoleOf(pUnder), (Hole{0, 0, 0, 0}));
  pDrill->Release();
}

TEST_F(HoleMaskInfoTest, OldAndNewHolesOnOnePad) {
  struct Case {
    const char* name;
    Hole first, second, expected;
  } const cases[] = {
      {"smaller inside larger", {0, 0, 4000, 4000}, {0, 0, 3000, 3000}, {0, 0, 3000, 3000}},
      {"larger over smaller", {0, 0, 3000, 3000}, {0, 0, 4000, 4000}, {0, 0, 3000, 3000}},
      {"end to end along x", {-1000, 0, 2000, 2000}, {1000, 0, 2000, 2000}, {0, 0, 4000, 2000}},
      {"end to end along y", {0, -1000, 2000, 2000}, {0, 1000, 2000, 2000}, {0, 0, 2000, 4000}},
      // Crossing holes: the larger area wins, 3150000 against 3000000.
      {"crossing, larger area", {0, 0, 3000, 1000}, {0, 0, 1500, 2100}, {0, 0, 1500, 2100}},
      {"crossing, smaller area", {0, 0, 3000, 1000}, {0, 0, 1400, 2100}, {0, 0, 3000, 1000}},
  };
  for (const Case& c : cases) {
    IPad* pPad = AddPad(0, 0);
    IDCodeManager* pApertures = m_pCopper->GetDCodeManager();
    CHoleInfo::GiveHole(pPad, pApertures, POINT{c.first.x, c.first.y}, c.first.w, c.first.h);
    CHoleInfo::GiveHole(pPad, pApertures, POINT{c.second.x, c.second.y}, c.second.w, c.second.h);
    EXPECT_EQ(HoleOf(pPad), c.expected) << c.name;
  }
}

class MaskInfoTest : public HoleMaskInfoTest {
protected:
  void SetUp() override {
    HoleMaskInfoTest::SetUp();
    m_pMask = GetICreateGraphicObj()->CreatePhysicLayer();
    m_pOpen = m_pMask->AddLogicLayer();
    m_pOpen->SetPolarity(1);
    m_pClear = m_pMask->AddLogicLayer();
    m_pClear->SetPolarity(0);
    // A far opening gives the mask layer its extent whatever the test adds.
    AddOpening(m_pOpen, 200000, 200000, 1000);
  }
  void TearDown() override {
    m_pMask->Release();
    HoleMaskInfoTest::TearDown();
  }
  void AddOpening(ILogicLayer* pLogic, LONG x, LONG y, LONG nSide) {
    const int nDCode = m_pMask->GetDCodeManager()->AddRect(nSide, nSide, 0.0f, -1, 0);
    pLogic->AddPad()->SetCenterAndDCode(POINT{x, y}, nDCode);
  }
  BOOL Run() {
    CMaskInfo mask;
    return mask.Create(m_pCopper, m_pMask, GetICreateGraphicObj(), nullptr);
  }

  IPhysicLayer* m_pMask = nullptr;
  ILogicLayer* m_pOpen = nullptr;
  ILogicLayer* m_pClear = nullptr;
};

TEST_F(MaskInfoTest, OpeningsSetTheAccessRectangleAndTheFlag) {
  IPad* pCovered = AddPad(0, 0);
  IPad* pOpen = AddPad(20000, 0);
  IPad* pDrilled = AddPad(40000, 0);
  IPad* pCleared = AddPad(60000, 0);
  pCovered->SetMask(TRUE);
  const RECT rcOld = {-10, -10, 10, 10};
  pCovered->SetAccessRect(&rcOld);
  const POINT origin = {40000, 0};
  pDrilled->SetHole(&origin, 3000, 3000);
  AddOpening(m_pOpen, 20000, 0, 8000);
  AddOpening(m_pOpen, 40000, 0, 2500);  // narrower than the 30 mil hole
  AddOpening(m_pOpen, 60000, 0, 8000);
  AddOpening(m_pClear, 60000, 0, 9000);  // drawn clear over the opening
  ASSERT_TRUE(Run());
  RECT rc;
  EXPECT_FALSE(pCovered->IsMask());
  EXPECT_FALSE(pCovered->GetAccessRect(&rc));
  EXPECT_TRUE(pOpen->IsMask());
  ASSERT_TRUE(pOpen->GetAccessRect(&rc));
  EXPECT_EQ(CRect(rc), CRect(17000, -3000, 23000, 3000));
  EXPECT_FALSE(pDrilled->IsMask());
  ASSERT_TRUE(pDrilled->GetAccessRect(&rc));
  EXPECT_EQ(CRect(rc), CRect(38750, -1250, 41250, 1250));
  EXPECT_FALSE(pCleared->IsMask());
  EXPECT_FALSE(pCleared->GetAccessRect(&rc));
  EXPECT_EQ(pOpen->GetItemData(), 0);
}

// A round pad under four small openings: two side by side in the same rows, one further down and one
// in the corner of the pad's rectangle, clear of its copper. The access rectangle gathers the three
// the copper meets, the one met after another in a row and the one met rows later alike.
TEST_F(MaskInfoTest, APadGathersEveryOpeningItsCopperMeetsAndNoneBesideIt) {
  IPad* pPad = AddPad(0, 0);
  AddOpening(m_pOpen, -1500, -1500, 1000);
  AddOpening(m_pOpen, 0, -1500, 1000);
  AddOpening(m_pOpen, 1000, 2000, 800);
  AddOpening(m_pOpen, 2800, -2800, 300);
  ASSERT_TRUE(Run());
  RECT rc;
  EXPECT_TRUE(pPad->IsMask());
  ASSERT_TRUE(pPad->GetAccessRect(&rc));
  EXPECT_EQ(CRect(rc), CRect(-2000, -2000, 1400, 2400));
}

TEST_F(MaskInfoTest, AnEmptyMaskLayerFailsAndLeavesThePads) {
  IPad* pPad = AddPad(0, 0);
  pPad->SetMask(TRUE);
  IPhysicLayer* pEmpty = GetICreateGraphicObj()->CreatePhysicLayer();
  CMaskInfo mask;
  EXPECT_FALSE(mask.Create(m_pCopper, pEmpty, GetICreateGraphicObj(), nullptr));
  EXPECT_TRUE(pPad->IsMask());
  pEmpty->Release();
}

// Two pairs of pads under their openings are painted on a block or two however far apart the
// pairs lie, up to the end of the coordinate range: the work follows the pads and openings, not
// the area between.
// A copper layer of pads and a mask layer of openings of their own, for boards laid out by a test.
struct PadsAndMask {
  CQvRef<IPhysicLayer> copper{GetICreateGraphicObj()->CreatePhysicLayer()};
  CQvRef<IPhysicLayer> mask{GetICreateGraphicObj()->CreatePhysicLayer()};
  ILogicLayer* pPads = PositiveLayer(copper.Get());
  ILogicLayer* pOpen = PositiveLayer(mask.Get());

  static ILogicLayer* PositiveLayer(IPhysicLayer* pLayer) {
    ILogicLayer* pLogic = pLayer->AddLogicLayer();
    pLogic->SetPolarity(1);
    return pLogic;
  }
};

TEST_F(MaskInfoTest, FarApartPadsPaintTheBlocksTheyRead) {
  for (const LONG nApart : {200000, 2000000, 200000000, 2000000000}) {
    SCOPED_TRACE(nApart);
    const PadsAndMask board;
    IPhysicLayer* pCopper = board.copper.Get();
    IPhysicLayer* pMask = board.mask.Get();
    ILogicLayer* pPads = board.pPads;
    ILogicLayer* pOpen = board.pOpen;
    const int nPad = pCopper->GetDCodeManager()->AddCircle(6000, -1, 0);
    const int nOpening = pMask->GetDCodeManager()->AddRect(8000, 8000, 0.0f, -1, 0);
    for (const LONG x : {LONG{0}, LONG{20000}, nApart, nApart + 20000}) {
      pPads->AddPad()->SetCenterAndDCode(POINT{x, 0}, nPad);
      pOpen->AddPad()->SetCenterAndDCode(POINT{x, 0}, nOpening);
    }
    CMaskInfo info;
    EXPECT_TRUE(info.Create(pCopper, pMask, GetICreateGraphicObj(), nullptr));
    EXPECT_LE(info.GetPaintedBlockCount(), 2);
    for (int i = 0; i < pPads->GetPadCount(); ++i) EXPECT_TRUE(pPads->GetPad(i)->IsMask()) << i;
  }
}

// Parts 100 inches apart on a diagonal, their pads under no opening of their own, and long mask
// features: lines across the diagonal through the first pad of every even part, a line along it
// through the second pads of the first half, one beside it 20 mil clear of every pad, one along
// the bottom edge, an arc through the first pad of part 5 and a thin surface across the second
// pad of part 31. Exactly the pads they cross open, and each feature goes only to the blocks of
// the parts it passes, not to every block under its rectangle.
TEST_F(MaskInfoTest, LongFeaturesOpenThePadsTheyCrossAndReachOnlyTheirBlocks) {
  constexpr int kParts = 40;
  constexpr LONG kStep = 10000000;
  constexpr LONG kSize = (kParts - 1) * kStep;
  const PadsAndMask board;
  const CQvRef<IPhysicLayer>& copper = board.copper;
  const CQvRef<IPhysicLayer>& mask = board.mask;
  ILogicLayer* pPads = board.pPads;
  ILogicLayer* pOpen = board.pOpen;
  const int nPad = copper->GetDCodeManager()->AddCircle(6000, -1, 0);
  const int nTrack = mask->GetDCodeManager()->AddCircle(500, -1, 0);
  for (int i = 0; i < kParts; ++i) {
    pPads->AddPad()->SetCenterAndDCode(POINT{i * kStep, i * kStep}, nPad);
    pPads->AddPad()->SetCenterAndDCode(POINT{i * kStep + 10000, i * kStep}, nPad);
  }
  const auto line = [&](POINT a, POINT b) { pOpen->AddLine()->Set(a, b, nTrack); };
  for (int i = 0; i < kParts; i += 2)
    line({i * kStep - kSize, i * kStep + kSize}, {i * kStep + kSize, i * kStep - kSize});
  line({-kStep / 2, -kStep / 2 - 10000}, {kSize / 2, kSize / 2 - 10000});
  line({-kStep, -kStep + 7500}, {kSize + kStep, kSize + kStep + 7500});
  line({-kStep, -100000}, {kSize + kStep, -100000});
  const LONG r = 3 * kStep;
  pOpen->AddArc()->Set(POINT{5 * kStep + r, 5 * kStep}, r, 120.0f, 120.0f, nTrack);
  const POINT c = {31 * kStep + 10000, 31 * kStep};
  const LONG l = 5 * kStep;
  const POINT band[4] = {{c.x - l - 700, c.y + l - 700},
                         {c.x + l - 700, c.y - l - 700},
                         {c.x + l + 700, c.y - l + 700},
                         {c.x - l + 700, c.y + l + 700}};
  pOpen->AddSurface()->SetOutline(band, 4, 0);
  CMaskInfo info;
  ASSERT_TRUE(info.Create(copper.Get(), mask.Get(), GetICreateGraphicObj(), nullptr));
  for (int i = 0; i < kParts; ++i) {
    EXPECT_EQ(pPads->GetPad(2 * i)->IsMask() != FALSE, i % 2 == 0 || i == 5) << "first pad of part " << i;
    EXPECT_EQ(pPads->GetPad(2 * i + 1)->IsMask() != FALSE, i < kParts / 2 || i == 31) << "second pad of part " << i;
  }
  // The features pass 20 + 20 + 40 + 1 + 1 + 1 parts; a part's pads lie on four blocks at most.
  EXPECT_LE(info.GetFilingCount(), 4 * 83);
  EXPECT_GE(info.GetFilingCount(), 80);
}

// A mask line 1, 60 or 600 inches wide, either over one pad with 1,000 pads 3 inches apart in a
// row 1,000 inches away (a small opening beyond them keeps them on the mask raster), or along 100
// parts 100 inches apart on a diagonal: the blocks each piece of the line reaches are looked up
// among the pads' blocks in the pads' own order, so the look-ups follow the blocks met, not the
// blocks under the pieces' rectangles (hundreds to tens of thousands a piece) nor every pad's
// block for every piece.
TEST_F(MaskInfoTest, WideLinesLookUpThePadBlocksTheyMeetNotTheirRectangles) {
  constexpr LONG kInch = 100000;
  for (const LONG nWidth : {kInch, 60 * kInch, 600 * kInch}) {
    for (const bool bAlong : {false, true}) {
      SCOPED_TRACE(testing::Message() << nWidth / kInch << " in wide, " << (bAlong ? "along" : "over one pad"));
      const PadsAndMask board;
      const CQvRef<IPhysicLayer>& copper = board.copper;
      const CQvRef<IPhysicLayer>& mask = board.mask;
      ILogicLayer* pPads = board.pPads;
      ILogicLayer* pOpen = board.pOpen;
      const int nPad = copper->GetDCodeManager()->AddCircle(3000, -1, 0);
      const int nTrack = mask->GetDCodeManager()->AddCircle(nWidth, -1, 0);
      int nCovered = 0;
      if (bAlong) {
        nCovered = 100;
        for (int i = 0; i < nCovered; ++i)
          pPads->AddPad()->SetCenterAndDCode(POINT{i * 100 * kInch, i * 100 * kInch}, nPad);
        pOpen->AddLine()->Set(POINT{-kInch, -kInch}, POINT{nCovered * 100 * kInch, nCovered * 100 * kInch}, nTrack);
      } else {
        pPads->AddPad()->SetCenterAndDCode(POINT{0, 0}, nPad);
        for (int i = 0; i < 1000; ++i) pPads->AddPad()->SetCenterAndDCode(POINT{i * 3 * kInch, 1000 * kInch}, nPad);
        pOpen->AddLine()->Set(POINT{-2000 * kInch, 0}, POINT{2000 * kInch, 0}, nTrack);
        pOpen->AddPad()->SetCenterAndDCode(POINT{-100 * kInch, 1100 * kInch},
                                           mask->GetDCodeManager()->AddRect(1000, 1000, 0.0f, -1, 0));
        nCovered = 1;
      }
      CMaskInfo info;
      ASSERT_TRUE(info.Create(copper.Get(), mask.Get(), GetICreateGraphicObj(), nullptr));
      for (int i = 0; i < pPads->GetPadCount(); ++i) EXPECT_EQ(pPads->GetPad(i)->IsMask() != FALSE, i < nCovered) << i;
      EXPECT_GE(info.GetFilingCount(), nCovered);
      EXPECT_LE(info.GetFilingCount(), 4 * nCovered);
      EXPECT_LE(info.GetBlockLookupCount(), 64 + 16 * info.GetFilingCount());
    }
  }
}

// A mask line 60 inches wide along 200 pads 20 inches apart on a diagonal, three under each of its
// widths: the line is walked in pieces several widths long, so a pad's block is looked up by about
// one or two of them, not by every piece whose reach holds it.
TEST_F(MaskInfoTest, AWideLineAlongCloseBlocksLooksEachUpAFewTimes) {
  constexpr LONG kInch = 100000;
  constexpr int kPads = 200;
  const PadsAndMask board;
  const int nPad = board.copper->GetDCodeManager()->AddCircle(3000, -1, 0);
  const int nTrack = board.mask->GetDCodeManager()->AddCircle(60 * kInch, -1, 0);
  for (int i = 0; i < kPads; ++i) board.pPads->AddPad()->SetCenterAndDCode(POINT{i * 20 * kInch, i * 20 * kInch}, nPad);
  board.pOpen->AddLine()->Set(POINT{-kInch, -kInch}, POINT{kPads * 20 * kInch, kPads * 20 * kInch}, nTrack);
  CMaskInfo info;
  ASSERT_TRUE(info.Create(board.copper.Get(), board.mask.Get(), GetICreateGraphicObj(), nullptr));
  for (int i = 0; i < kPads; ++i) EXPECT_TRUE(board.pPads->GetPad(i)->IsMask()) << i;
  EXPECT_GE(info.GetFilingCount(), kPads);
  EXPECT_LE(info.GetBlockLookupCount(), 4 * info.GetFilingCount());
}

// Thirty mask lines 60 inches wide along 20 parts 100 inches apart on a diagonal, every line over
// every pad, then nothing, a negative line as wide over them all, or a small opening on the first
// pad: a block's painting starts at the last feature that hides the ones before it (for the small
// opening, the line before it), and the ones before it are not even filed there, so the filings
// and the features painted follow the blocks and not the lines times the blocks, and the openings
// are those of painting every feature.
TEST_F(MaskInfoTest, AFeatureOverAllOfABlocksPadsHidesTheOnesPaintedBeforeIt) {
  constexpr LONG kInch = 100000;
  constexpr int kParts = 20;
  constexpr int kLines = 30;
  enum AFTER { NOTHING, NEGATIVE_LINE, SMALL_OPENING };
  for (const AFTER after : {NOTHING, NEGATIVE_LINE, SMALL_OPENING}) {
    SCOPED_TRACE(after);
    const PadsAndMask board;
    ILogicLayer* pPads = board.pPads;
    const int nPad = board.copper->GetDCodeManager()->AddCircle(6000, -1, 0);
    const int nWide = board.mask->GetDCodeManager()->AddCircle(60 * kInch, -1, 0);
    for (int i = 0; i < kParts; ++i) {
      pPads->AddPad()->SetCenterAndDCode(POINT{i * 100 * kInch, i * 100 * kInch}, nPad);
      pPads->AddPad()->SetCenterAndDCode(POINT{i * 100 * kInch + 10000, i * 100 * kInch}, nPad);
    }
    const POINT from = {-kInch, -kInch};
    const POINT to = {kParts * 100 * kInch, kParts * 100 * kInch};
    for (int k = 0; k < kLines; ++k)
      board.pOpen->AddLine()->Set(POINT{from.x + 1000 * k, from.y}, POINT{to.x + 1000 * k, to.y}, nWide);
    if (after == NEGATIVE_LINE) {
      ILogicLayer* pClear = board.mask->AddLogicLayer();
      pClear->SetPolarity(0);
      pClear->AddLine()->Set(from, to, nWide);
    }
    if (after == SMALL_OPENING)
      board.pOpen->AddPad()->SetCenterAndDCode(POINT{0, 0},
                                               board.mask->GetDCodeManager()->AddRect(2000, 2000, 0.0f, -1, 0));
    CMaskInfo info;
    ASSERT_TRUE(info.Create(board.copper.Get(), board.mask.Get(), GetICreateGraphicObj(), nullptr));
    for (int i = 0; i < pPads->GetPadCount(); ++i) {
      IPad* pPad = pPads->GetPad(i);
      RECT rcPad;
      pPad->GetRectByDCode(&rcPad, board.copper->GetDCodeManager());
      RECT rcAccess;
      EXPECT_EQ(pPad->IsMask() != FALSE, after != NEGATIVE_LINE) << i;
      ASSERT_EQ(pPad->GetAccessRect(&rcAccess) != FALSE, after != NEGATIVE_LINE) << i;
      if (after != NEGATIVE_LINE) {
        EXPECT_EQ(CRect(rcAccess), CRect(rcPad)) << i;
      }
    }
    EXPECT_GE(info.GetPaintedBlockCount(), kParts);
    EXPECT_LE(info.GetFilingCount(), 3LL * info.GetPaintedBlockCount());
    EXPECT_LE(info.GetPaintedFeatureCount(), 3LL * info.GetPaintedBlockCount());
  }
}

// A soldermask surface's voids lie over it in their order, each over the ones before it: a pad
// under a cut-out stays closed unless an island after the cut-out covers it, and one under an
// island opens unless a cut-out after the island takes it; each board alone and all of them side
// by side, so that blocks hold pads of several.
TEST_F(MaskInfoTest, ASurfacesVoidsOpenAndClosePadsInTheirOrder) {
  for (const std::vector<voidboards::Case>& surfaces : voidboards::Boards()) {
    const PadsAndMask board;
    const int nPad = board.copper->GetDCodeManager()->AddCircle(3000, -1, 0);
    struct Placed {
      IPad* pPad;
      const char* name;
      voidboards::PadUnder pad;
    };
    std::vector<Placed> placed;
    for (const voidboards::Case& c : surfaces) {
      voidboards::AddSurface(board.pOpen, c);
      for (const voidboards::PadUnder& pad : c.pads) {
        IPad* pPad = board.pPads->AddPad();
        pPad->SetCenterAndDCode(pad.at, nPad);
        placed.push_back({pPad, c.name, pad});
      }
    }
    CMaskInfo info;
    ASSERT_TRUE(info.Create(board.copper.Get(), board.mask.Get(), GetICreateGraphicObj(), nullptr));
    for (const Placed& p : placed) {
      EXPECT_EQ(p.pPad->IsMask() != FALSE, p.pad.nPiece >= 0)
          << p.name << (surfaces.size() > 1 ? ", side by side" : "") << ": pad at " << p.pad.at.x << "," << p.pad.at.y;
    }
  }
}

// A pad in the middle of a cut-out turned 17 degrees round it, in a soldermask surface, and a
// second pad above the surface opened by a round flash: the block holding both is painted through
// a clip of two bands, and the cut-out keeps the first pad closed on the later band as it does
// without the second pad.
TEST_F(MaskInfoTest, ACutOutKeepsItsPadClosedOnTheLaterBandOfAClip) {
  const auto at = [](double fMils) { return static_cast<LONG>(std::lround(fMils * UNITS_PER_MIL)); };
  for (const bool bSecondPad : {false, true}) {
    SCOPED_TRACE(bSecondPad ? "with the second pad" : "alone");
    const PadsAndMask board;
    const POINT centre = {at(3130.56), at(5520.28)};
    IPad* pFirst = board.pPads->AddPad();
    pFirst->SetCenterAndDCode(centre, board.copper->GetDCodeManager()->AddRect(at(80), at(40), 0.0f, -1, 0));
    ISurface* pSurface = board.pOpen->AddSurface();
    const POINT rect[4] = {{at(1000), at(4000)}, {at(6000), at(4000)}, {at(6000), at(7200)}, {at(1000), at(7200)}};
    pSurface->SetOutline(rect, 4, 0);
    std::vector<POINT> cutOut;
    const double fTurn = 17 * PI_DOUBLE / 180;
    for (const double fCorner : {45.0, 135.0, 225.0, 315.0}) {
      const double a = fTurn + fCorner * PI_DOUBLE / 180;
      const double r = 283 / std::sqrt(2.0);
      cutOut.push_back(POINT{centre.x + at(r * std::cos(a)), centre.y + at(r * std::sin(a))});
    }
    pSurface->AddVoid(cutOut.data(), 4, 0);
    IPad* pSecond = nullptr;
    if (bSecondPad) {
      const POINT second = {at(3406.81), at(7446.47)};
      pSecond = board.pPads->AddPad();
      pSecond->SetCenterAndDCode(second, board.copper->GetDCodeManager()->AddCircle(at(200), -1, 0));
      board.pOpen->AddPad()->SetCenterAndDCode(second, board.mask->GetDCodeManager()->AddCircle(at(300), -1, 0));
    }
    CMaskInfo info;
    ASSERT_TRUE(info.Create(board.copper.Get(), board.mask.Get(), GetICreateGraphicObj(), nullptr));
    EXPECT_FALSE(pFirst->IsMask());
    RECT rc;
    EXPECT_FALSE(pFirst->GetAccessRect(&rc));
    if (pSecond != nullptr) {
      EXPECT_TRUE(pSecond->IsMask());
    }
  }
}

// A pad's record: its access rectangle (empty without one) and its flag.
struct Record {
  CRect rcAccess;
  bool bMask;
  bool operator==(const Record&) const = default;
};

void PrintTo(const Record& r, std::ostream* pOut) {
  *pOut << (r.bMask ? "open " : "closed ") << r.rcAccess.left << "," << r.rcAccess.top << " " << r.rcAccess.right << ","
        << r.rcAccess.bottom;
}

std::vector<Record> RecordsOf(ILogicLayer* pPads) {
  std::vector<Record> records;
  for (int i = 0; i < pPads->GetPadCount(); ++i) {
    RECT rc = {0, 0, 0, 0};
    IPad* pPad = pPads->GetPad(i);
    const bool bAccess = pPad->GetAccessRect(&rc) != FALSE;
    records.push_back(Record{bAccess ? CRect(rc) : CRect(0, 0, 0, 0), pPad->IsMask() != FALSE});
  }
  return records;
}

// The records of painting the whole mask layer on every block, every pad read on every block it
// shows in: the step as it is laid down, without passing over any block or feature. The pads have
// no holes and lie away from the ends of the range.
std::vector<Record> PaintEveryBlock(IPhysicLayer* pCopper, ILogicLayer* pPads, IPhysicLayer* pMask) {
  RECT rcMask;
  EXPECT_TRUE(pMask->GetRect(&rcMask, FALSE, nullptr, TRUE, TRUE));
  const CQvRef<IDibBlock> blocks(CreateIDibBlock());
  EXPECT_TRUE(blocks->Create(&rcMask, 100, 1, 3000));
  const CQvRef<IZoom> tileZoom(CreateZoom());
  const CQvRef<IZoom> canvasZoom(CreateZoom());
  const CQvRef<IDib> canvas(CreateIDib());
  EXPECT_TRUE(canvas->Create(500, 500, 32));
  SIZE size = {500, 500};
  canvasZoom->SetClientSize(&size);
  const CQvRef<IIndexPainter> painter(GetICreateGraphicObj()->CreateIndexPainter());
  const CQvRef<IDraw> draw(GetICreateGraphicObj()->CreateDraw());
  std::vector<CRect> open(static_cast<size_t>(pPads->GetPadCount()), CRect(0, 0, 0, 0));
  int nRows = 0;
  int nColumns = 0;
  blocks->GetBlockCount(&nRows, &nColumns);
  for (int r = 0; r < nRows; ++r) {
    for (int c = 0; c < nColumns; ++c) {
      CDC* pDC = blocks->BeginBlock(0, tileZoom.Get(), r, c);
      CPtrArray features;
      painter->DrawLayer(pDC, tileZoom.Get(), pMask, TRUE, 0, &features, TRUE, TRUE, FALSE);
      blocks->EndBlock();
      IDib* pTileDib = blocks->GetDib();
      const CSize tile = pTileDib->GetSize();
      const auto* pTile = reinterpret_cast<const DWORD*>(pTileDib->GetBits(nullptr));
      for (int i = 0; i < pPads->GetPadCount(); ++i) {
        IPad* pPad = pPads->GetPad(i);
        RECT rcPad;
        pPad->GetRectByDCode(&rcPad, pCopper->GetDCodeManager());
        if (!tileZoom->IsRectVisible(&rcPad)) continue;
        RECT rcWindow = {rcPad.left, rcPad.top, rcPad.left + 50000, rcPad.top + 50000};
        canvasZoom->SetViewRect(&rcWindow);
        CRect r1 = rcPad;
        CRect r2 = rcPad;
        canvasZoom->LPtoDP(&r1);
        tileZoom->LPtoDP(&r2);
        r2.right = r2.left + r1.Width();
        r2.bottom = r2.top + r1.Height();
        const int dl = std::max({0, -r1.left, -r2.left});
        const int dt = std::max({0, -r1.top, -r2.top});
        const int dr = std::max({0, r1.right - 500, r2.right - tile.cx});
        const int db = std::max({0, r1.bottom - 500, r2.bottom - tile.cy});
        r1.DeflateRect(dl, dt, dr, db);
        r2.DeflateRect(dl, dt, dr, db);
        if (r1.IsRectEmpty()) continue;
        CDC* pCanvasDC = canvas->GetDC(0, TRUE);
        draw->DrawPad(pCanvasDC, canvasZoom.Get(), pPad, pCopper->GetDCodeManager(), 255);
        canvas->ReleaseDC();
        const auto* pCanvas = reinterpret_cast<const DWORD*>(canvas->GetBits(nullptr));
        for (int dy = 0; dy < r1.Height(); ++dy) {
          for (int dx = 0; dx < r1.Width(); ++dx) {
            const DWORD k = pTile[static_cast<size_t>(r2.top + dy) * tile.cx + r2.left + dx];
            if (pCanvas[static_cast<size_t>(r1.top + dy) * 500 + r1.left + dx] == 0 || k == 0) continue;
            if (k >= static_cast<DWORD>(features.GetSize())) continue;
            RECT rcOpening;
            static_cast<IGraphicFeature*>(features[k])->GetRectByDCode(&rcOpening, pMask->GetDCodeManager());
            open[static_cast<size_t>(i)] |= rcOpening;
          }
        }
      }
    }
  }
  std::vector<Record> records;
  for (int i = 0; i < pPads->GetPadCount(); ++i) {
    RECT rcPad;
    pPads->GetPad(i)->GetRectByDCode(&rcPad, pCopper->GetDCodeManager());
    CRect rcAccess;
    const bool bAccess =
        !open[static_cast<size_t>(i)].IsRectEmpty() && rcAccess.IntersectRect(&rcPad, &open[static_cast<size_t>(i)]);
    records.push_back(Record{bAccess ? rcAccess : CRect(0, 0, 0, 0), bAccess});
  }
  return records;
}

// Boards where the step passes over blocks and features (rings in cut-outs, wide lines over a grid,
// a surface of many points, lines and surfaces of every kind at random over a negative layer, a
// plane with clearances over and beside the pads) give
// every pad the record that painting every feature on every block gives it.
TEST(MaskRecordsTest, PassingOverBlocksAndFeaturesGivesTheRecordsOfPaintingEverything) {
  using maskboards::kInch;
  using maskboards::kMil;
  const auto rings = [](maskboards::Board& board) { maskboards::Build(board, maskboards::RINGS, 16); };
  const auto grid = [](maskboards::Board& board) { maskboards::Build(board, maskboards::WIDE_GRID, 49, 0, 3 * kInch); };
  // A wavy disc of 5,000 points with a cut-out, over parts inside it, across its edge and beyond.
  const auto surface = [](maskboards::Board& board) {
    std::vector<POINT> outline;
    for (int i = 0; i < 5000; ++i) {
      const double a = 2 * PI_DOUBLE * i / 5000;
      const double r = 3 * kInch + (i % 2 == 0 ? 0 : 20 * kMil);
      outline.push_back(
          POINT{static_cast<LONG>(std::lround(r * std::cos(a))), static_cast<LONG>(std::lround(r * std::sin(a)))});
    }
    ISurface* pSurface = board.AddSurface(outline);
    const std::vector<POINT> cutout = maskboards::Square(kInch, kInch / 2, kInch / 3);
    pSurface->AddVoid(cutout.data(), 4, 0);
    for (int i = 0; i < 40; ++i) board.AddPart(POINT{(i % 8) * 900 * kMil - 3 * kInch, (i / 8) * kInch - 2 * kInch});
  };
  // Parts on a grid under lines of every width, round and square, along the axes and across,
  // surfaces with cut-outs and islands, and negative lines and surfaces over them.
  const auto mixed = [](maskboards::Board& board) {
    for (int i = 0; i < 64; ++i) board.AddPart(POINT{(i % 8) * 700 * kMil, (i / 8) * 900 * kMil});
    std::mt19937 random(7);
    std::uniform_int_distribution<LONG> coordinate(-kInch, 7 * kInch);
    std::uniform_int_distribution<LONG> width(10 * kMil, 4 * kInch);
    IDCodeManager* pApertures = board.mask->GetDCodeManager();
    ILogicLayer* pClear = board.mask->AddLogicLayer();
    pClear->SetPolarity(0);
    ILogicLayer* pAgain = board.mask->AddLogicLayer();
    pAgain->SetPolarity(1);
    for (ILogicLayer* pLogic : {board.pMask, pClear, pAgain}) {
      for (int k = 0; k < 12; ++k) {
        const LONG w = width(random);
        const int nTrack = k % 3 == 0 ? pApertures->AddRect(w, w / 2, 0.0f, -1, 0) : pApertures->AddCircle(w, -1, 0);
        POINT a = {coordinate(random), coordinate(random)};
        POINT b = {coordinate(random), coordinate(random)};
        if (k % 4 == 0) b.y = a.y;
        pLogic->AddLine()->Set(a, b, nTrack);
      }
      for (int k = 0; k < 3; ++k) {
        const LONG cx = coordinate(random);
        const LONG cy = coordinate(random);
        const LONG nHalf = width(random);
        ISurface* pSurface = pLogic->AddSurface();
        const std::vector<POINT> outline = maskboards::Square(cx, cy, nHalf);
        pSurface->SetOutline(outline.data(), 4, 0);
        const std::vector<POINT> cutout = maskboards::Square(cx + nHalf / 4, cy, nHalf / 2);
        pSurface->AddVoid(cutout.data(), 4, 0);
        const std::vector<POINT> island = maskboards::Square(cx + nHalf / 4, cy, nHalf / 5);
        pSurface->AddVoid(island.data(), 4, 1);
      }
    }
  };
  const auto zigzag = [](maskboards::Board& board) { maskboards::Build(board, maskboards::ZIGZAG_ROW, 4); };
  const auto comb = [](maskboards::Board& board) { maskboards::Build(board, maskboards::COMB_ACROSS, 6); };
  // Parts round a circle 9 inches across, a circle through their first pins and half of one,
  // wider, through their second.
  const auto arc = [](maskboards::Board& board) {
    constexpr LONG kRadius = 4500 * kMil;
    for (int i = 0; i < 24; ++i) {
      const double a = 2 * PI_DOUBLE * i / 24;
      board.AddPart(POINT{static_cast<LONG>(std::lround(kRadius * std::cos(a))),
                          static_cast<LONG>(std::lround(kRadius * std::sin(a)))});
    }
    IDCodeManager* pApertures = board.mask->GetDCodeManager();
    board.pMask->AddArc()->Set(POINT{0, 0}, kRadius, 0.0f, 360.0f, pApertures->AddCircle(20 * kMil, -1, 0));
    board.pMask->AddArc()->Set(POINT{100 * kMil, 0}, kRadius, 30.0f, 180.0f, pApertures->AddCircle(40 * kMil, -1, 0));
  };
  // A plane with clearances beside, across and over the pads, some holding an island, and more of
  // them where no pad lies.
  const auto plane = [](maskboards::Board& board) {
    maskboards::BuildAway(board, maskboards::PLANE, 25, true);
    ISurface* pPlane = board.pMask->GetSurface(0);
    for (int i = 0; i < 25; ++i) {
      const POINT p = {(i % 5) * kInch / 2 + (i % 3) * 20 * kMil, (i / 5) * kInch / 2 + (i % 4) * 15 * kMil};
      const std::vector<POINT> clearance = maskboards::Square(p.x, p.y, (20 + 10 * (i % 3)) * kMil);
      pPlane->AddVoid(clearance.data(), 4, 0);
      if (i % 2 != 0) continue;
      const std::vector<POINT> island = maskboards::Square(p.x + 5 * kMil, p.y, 8 * kMil);
      pPlane->AddVoid(island.data(), 4, 1);
    }
  };
  const struct {
    const char* name;
    void (*build)(maskboards::Board&);
  } cases[] = {{"rings", rings},        {"wide grid", grid},   {"surface", surface}, {"mixed", mixed},
               {"zig-zag row", zigzag}, {"comb across", comb}, {"wide arc", arc},    {"plane", plane}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    maskboards::Board board;
    c.build(board);
    CMaskInfo info;
    ASSERT_TRUE(info.Create(board.copper.Get(), board.mask.Get(), GetICreateGraphicObj(), nullptr));
    const std::vector<Record> records = RecordsOf(board.pCopper);
    const std::vector<Record> expected = PaintEveryBlock(board.copper.Get(), board.pCopper, board.mask.Get());
    int nOpen = 0;
    for (size_t i = 0; i < records.size(); ++i) {
      EXPECT_EQ(records[i], expected[i]) << "pad " << i;
      nOpen += records[i].bMask ? 1 : 0;
    }
    EXPECT_GT(nOpen, 0);
  }
}

}  // namespace
