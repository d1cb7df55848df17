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
  // A full-screen canvas, and a window's, whose memory is rounded up well beyond its size.
  struct Case {
    int nWidth;
    int nHeight;
    int nSecondHeight;
    bool bSameMemory;
  };
  const Case cases[] = {{2000, 1000, 1000, true},  {2000, 1000, 900, true}, {2000, 1000, 500, false},
                        {2000, 1000, 1100, false}, {1000, 700, 700, true},  {1000, 700, 350, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.nWidth << " x " << c.nHeight << ", then " << c.nSecondHeight);
    auto pFirst = std::make_unique<CTestCanvas>(c.nWidth, c.nHeight);
    ASSERT_NE(pFirst->Bits(), nullptr);
    std::memset(pFirst->Bits(), 0xA5, static_cast<size_t>(c.nWidth) * c.nHeight * 4);
    const BYTE* pOld = pFirst->Bits();
    pFirst.reset();
    const CTestCanvas second(c.nWidth, c.nSecondHeight);
    ASSERT_NE(second.Bits(), nullptr);
    EXPECT_EQ(second.Bits() == pOld, c.bSameMemory);
    EXPECT_TRUE(AllZero(second, static_cast<size_t>(c.nWidth) * c.nSecondHeight * 4));
  }
}
