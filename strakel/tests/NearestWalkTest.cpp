// The nearest-neighbour walk of the drill writers: the grid search gives the plain search's
// order on random sets full of ties, and the writer's reordering keeps short lists as they are.
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDrlHole.h>
#include <boardkeep/IDrlLayer.h>
#include <gtest/gtest.h>
#include <strakel/OutputExcellon.h>

#include <random>
#include <vector>

#include "output/NearestWalk.h"

namespace {

TEST(NearestWalkTest, GridOrderEqualsPlainOrder) {
  std::mt19937 random(7);
  // Coarse grids make many equal distances; wide ranges and clusters test the cell sizes.
  const struct {
    int nCount;
    int nRange;
    int nStep;
  } sets[] = {{1, 10, 1}, {2, 10, 1}, {50, 4, 1}, {400, 20, 5}, {2000, 1000000, 1000}, {3000, 2000000000, 1}};
  for (const auto& set : sets) {
    for (int nRound = 0; nRound < 3; ++nRound) {
      std::uniform_int_distribution<int> coord(-set.nRange / set.nStep, set.nRange / set.nStep);
      std::vector<POINT> points;
      for (int i = 0; i < set.nCount; ++i) points.push_back({coord(random) * set.nStep, coord(random) * set.nStep});
      ASSERT_EQ(NearestWalkOrder(points), NearestWalkOrderPlain(points)) << set.nCount << " " << set.nRange;
    }
  }
}

TEST(NearestWalkTest, TiesGoToTheFirstInListOrder) {
  const std::vector<POINT> points = {{0, 0}, {10, 0}, {-10, 0}, {0, 10}, {20, 0}};
  EXPECT_EQ(NearestWalkOrder(points), (std::vector<int>{0, 1, 4, 3, 2}));
}

TEST(NearestWalkTest, WriterKeepsTwoFeaturesAndWalksThree) {
  IDrlLayer* pLayer = GetICreateGraphicObj()->CreateDrlLayer();
  const POINT centres[] = {{0, 0}, {100, 0}, {10, 0}};
  for (const POINT& c : centres) pLayer->AddDrlHole()->Set(c, 1);
  CPtrArray features;
  features.Add(pLayer->GetFeature(0));
  features.Add(pLayer->GetFeature(1));
  COutputExcellon::OptimizeDrlPath(features);
  EXPECT_EQ(features[1], pLayer->GetFeature(1));
  features.Add(pLayer->GetFeature(2));
  COutputExcellon::OptimizeDrlPath(features);
  EXPECT_EQ(features[1], pLayer->GetFeature(2));
  EXPECT_EQ(features[2], pLayer->GetFeature(1));
  pLayer->Release();
}

}  // namespace
