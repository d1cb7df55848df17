// Why a drill layer builds no outline: closed chains that make no region list their first
// points, an outline that does not span the layer lists the features no chain used, and large
// layers answer in bounded time.
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDrlCircle.h>
#include <boardkeep/IDrlHole.h>
#include <boardkeep/IDrlLayer.h>
#include <boardkeep/IDrlSlot.h>
#include <boardkeep/ISurface.h>
#include <common/QvRef.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <vector>

namespace {

struct SLOT {
  POINT from;
  POINT to;
};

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

// 100,000 slots in shuffled order: one routed loop, and 25,000 separate small squares.
TEST_F(RoutOutlineReasonTest, AHundredThousandSlotsAnswerInBoundedTime) {
  constexpr int kPerSide = 25000;
  constexpr LONG kStep = 40;
  std::vector<SLOT> loop;
  const POINT corners[] = {{0, 0}, {kPerSide * kStep, 0}, {kPerSide * kStep, kPerSide * kStep}, {0, kPerSide * kStep}};
  for (int side = 0; side < 4; ++side) {
    const POINT a = corners[side];
    const POINT b = corners[(side + 1) % 4];
    for (int i = 0; i < kPerSide; ++i) {
      const POINT p = {a.x + (b.x - a.x) / kPerSide * i, a.y + (b.y - a.y) / kPerSide * i};
      const POINT q = {a.x + (b.x - a.x) / kPerSide * (i + 1), a.y + (b.y - a.y) / kPerSide * (i + 1)};
      loop.push_back({p, q});
    }
  }
  std::vector<SLOT> squares;
  for (int i = 0; i < kPerSide; ++i) {
    const LONG x = (i % 160) * 3000;
    const LONG y = (i / 160) * 3000;
    squares.push_back({{x, y}, {x + 1000, y}});
    squares.push_back({{x + 1000, y}, {x + 1000, y + 1000}});
    squares.push_back({{x + 1000, y + 1000}, {x, y + 1000}});
    squares.push_back({{x, y + 1000}, {x, y}});
  }
  std::mt19937 random(7);
  for (auto* pSlots : {&loop, &squares}) {
    std::shuffle(pSlots->begin(), pSlots->end(), random);
    m_layer->RemoveAll();
    for (const SLOT& slot : *pSlots) Add(slot.from.x, slot.from.y, slot.to.x, slot.to.y);
    const auto start = std::chrono::steady_clock::now();
    const BOOL bBuilt = Attempt();
    const double fSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LT(fSeconds, 10.0);
    if (pSlots == &loop) {
      EXPECT_TRUE(bBuilt);
    } else {
      EXPECT_EQ(m_nReason, 2);
      EXPECT_EQ(m_positions.GetSize(), kPerSide);
    }
  }
}

}  // namespace
