// The grid over part rectangles yields, for any point, exactly the rectangles a scan of the whole
// list would find, in list order: with parts of every size, one covering the whole board (which
// makes the grid coarser), points on edges and points outside.
#include "sign/PartAreaIndex.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

std::vector<int> Scan(const std::vector<RECT>& rects, POINT pt) {
  std::vector<int> found;
  for (size_t i = 0; i < rects.size(); ++i) {
    const RECT& rc = rects[i];
    const bool bIn = pt.x >= std::min(rc.left, rc.right) && pt.x <= std::max(rc.left, rc.right) &&
                     pt.y >= std::min(rc.top, rc.bottom) && pt.y <= std::max(rc.top, rc.bottom);
    if (bIn) found.push_back(static_cast<int>(i));
  }
  return found;
}

TEST(PartAreaIndexTest, FindsWhatAScanOfTheWholeListFinds) {
  std::mt19937 random(7);
  std::uniform_int_distribution<LONG> place(-500000, 500000);
  std::uniform_int_distribution<LONG> size(0, 30000);
  for (int nBig : {0, 40}) {
    std::vector<RECT> rects;
    for (int i = 0; i < 2000; ++i) {
      const LONG x = place(random), y = place(random);
      rects.push_back({x, y, x + size(random), y + size(random)});
    }
    rects.push_back({20000, 20000, -20000, -20000});  // given the wrong way round
    for (int i = 0; i < nBig; ++i) rects.push_back({-600000, -600000, 600000, 600000});
    CPartAreaIndex index;
    index.Build(rects);
    std::vector<int> found;
    for (int i = 0; i < 20000; ++i) {
      const RECT& rc = rects[static_cast<size_t>(i) % rects.size()];
      const POINT pt = i % 3 == 0 ? POINT{rc.right, rc.bottom} : POINT{place(random), place(random)};
      index.Query(pt, found);
      ASSERT_EQ(Scan(rects, pt), found) << pt.x << "," << pt.y;
    }
    index.Query({700000, 0}, found);
    EXPECT_TRUE(found.empty());
  }
  CPartAreaIndex empty;
  empty.Build({});
  std::vector<int> found = {1};
  empty.Query({0, 0}, found);
  EXPECT_TRUE(found.empty());
}

}  // namespace
