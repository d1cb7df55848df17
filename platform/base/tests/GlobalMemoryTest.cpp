// Global memory handles: zeroed blocks, nested locks, and freed or unknown handles refused.
#include <base/GlobalMemory.h>

#include <gtest/gtest.h>

namespace {

TEST(GlobalMemory, LocksNestAndBadHandlesAreRefused) {
  HGLOBAL h = GlobalAlloc(GHND, 16);
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(GlobalSize(h), 16u);
  auto* bytes = static_cast<BYTE*>(GlobalLock(h));
  ASSERT_NE(bytes, nullptr);
  EXPECT_EQ(bytes[15], 0);
  EXPECT_EQ(GlobalLock(h), bytes);
  EXPECT_TRUE(GlobalUnlock(h));  // still locked once
  EXPECT_FALSE(GlobalUnlock(h));
  EXPECT_FALSE(GlobalUnlock(h));  // not locked at all
  EXPECT_EQ(GlobalFree(h), nullptr);

  // The freed handle and one never made fail on every call.
  int unknown = 0;
  for (HGLOBAL bad : {h, static_cast<HGLOBAL>(&unknown)}) {
    EXPECT_EQ(GlobalLock(bad), nullptr);
    EXPECT_EQ(GlobalSize(bad), 0u);
    EXPECT_EQ(GlobalFree(bad), bad);
  }
}

}  // namespace
