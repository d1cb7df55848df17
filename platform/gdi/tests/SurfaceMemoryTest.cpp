// The memory of a deleted large surface goes to the next surface of about its size, cleared; a
// surface much smaller or larger gets memory of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "Canvas.h"

namespace {

bool AllZero(const CTestCanvas& canvas, size_t nBytes) {
  const BYTE* p = canvas.Bits();
  return std::all_of(p, p + nBytes, [](BYTE b) { return b == 0; });
}

}  // namespace

TEST(SurfaceMemoryTest, LargeSurfaceTakesTheMemoryOfADeletedOneOfItsSizeCleared) {
  constexpr int kWidth = 2000;
  constexpr int kHeight = 1000;
  struct Case {
    int nHeight;
    bool bSameMemory;
  };
  const Case cases[] = {{kHeight, true}, {kHeight * 9 / 10, true}, {kHeight / 2, false}, {kHeight * 11 / 10, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nHeight);
    auto pFirst = std::make_unique<CTestCanvas>(kWidth, kHeight);
    ASSERT_NE(pFirst->Bits(), nullptr);
    std::memset(pFirst->Bits(), 0xA5, static_cast<size_t>(kWidth) * kHeight * 4);
    const BYTE* pOld = pFirst->Bits();
    pFirst.reset();
    const CTestCanvas second(kWidth, c.nHeight);
    ASSERT_NE(second.Bits(), nullptr);
    EXPECT_EQ(second.Bits() == pOld, c.bSameMemory);
    EXPECT_TRUE(AllZero(second, static_cast<size_t>(kWidth) * c.nHeight * 4));
  }
}
