// CLabelCanvas: scan-line fills and Bresenham lines on a plain signed 32-bit pixel buffer.
#include "LabelCanvas.h"

#include <corekit/IMath.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <new>
#include <utility>

// Maps board coordinates to pixels of one row-major integer buffer and paints values into it.
// CreateOver chooses area and resolution and hands them to Create, whose stored origin and
// resolution the mappings, fills and lines then use, so a canvas has to be created before drawing.
// Fills go by pixel centres, while lines mark the pixels they pass through, and ExtractEdge thins
// what was painted. Create releases the old buffer first and sets the sizes last, so a failed call
// leaves width and height 0.
BOOL CLabelCanvas::Create(std::int64_t nLeft, std::int64_t nTop, int nResolution, std::int64_t nColumns,
                          std::int64_t nRows) {
  Release();
  if (nResolution < 1 || nColumns < 1 || nRows < 1 || nColumns * nRows > MAX_PIXELS) return FALSE;
  try {
    m_aPixels.assign(static_cast<size_t>(nColumns * nRows), 0);
  } catch (const std::bad_alloc&) {
    return FALSE;
  }
  m_nWidth = static_cast<int>(nColumns);
  m_nHeight = static_cast<int>(nRows);
  m_nResolution = nResolution;
  m_nLeft = nLeft;
  m_nTop = nTop;
  return TRUE;
}

BOOL CLabelCanvas::CreateOver(std::int64_t l, std::int64_t b, std::int64_t r, std::int64_t t, std::int64_t nMargin,
                              bool bFourfold, int* pResolution) {
  std::int64_t res = *pResolution;
  if (res < 1) return FALSE;
  auto widen = [&](std::int64_t d) {
    l -= d;
    b -= d;
    r += d;
    t += d;
  };
  widen(nMargin + 5 * res);
  auto cells = [&] { return ((r - l) / res) * ((t - b) / res); };
  const std::int64_t n = cells();
  // Both widenings use the old pixel size, which keeps a margin of five new pixels: 5 + 15 = 20
  // old ones at fourfold size, 5 + 5 = 10 at double size.
  if (bFourfold && n > 100000000) {
    widen(15 * res);
    res *= 4;
  } else if (n > 4000000) {
    widen(5 * res);
    res *= 2;
  } else if (n < 1000000) {
    // With n = 10000 and a resolution of 100, k is sqrt(100) = 10 and the resolution becomes 100 /
    // 10 + 1 = 11. The added 1 keeps it from reaching 0.
    const LONG k = IMath::Long(std::sqrt(1000000.0 / static_cast<double>(std::max<std::int64_t>(n, 1))));
    if (k >= 2 && k <= 99) res = res / k + 1;
  }
  // Far apart or huge: coarsen until the canvas stays within its bound.
  while (cells() > MAX_PIXELS) res *= 2;
  if (res > 0x7FFFFFFF) return FALSE;
  // *pResolution is written only after success, so a failed call leaves the caller's value as it
  // was.
  if (!Create(l, t, static_cast<int>(res), (r - l) / res, (t - b) / res)) return FALSE;
  *pResolution = static_cast<int>(res);
  return TRUE;
}

void CLabelCanvas::Release() {
  // Swapping with an empty temporary gives the memory back, whereas clear() would keep the
  // capacity.
  std::vector<std::int32_t>().swap(m_aPixels);
  m_nWidth = 0;
  m_nHeight = 0;
}

static LONG ClampPixel(double v) {
  // floor sends -0.5 to pixel -1 and not to 0, and the clamp keeps the value within what a LONG
  // can hold.
  return static_cast<LONG>(std::clamp(std::floor(v), -2.0e9, 2.0e9));
}

POINT CLabelCanvas::ToPixel(const POINT& p) const {
  // With left 0, top 100 and resolution 10, the point (25, 95) falls in pixel (2, 0), and ToBoard
  // turns that pixel back into (25, 95).
  return POINT{ClampPixel(static_cast<double>(p.x - m_nLeft) / m_nResolution),
               ClampPixel(static_cast<double>(m_nTop - p.y) / m_nResolution)};
}

POINT CLabelCanvas::ToBoard(const POINT& px) const {
  const std::int64_t nHalf = m_nResolution / 2;
  return POINT{static_cast<LONG>(m_nLeft + std::int64_t{px.x} * m_nResolution + nHalf),
               static_cast<LONG>(m_nTop - std::int64_t{px.y} * m_nResolution - nHalf)};
}

void CLabelCanvas::FillRings(const std::vector<const POINT*>& aRings, const std::vector<int>& aCounts, std::int32_t v) {
  // Each edge leaves one crossing on every row whose centre line it passes (half-open in y);
  // sorted by row and x, the crossings pair up into the spans to fill.
  std::vector<std::pair<int, double>> aCross;
  for (size_t r = 0; r < aRings.size(); ++r) {
    const POINT* p = aRings[r];
    const int n = aCounts[r];
    for (int i = 0; i < n; ++i) {
      const POINT& a = p[i];
      const POINT& b = p[(i + 1) % n];
      const double ax = static_cast<double>(a.x - m_nLeft) / m_nResolution;
      const double ay = static_cast<double>(m_nTop - a.y) / m_nResolution;
      const double bx = static_cast<double>(b.x - m_nLeft) / m_nResolution;
      const double by = static_cast<double>(m_nTop - b.y) / m_nResolution;
      // A horizontal edge crosses no centre line, and skipping it avoids dividing by zero below.
      if (ay == by) continue;
      const double y0 = std::min(ay, by);
      const double y1 = std::max(ay, by);
      // An edge from y 1.5 to 4.5 covers rows 1 to 3. The centre 4.5 is left to the next edge, so
      // a vertex on a centre line is not counted twice when the outline runs on through it.
      const int nFirst = std::max(0, static_cast<int>(std::ceil(std::max(y0 - 0.5, -1.0))));
      const int nLast = static_cast<int>(std::min(std::ceil(y1 - 0.5) - 1, m_nHeight - 1.0));
      for (int row = nFirst; row <= nLast; ++row) {
        const double yc = row + 0.5;
        aCross.emplace_back(row, ax + (yc - ay) * (bx - ax) / (by - ay));
      }
    }
  }
  // Crossings of all rings are sorted together, which makes inner rings into holes: 2, 5, 7, 10 on
  // a row fill pixels 2 to 4 and 7 to 9.
  std::sort(aCross.begin(), aCross.end());
  for (size_t i = 0; i + 1 < aCross.size(); i += 2) {
    if (aCross[i].first != aCross[i + 1].first) {
      // Together with the loop's += 2 this moves on by one. At i = 0 the unsigned value wraps and
      // comes back to 1.
      --i;  // an unpaired crossing (degenerate ring): resynchronise on the next row
      continue;
    }
    const int row = aCross[i].first;
    const int x0 = static_cast<int>(std::max(0.0, std::ceil(aCross[i].second - 0.5)));
    const int x1 = static_cast<int>(std::min(m_nWidth * 1.0, std::ceil(aCross[i + 1].second - 0.5)));
    std::int32_t* pRow = m_aPixels.data() + Index(0, row);
    if (x0 < x1) std::fill(pRow + x0, pRow + x1, v);
  }
}

void CLabelCanvas::FillPolygon(const POINT* pPoints, int nCount, std::int32_t v) {
  FillRings({pPoints}, {nCount}, v);
}

void CLabelCanvas::DrawLine(const POINT& a, const POINT& b, std::int32_t v) {
  // Every pixel that the segment passes through, so that no pixel pair across the line (one
  // centre on either side) is left without a label between them.
  const double ax = static_cast<double>(a.x - m_nLeft) / m_nResolution;
  const double ay = static_cast<double>(m_nTop - a.y) / m_nResolution;
  const double bx = static_cast<double>(b.x - m_nLeft) / m_nResolution;
  const double by = static_cast<double>(m_nTop - b.y) / m_nResolution;
  std::int64_t x = static_cast<std::int64_t>(std::floor(ax));
  std::int64_t y = static_cast<std::int64_t>(std::floor(ay));
  const std::int64_t x1 = static_cast<std::int64_t>(std::floor(bx));
  const std::int64_t y1 = static_cast<std::int64_t>(std::floor(by));
  const double dx = bx - ax;
  const double dy = by - ay;
  const int sx = dx > 0 ? 1 : -1;
  const int sy = dy > 0 ? 1 : -1;
  // Times run from 0 to 1 along the segment. tDeltaX is the share needed to cross one column, and
  // an axis without movement gets infinity so that it is never chosen.
  const double tDeltaX = dx != 0 ? std::abs(1 / dx) : HUGE_VAL;
  const double tDeltaY = dy != 0 ? std::abs(1 / dy) : HUGE_VAL;
  double tMaxX = dx != 0 ? ((sx > 0 ? x + 1 - ax : ax - x) * tDeltaX) : HUGE_VAL;
  double tMaxY = dy != 0 ? ((sy > 0 ? y + 1 - ay : ay - y) * tDeltaY) : HUGE_VAL;
  // Each step changes one coordinate by one, so this is the exact step count, and the loop ends
  // whatever the rounding: from (0.5, 0.5) to (3.5, 1.5) it makes 3 + 1 = 4 steps.
  std::int64_t nSteps = std::llabs(x1 - x) + std::llabs(y1 - y);
  for (;;) {
    // Pixels off the canvas are skipped but still walked, since the line may enter it later.
    if (x >= 0 && y >= 0 && x < m_nWidth && y < m_nHeight) Set(static_cast<int>(x), static_cast<int>(y), v);
    if (nSteps-- <= 0) return;
    if (tMaxX < tMaxY) {
      tMaxX += tDeltaX;
      x += sx;
    } else {
      tMaxY += tDeltaY;
      y += sy;
    }
  }
}

void CLabelCanvas::ExtractEdge(bool bKeepLabels) {
  // Below three rows or columns every pixel is on the border, which is never cleared.
  if (m_nWidth < 3 || m_nHeight < 3) return;
  // Each row is judged on its own values and its neighbours' as they were: the row above and
  // this row are set aside before they change, the row below has not changed yet.
  const size_t w = static_cast<size_t>(m_nWidth);
  std::vector<std::int32_t> aAbove(m_aPixels.begin(), m_aPixels.begin() + static_cast<std::ptrdiff_t>(w));
  std::vector<std::int32_t> aHere(w);
  for (int y = 1; y + 1 < m_nHeight; ++y) {
    std::int32_t* pRow = m_aPixels.data() + Index(0, y);
    const std::int32_t* pBelow = pRow + w;
    std::copy(pRow, pRow + w, aHere.begin());
    for (size_t x = 1; x + 1 < w; ++x) {
      const std::int32_t v = aHere[x];
      if (v == 0 || (bKeepLabels && v >= 2)) continue;
      // A block of 5 x 5 ones away from the border loses its inner 3 x 3 and keeps a ring of 16.
      if (aHere[x - 1] != 0 && aHere[x + 1] != 0 && aAbove[x] != 0 && pBelow[x] != 0) pRow[x] = 0;
    }
    // The saved original of this row becomes the row above for the next pass, and the other buffer
    // is overwritten there.
    aAbove.swap(aHere);
  }
}
