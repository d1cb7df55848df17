#include <gtest/gtest.h>

#include <vector>

#include "PixelFill.h"

namespace {

// Every run length up to a few steps of the widest loop, at every start within a 32-byte line:
// the run holds the value, and not one pixel on either side changed.
void ExpectRunsExact(gdi::FILL_RUN fill) {
  constexpr DWORD kGuard = 0xDEADBEEF;
  constexpr DWORD kValue = 0x00123456;
  for (size_t nOffset = 0; nOffset < 8; ++nOffset) {
    for (size_t n = 0; n <= 200; ++n) {
      std::vector<DWORD> pixels(n + 32, kGuard);
      DWORD* p = pixels.data() + 8 + nOffset;
      fill(p, n, kValue);
      for (size_t i = 0; i < pixels.size(); ++i) {
        const bool bInside = i >= 8 + nOffset && i < 8 + nOffset + n;
        ASSERT_EQ(pixels[i], bInside ? kValue : kGuard) << "run " << n << " at " << nOffset << ", pixel " << i;
      }
    }
  }
}

TEST(PixelFill, EveryLoopFillsExactlyItsRun) {
  ExpectRunsExact(gdi::FillRun32);
  if (gdi::HasWideFill()) ExpectRunsExact(gdi::FillRun32Wide);
  ExpectRunsExact(gdi::LongFill32());
  ExpectRunsExact([](DWORD* p, size_t n, DWORD v) { gdi::FillPixels32(p, static_cast<int>(n), v); });
}

}  // namespace
