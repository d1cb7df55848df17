// The nearest-neighbour walk of the drill writers: the tree search gives the plain search's order
// on random sets full of ties and on a table of small sets written out by hand, and the writer's
// reordering keeps short lists as they are.
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDrlHole.h>
#include <boardkeep/IDrlLayer.h>
#include <gtest/gtest.h>
#include <strakel/OutputExcellon.h>

#include <random>
#include <vector>

#include "output/NearestWalk.h"

namespace {

TEST(NearestWalkTest, TreeOrderEqualsPlainOrder) {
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

TEST(NearestWalkTest, SmallSetsWalkInTheirKnownOrder) {
  const struct {
    const char* pszCase;
    std::vector<POINT> points;
    std::vector<int> order;
  } cases[] = {
      {"none", {}, {}},
      {"one hole", {{5, 5}}, {0}},
      {"two holes", {{0, 0}, {3, 4}}, {0, 1}},
      {"ties go to the first in list order", {{0, 0}, {10, 0}, {-10, 0}, {0, 10}, {20, 0}}, {0, 1, 4, 3, 2}},
      {"four at one distance", {{0, 0}, {0, 10}, {10, 0}, {0, -10}, {-10, 0}, {6, 8}, {-8, 6}}, {0, 1, 5, 2, 3, 4, 6}},
      {"duplicates", {{0, 0}, {5, 5}, {0, 0}, {5, 5}, {0, 0}, {5, 5}}, {0, 2, 4, 1, 3, 5}},
      {"a row started in the middle", {{3, 0}, {1, 0}, {5, 0}, {2, 0}, {4, 0}, {0, 0}, {6, 0}}, {0, 3, 1, 5, 4, 2, 6}},
      {"equal axis and diagonal steps",
       {{0, 0}, {3, 0}, {0, 3}, {-3, 0}, {2, 2}, {0, -3}, {3, 3}},
       {0, 4, 6, 1, 2, 3, 5}},
      {"a duplicate of the start",
       {{100, 100}, {0, 0}, {200, 0}, {0, 200}, {200, 200}, {100, 100}, {100, 0}},
       {0, 5, 6, 1, 2, 4, 3}},
      // The last step is longer than the starting best: the walk goes on with the first left.
      {"beyond the starting best", {{0, 0}, {1, 0}, {2000000000, 0}, {2, 0}, {-2000000000, 5}}, {0, 1, 3, 2, 4}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NearestWalkOrder(c.points), c.order) << c.pszCase;
    EXPECT_EQ(NearestWalkOrderPlain(c.points), c.order) << c.pszCase;
  }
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
