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

}  // namespace
