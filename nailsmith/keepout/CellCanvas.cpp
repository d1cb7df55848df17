// The cell shapes of the keep-out raster.
#include "keepout/CellCanvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>

// Draws filled shapes into a byte raster that the caller supplies and that must outlive the
// canvas. Coordinates are in cells, and a cell belongs to a shape when its centre, at x + 0.5 and
// y + 0.5, lies inside; each shape is clipped to the raster before Set is called. Rows are nStride
// bytes apart, so whole-row work goes line by line. Erode reads any nonzero cell as free and
// shrinks the free area by one cell.
CCellCanvas::CCellCanvas(BYTE* pBits, int nWidth, int nHeight, int nStride)
    : m_pBits(pBits), m_nWidth(nWidth), m_nHeight(nHeight), m_nStride(nStride) {}

// Only the first m_nWidth bytes of each row are written; the rest of the stride stays untouched.
void CCellCanvas::Fill(BYTE nValue) {
  for (int y = 0; y < m_nHeight; ++y) std::memset(m_pBits + static_cast<int64_t>(y) * m_nStride, nValue, m_nWidth);
}

// The centre is the corner point (cx, cy), not the middle of that cell, so the disc spans 2p rows,
// from cy - p to cy + p - 1. A radius of 0 or less still sets the one cell.
void CCellCanvas::FillDisc(int64_t cx, int64_t cy, int64_t p, BYTE nValue) {
  if (p <= 0) {
    if (Contains(cx, cy)) Set(static_cast<int>(cx), static_cast<int>(cy), nValue);
    return;
  }
  // A disc larger than the raster covers no more than the raster does.
  p = std::min<int64_t>(p, int64_t{m_nWidth} + m_nHeight + 2);
  const int64_t y0 = std::max<int64_t>(0, cy - p);
  const int64_t y1 = std::min<int64_t>(m_nHeight, cy + p);
  const double r2 = static_cast<double>(p) * static_cast<double>(p);
  for (int64_t y = y0; y < y1; ++y) {
    const double dy = static_cast<double>(y - cy) + 0.5;
    const double fHalf = r2 - dy * dy;
    if (fHalf < 0) continue;
    // Cells whose centre x + 0.5 lies within the chord.
    const double fReach = std::sqrt(fHalf);
    // For cx = 5 and p = 2, row cy has dy = 0.5 and a reach of 1.94, which gives cells 3 to 6; row
    // cy + 1 has a reach of 1.32 and gives cells 4 and 5.
    const auto x0 = std::max<int64_t>(0, static_cast<int64_t>(std::ceil(static_cast<double>(cx) - fReach - 0.5)));
    const auto x1 =
        std::min<int64_t>(m_nWidth - 1, static_cast<int64_t>(std::floor(static_cast<double>(cx) + fReach - 0.5)));
    for (int64_t x = x0; x <= x1; ++x) Set(static_cast<int>(x), static_cast<int>(y), nValue);
  }
}

// Fills by scan line with the even-odd rule over all rings together, so a ring inside another one
// cuts a hole. Rings with fewer than three points are ignored.
void CCellCanvas::FillRings(const std::vector<std::vector<POINT>>& rings, BYTE nValue) {
  std::vector<double> crossings;
  for (int y = 0; y < m_nHeight; ++y) {
    const double fy = y + 0.5;
    crossings.clear();
    for (const std::vector<POINT>& ring : rings) {
      const size_t n = ring.size();
      for (size_t i = 0; i < n && n >= 3; ++i) {
        const POINT& a = ring[i];
        const POINT& b = ring[(i + 1) % n];
        // Skips edges that do not cross the row's centre line. This includes horizontal ones, so
        // the division below never has a zero divisor.
        if ((a.y <= fy) == (b.y <= fy)) continue;
        crossings.push_back(a.x + (fy - a.y) * static_cast<double>(b.x - a.x) / static_cast<double>(b.y - a.y));
      }
    }
    std::sort(crossings.begin(), crossings.end());
    for (size_t i = 0; i + 1 < crossings.size(); i += 2) {
      // Crossings at 2.0 and 6.0 fill cells 2 to 5, whose centres run from 2.5 to 5.5.
      const auto x0 = std::max<int64_t>(0, static_cast<int64_t>(std::ceil(crossings[i] - 0.5)));
      const auto x1 = std::min<int64_t>(m_nWidth - 1, static_cast<int64_t>(std::floor(crossings[i + 1] - 0.5)));
      for (int64_t x = x0; x <= x1; ++x) Set(static_cast<int>(x), y, nValue);
    }
  }
}

void CCellCanvas::StrokeRing(const std::vector<POINT>& ring, int64_t nWidth, BYTE nValue) {
  if (nWidth <= 0 || ring.empty()) return;
  const double fHalf = std::min<double>(static_cast<double>(nWidth), 2.0 * (m_nWidth + m_nHeight)) / 2.0;
  // The modulo closes the ring from its last point to the first. A ring of one point becomes a
  // segment of no length, drawn as a disc.
  for (size_t i = 0; i < ring.size(); ++i) StrokeSegment(ring[i], ring[(i + 1) % ring.size()], fHalf, nValue);
}

void CCellCanvas::StrokeSegment(POINT a, POINT b, double fHalf, BYTE nValue) {
  const double ax = a.x;
  const double ay = a.y;
  const double dx = static_cast<double>(b.x) - ax;
  const double dy = static_cast<double>(b.y) - ay;
  const double fLen2 = dx * dx + dy * dy;
  const auto x0 = std::max<int64_t>(0, static_cast<int64_t>(std::floor(std::min(ax, ax + dx) - fHalf)) - 1);
  const auto x1 = std::min<int64_t>(m_nWidth - 1, static_cast<int64_t>(std::ceil(std::max(ax, ax + dx) + fHalf)));
  const auto y0 = std::max<int64_t>(0, static_cast<int64_t>(std::floor(std::min(ay, ay + dy) - fHalf)) - 1);
  const auto y1 = std::min<int64_t>(m_nHeight - 1, static_cast<int64_t>(std::ceil(std::max(ay, ay + dy) + fHalf)));
  const double fHalf2 = fHalf * fHalf;
  for (int64_t y = y0; y <= y1; ++y) {
    for (int64_t x = x0; x <= x1; ++x) {
      const double px = x + 0.5 - ax;
      const double py = y + 0.5 - ay;
      // The nearest point of the segment is clamped to its ends, which rounds the caps. From (0,
      // 0) to (10, 0) with half width 2, cell (11, 0) is set, its squared distance being 2.5, but
      // cell (11, 1) with 4.5 is not.
      const double t = fLen2 > 0 ? std::clamp((px * dx + py * dy) / fLen2, 0.0, 1.0) : 0.0;
      const double ex = px - t * dx;
      const double ey = py - t * dy;
      if (ex * ex + ey * ey <= fHalf2) Set(static_cast<int>(x), static_cast<int>(y), nValue);
    }
  }
}

void CCellCanvas::Erode() {
  // The result goes to a separate buffer, since clearing cells in place would make their
  // neighbours look blocked and spread the erosion. The outermost cells stay 0 in it, so a free 5
  // x 5 raster keeps its inner 3 x 3.
  std::vector<BYTE> out(static_cast<size_t>(m_nWidth) * m_nHeight, 0);
  for (int y = 1; y + 1 < m_nHeight; ++y) {
    for (int x = 1; x + 1 < m_nWidth; ++x) {
      const bool bFree =
          Get(x, y) != 0 && Get(x - 1, y) != 0 && Get(x + 1, y) != 0 && Get(x, y - 1) != 0 && Get(x, y + 1) != 0;
      out[static_cast<size_t>(y) * m_nWidth + x] = bFree ? 1 : 0;
    }
  }
  for (int y = 0; y < m_nHeight; ++y) {
    std::memcpy(m_pBits + static_cast<int64_t>(y) * m_nStride, out.data() + static_cast<size_t>(y) * m_nWidth,
                m_nWidth);
  }
}
