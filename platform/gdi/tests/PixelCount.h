// The pixel-by-pixel reference of the fill tests: a square canvas that counts how often each of
// its pixels is painted, and whether a sample point lies inside polygons by the top-left rule.
#pragma once

#include <base/WinTypes.h>

#include <cstdint>
#include <vector>

#include "Rasterizer.h"

namespace filltest {

constexpr int kSize = 48;

// The painted pixels of a square canvas, each pixel counted as often as it is painted.
class CPixelCount final : public gdi::ISpanSink {
public:
  CPixelCount() : m_counts(kSize * kSize, 0) {}
  void Span(int y, int x1, int x2) override {
    for (int x = x1; x < x2; ++x) ++m_counts[size_t(y) * kSize + size_t(x)];
  }
  int At(int x, int y) const { return m_counts[size_t(y) * kSize + size_t(x)]; }

private:
  std::vector<int> m_counts;
};

// Whether the sample point (x, y) is inside by the top-left rule: an edge counts where it
// crosses row y, from its top row up to, not including, its bottom row, at or left of x.
inline bool Inside(const std::vector<POINT>& pts, const std::vector<int>& counts, bool bWinding, int x, int y) {
  int nCrossings = 0;
  int nWinding = 0;
  size_t at = 0;
  for (const int n : counts) {
    for (int i = 0; i < n; ++i) {
      const POINT& a = pts[at + size_t(i)];
      const POINT& b = pts[at + size_t((i + 1) % n)];
      if (a.y == b.y) continue;
      const POINT& top = a.y < b.y ? a : b;
      const POINT& bot = a.y < b.y ? b : a;
      if (y < top.y || y >= bot.y) continue;
      // The crossing top.x + (y - top.y) * dx / dy lies at or left of x.
      const int64_t dy = int64_t(bot.y) - top.y;
      if (int64_t(top.x) * dy + int64_t(y - top.y) * (int64_t(bot.x) - top.x) > int64_t(x) * dy) continue;
      ++nCrossings;
      nWinding += a.y < b.y ? 1 : -1;
    }
    at += size_t(n);
  }
  return bWinding ? nWinding != 0 : nCrossings % 2 == 1;
}

}  // namespace filltest
