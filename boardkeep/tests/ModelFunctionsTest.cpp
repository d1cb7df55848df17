// Tests of the shared model functions: point arrays in archives and the choice of the next
// segment of a routed outline.
#include "model/ModelFunctions.h"

#include "ArchiveTestUtil.h"

#include <gtest/gtest.h>

#include <memory>

TEST(SerializePointArray, RoundTripAndRefusedCounts) {
  POINT source[] = {{1, 2}, {-3, 4}, {5, -6}};
  POINT* pSource = source;
  int nSource = 3;
  const auto bytes = StoreBytes([&](CArchive& ar) { SerializePointArray(ar, pSource, nSource); });
  POINT* pLoaded = nullptr;
  int nLoaded = -1;
  ASSERT_TRUE(LoadBytes(bytes, [&](CArchive& ar) { return SerializePointArray(ar, pLoaded, nLoaded); }));
  std::unique_ptr<POINT[]> owner(pLoaded);
  ASSERT_EQ(nLoaded, 3);
  EXPECT_EQ(pLoaded[1].x, -3);
  EXPECT_EQ(pLoaded[2].y, -6);

  for (int nStored : {-1, 2, 0x40000000}) {
    SCOPED_TRACE(nStored);
    // One point follows the count: too few for 2 and for the huge count.
    const auto bad = StoreBytes([&](CArchive& ar) { ar << nStored << 7 << 8; });
    POINT* p = reinterpret_cast<POINT*>(&nLoaded);
    int n = 5;
    EXPECT_FALSE(LoadBytes(bad, [&](CArchive& ar) { return SerializePointArray(ar, p, n); }));
    EXPECT_EQ(p, nullptr);
    EXPECT_EQ(n, 0);
  }
}

TEST(FindNextChainSegment, ExactNearAndNearestJoins) {
  // Segment 0 is the chain's start; 1 turns left, 2 goes straight on, 3 turns back, 4 is used.
  const POINT starts[] = {{0, 0}, {100, 0}, {200, 0}, {100, 0}, {100, 0}};
  const POINT ends[] = {{100, 0}, {100, 100}, {100, 0}, {0, 1}, {300, 0}};
  BYTE used[] = {1, 0, 0, 0, 1};
  const POINT prev{0, 0};
  const POINT cur{100, 0};
  BOOL bAtStart = -1;
  EXPECT_EQ(FindNextChainSegment(starts, ends, used, 5, &prev, &cur, &bAtStart), 2);
  EXPECT_FALSE(bAtStart);
  used[2] = 1;
  EXPECT_EQ(FindNextChainSegment(starts, ends, used, 5, &prev, &cur, &bAtStart), 1);
  EXPECT_TRUE(bAtStart);

  // Gaps: 15 units is a near join, 500 the nearest end, 1500 nothing.
  const POINT gapStarts[] = {{0, 0}, {115, 0}, {600, 0}, {1600, 0}};
  const POINT gapEnds[] = {{100, 0}, {300, 0}, {900, 0}, {1900, 0}};
  BYTE none[] = {1, 0, 0, 0};
  EXPECT_EQ(FindNextChainSegment(gapStarts, gapEnds, none, 4, &prev, &cur, &bAtStart), 1);
  none[1] = 1;
  EXPECT_EQ(FindNextChainSegment(gapStarts, gapEnds, none, 4, &prev, &cur, &bAtStart), 2);
  EXPECT_TRUE(bAtStart);
  none[2] = 1;
  EXPECT_EQ(FindNextChainSegment(gapStarts, gapEnds, none, 4, &prev, &cur, &bAtStart), -1);
}
