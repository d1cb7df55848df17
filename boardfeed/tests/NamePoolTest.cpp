// The name pool keeps each name once under the id it was first given, through the table's growth.
#include "framework/NamePool.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(NamePool, KeepsEachNameUnderItsFirstIdThroughGrowth) {
  CNamePool pool;
  EXPECT_EQ(pool.Find("U1-1"), -1);
  // Enough names to grow the table many times; prefixes of each other and the empty name included.
  constexpr int kNames = 20000;
  for (int i = 0; i < kNames; ++i) EXPECT_EQ(pool.Intern("U" + std::to_string(i)), i);
  EXPECT_EQ(pool.Intern(""), kNames);
  EXPECT_EQ(pool.GetCount(), kNames + 1);
  for (int i = 0; i < kNames; i += 7) {
    const std::string sName = "U" + std::to_string(i);
    EXPECT_EQ(pool.Intern(sName), i) << sName;
    EXPECT_EQ(pool.Find(sName), i) << sName;
    EXPECT_EQ(pool.Name(i), sName);
  }
  EXPECT_EQ(pool.Find(""), kNames);
  EXPECT_EQ(pool.Find("U"), -1);
  EXPECT_EQ(pool.Find("U20000"), -1);
  EXPECT_EQ(pool.GetCount(), kNames + 1);
}

TEST(NamePool, RoomMadeAheadKeepsTheNamesAndIdsGiven) {
  CNamePool pool;
  pool.Reserve(0);
  EXPECT_EQ(pool.Find("a"), -1);
  EXPECT_EQ(pool.Intern("a"), 0);
  EXPECT_EQ(pool.Intern("b"), 1);
  // Room for far more names than the table holds, then less than it holds already.
  pool.Reserve(50000);
  pool.Reserve(10);
  for (int i = 0; i < 60000; ++i) EXPECT_EQ(pool.Intern("n" + std::to_string(i)), i + 2);
  EXPECT_EQ(pool.Find("a"), 0);
  EXPECT_EQ(pool.Find("b"), 1);
  EXPECT_EQ(pool.Find("n59999"), 60001);
  EXPECT_EQ(pool.Name(60001), "n59999");
  EXPECT_EQ(pool.GetCount(), 60002);
}

}  // namespace
