// Why a drill layer builds no outline: closed chains that make no region list their first
// points, an outline that does not span the layer lists the features no chain used, and large
// layers are answered whole.
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDrlCircle.h>
#include <boardkeep/IDrlHole.h>
#include <boardkeep/IDrlLayer.h>
#include <boardkeep/IDrlSlot.h>
#include <boardkeep/ISurface.h>
#include <common/QvRef.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "SlotLayouts.h"

namespace {

class RoutOutlineReasonTest : public ::testing::Test {
protected:
  void Add(LONG x1, LONG y1, LONG x2, LONG y2) { m_layer->AddDrlSlot()->Set(POINT{x1, y1}, POINT{x2, y2}, 0, 1); }
  void AddRectangle(LONG x, LONG y, LONG w, LONG h) {
    Add(x, y, x + w, y);
    Add(x + w, y, x + w, y + h);
    Add(x + w, y + h, x, y + h);
    Add(x, y + h, x, y);
  }
  /// The outline attempt with every out value; the reason stays -1 on success.
  BOOL Attempt() {
    m_nReason = -1;
    m_positions.RemoveAll();
    m_unused.RemoveAll();
    const CQvRef<ISurface> surface(GetICreateGraphicObj()->CreateSurface());
    return m_layer->GetOutline(surface.Get(), &m_nReason, &m_ptFail, &m_positions, &m_unused);
  }

  CQvRef<IDrlLayer> m_layer{GetICreateGraphicObj()->CreateDrlLayer()};
  int m_nReason = -1;
  POINT m_ptFail = {0, 0};
  CArray<POINT, POINT> m_positions;
  CPtrArray m_unused;
};

TEST_F(RoutOutlineReasonTest, ClosedChainsWithoutARegionListTheirFirstPoints) {
  // Two boards side by side: no loop holds all four extremes.
  AddRectangle(0, 0, 10000, 5000);
  AddRectangle(20000, 0, 10000, 5000);
  EXPECT_FALSE(Attempt());
  EXPECT_EQ(m_nReason, 2);
  ASSERT_EQ(m_positions.GetSize(), 2);
  EXPECT_EQ(m_positions[0].x, 0);
  EXPECT_EQ(m_positions[1].x, 20000);
  EXPECT_EQ(m_unused.GetSize(), 0);
}

TEST_F(RoutOutlineReasonTest, AnOutlineNotSpanningTheLayerListsTheFeaturesNoChainUsed) {
  AddRectangle(0, 0, 10000, 5000);
  Add(10000, 0, 0, 0);  // the first edge once more, the other way round: dropped
  IDrlFeature* pDuplicate = m_layer->GetFeature(4);
  IDrlHole* pHole = m_layer->AddDrlHole();
  pHole->Set(POINT{14000, 2500}, 1);  // beyond the routed edge
  m_layer->AddDrlCircle()->Set(POINT{5000, 2500}, 500, 0, 1);
  IDrlFeature* pCircle = m_layer->GetFeature(6);
  IDrlHole* pGone = m_layer->AddDrlHole();
  pGone->Set(POINT{16000, 2500}, 1);
  pGone->SetDeleted(TRUE);
  EXPECT_FALSE(Attempt());
  EXPECT_EQ(m_nReason, 3);
  ASSERT_EQ(m_unused.GetSize(), 3);  // in layer order, the deleted hole left out
  EXPECT_EQ(m_unused[0], pDuplicate);
  EXPECT_EQ(m_unused[1], static_cast<IDrlFeature*>(pHole));
  EXPECT_EQ(m_unused[2], pCircle);
  EXPECT_EQ(m_positions.GetSize(), 0);
}

TEST_F(RoutOutlineReasonTest, SuccessAndTheOtherReasonsLeaveTheListsEmpty) {
  AddRectangle(0, 0, 10000, 5000);
  EXPECT_TRUE(Attempt());
  EXPECT_EQ(m_nReason, -1);
  Add(0, 8000, 0, 9000);  // an open chain far away
  EXPECT_FALSE(Attempt());
  EXPECT_EQ(m_nReason, 1);
  EXPECT_EQ(m_positions.GetSize() + m_unused.GetSize(), 0);
}

// 100,000 slots in shuffled order: one routed loop, and 25,000 separate small squares. How the
// answer grows with the slots is timed by rout_outline_bench.
TEST_F(RoutOutlineReasonTest, AHundredThousandSlotsAreAnsweredWhole) {
  constexpr int kSlots = 100000;
  std::vector<bktest::SLOT> loop = bktest::SlotLoop(kSlots);
  std::vector<bktest::SLOT> squares = bktest::SlotSquares(kSlots);
  std::mt19937 random(7);
  for (auto* pSlots : {&loop, &squares}) {
    std::shuffle(pSlots->begin(), pSlots->end(), random);
    m_layer->RemoveAll();
    for (const bktest::SLOT& slot : *pSlots) Add(slot.from.x, slot.from.y, slot.to.x, slot.to.y);
    const BOOL bBuilt = Attempt();
    if (pSlots == &loop) {
      EXPECT_TRUE(bBuilt);
    } else {
      EXPECT_EQ(m_nReason, 2);
      EXPECT_EQ(m_positions.GetSize(), kSlots / 4);
    }
  }
}

}  // namespace
