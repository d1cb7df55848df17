// CFeatureIndex: the grid of one logic layer, built in two passes (count, then fill).
#include "FeatureIndex.h"

#include <boardkeep/IArc.h>
#include <boardkeep/ILine.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPad.h>
#include <corekit/IMath.h>

#include <algorithm>
#include <cmath>

namespace {

// A feature that spans more cells than this is kept outside the grid.
constexpr int LARGE_CELLS = 64;

// The box leaves out the aperture: a pad is just its centre point, and an arc takes the box of its
// full circle whatever part of it is drawn.
RECT GeometryRect(ILogicLayer* pLogic, int nArray, int i) {
  POINT a{0, 0};
  POINT b{0, 0};
  if (nArray == 0) {
    pLogic->GetPad(i)->GetCenter(&a);
    b = a;
  } else if (nArray == 1) {
    ILine* pLine = pLogic->GetLine(i);
    pLine->GetBegin(&a);
    pLine->GetEnd(&b);
  } else {
    IArc* pArc = pLogic->GetArc(i);
    POINT c{0, 0};
    pArc->GetCenter(&c);
    // Held in the 32-bit range: an arc of a damaged job may reach past it.
    const double r = pArc->GetRadius();
    a = {IMath::Long(c.x - r), IMath::Long(c.y - r)};
    b = {IMath::Long(c.x + r), IMath::Long(c.y + r)};
  }
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

int ArrayCount(ILogicLayer* pLogic, int nArray) {
  if (nArray == 0) return pLogic->GetPadCount();
  if (nArray == 1) return pLogic->GetLineCount();
  return pLogic->GetArcCount();
}

}  // namespace

BOOL CFeatureIndex::IsCurrent(ILogicLayer* pLogic, unsigned nStamp) const {
  // The counts start at -1, so an index that was never built is not current even for stamp 0.
  if (nStamp != m_nStamp) return FALSE;
  for (int a = 0; a < 3; a++) {
    if (m_nCounts[a] != ArrayCount(pLogic, a)) return FALSE;
  }
  return TRUE;
}

// Cells are clamped to the grid, so a rectangle reaching past the bounds ends in the border cells.
void CFeatureIndex::CellRange(const RECT& r, int* pX0, int* pY0, int* pX1, int* pY1) const {
  auto col = [this](double x) {
    return std::clamp(static_cast<int>((x - m_bounds.left) / m_fCellW), 0, m_nCols - 1);
  };
  auto row = [this](double y) {
    return std::clamp(static_cast<int>((y - m_bounds.top) / m_fCellH), 0, m_nRows - 1);
  };
  *pX0 = col(r.left);
  *pX1 = col(r.right);
  *pY0 = row(r.top);
  *pY1 = row(r.bottom);
}

void CFeatureIndex::Build(ILogicLayer* pLogic, unsigned nStamp) {
  m_nStamp = nStamp;
  std::vector<RECT> rects;
  std::vector<unsigned> entries;
  for (int a = 0; a < 3; a++) {
    m_nCounts[a] = ArrayCount(pLogic, a);
    m_seen[a].assign(static_cast<size_t>(m_nCounts[a]), 0);
    for (int i = 0; i < m_nCounts[a]; i++) {
      rects.push_back(GeometryRect(pLogic, a, i));
      entries.push_back((static_cast<unsigned>(a) << ARRAY_SHIFT) | static_cast<unsigned>(i));
    }
  }
  // The marks were just zeroed and the first query gets number 1, so nothing counts as already
  // met.
  m_nQuery = 0;
  m_large.clear();
  m_bounds = {0, 0, 0, 0};
  for (size_t k = 0; k < rects.size(); k++) {
    const RECT& r = rects[k];
    // The first box replaces the zero one; otherwise the origin would always be part of the
    // bounds.
    if (k == 0) {
      m_bounds = r;
      continue;
    }
    m_bounds = {std::min(m_bounds.left, r.left), std::min(m_bounds.top, r.top),
                std::max(m_bounds.right, r.right), std::max(m_bounds.bottom, r.bottom)};
  }
  // About four entries per cell, at most 1024 cells a side.
  const int nSide = std::clamp(static_cast<int>(std::sqrt(rects.size() / 4.0)), 1, 1024);
  // For example, 10000 features give a side of sqrt(2500) = 50; an empty layer still gets one
  // cell.
  m_nCols = nSide;
  m_nRows = nSide;
  // The + 1 keeps a feature on the right edge inside the last column, and the least width of 1
  // avoids tiny cells when all features share one spot.
  m_fCellW = std::max(1.0, (static_cast<double>(m_bounds.right) - m_bounds.left + 1) / nSide);
  m_fCellH = std::max(1.0, (static_cast<double>(m_bounds.bottom) - m_bounds.top + 1) / nSide);
  std::vector<unsigned> counts(static_cast<size_t>(m_nCols) * m_nRows + 1, 0);
  std::vector<char> bLarge(rects.size(), 0);
  for (size_t k = 0; k < rects.size(); k++) {
    int x0, y0, x1, y1;
    CellRange(rects[k], &x0, &y0, &x1, &y1);
    // A span of 8 x 8 cells is still filed in the grid, while 9 x 8 goes to the large list.
    if ((x1 - x0 + 1) * (y1 - y0 + 1) > LARGE_CELLS) {
      bLarge[k] = 1;
      m_large.push_back(entries[k]);
      continue;
    }
    for (int y = y0; y <= y1; y++) {
      for (int x = x0; x <= x1; x++) counts[static_cast<size_t>(y) * m_nCols + x]++;
    }
  }
  m_starts.assign(counts.size(), 0);
  // Counts of 2, 0, 3 and the spare 0 at the end give starts 0, 2, 2, 5; the spare gives the last
  // cell an end too.
  for (size_t c = 1; c < counts.size(); c++) m_starts[c] = m_starts[c - 1] + counts[c - 1];
  m_entries.assign(m_starts.back(), 0);
  // Each cell's next free place, advanced as it fills while m_starts stays put. This pass must
  // visit the same cells and skip the same large entries as the count, or a cell would run into
  // the next.
  std::vector<unsigned> fill(m_starts.begin(), m_starts.end() - 1);
  for (size_t k = 0; k < rects.size(); k++) {
    if (bLarge[k]) continue;
    int x0, y0, x1, y1;
    CellRange(rects[k], &x0, &y0, &x1, &y1);
    for (int y = y0; y <= y1; y++) {
      for (int x = x0; x <= x1; x++) m_entries[fill[static_cast<size_t>(y) * m_nCols + x]++] = entries[k];
    }
  }
}

// The choice is by cell, without testing each feature's own box, so entries near the rectangle may
// come back as well. Marks are written along the way, so one index cannot serve two queries at
// once.
BOOL CFeatureIndex::Query(const RECT& rect, std::vector<unsigned>& out) {
  out.clear();
  if (rect.right < m_bounds.left || rect.left > m_bounds.right || rect.bottom < m_bounds.top ||
      rect.top > m_bounds.bottom) {
    out = m_large;
    std::sort(out.begin(), out.end());
    return TRUE;
  }
  int x0, y0, x1, y1;
  CellRange(rect, &x0, &y0, &x1, &y1);
  // A query over more than a quarter of the grid is no cheaper than the plain walk.
  if ((x1 - x0 + 1) * (y1 - y0 + 1) * 4 > m_nCols * m_nRows) return FALSE;
  // When the counter wraps to 0, old marks could match new query numbers, so they are cleared and
  // counting starts again at 1.
  if (++m_nQuery == 0) {
    for (auto& seen : m_seen) std::fill(seen.begin(), seen.end(), 0);
    m_nQuery = 1;
  }
  for (int y = y0; y <= y1; y++) {
    const size_t nRow = static_cast<size_t>(y) * m_nCols;
    // Cells of a row lie side by side in m_entries, so columns x0 to x1 are read as one run.
    for (unsigned e = m_starts[nRow + x0]; e < m_starts[nRow + x1 + 1]; e++) {
      const unsigned nEntry = m_entries[e];
      unsigned& nSeen = m_seen[nEntry >> ARRAY_SHIFT][nEntry & INDEX_MASK];
      if (nSeen == m_nQuery) continue;
      nSeen = m_nQuery;
      out.push_back(nEntry);
    }
  }
  out.insert(out.end(), m_large.begin(), m_large.end());
  // Entries were gathered cell by cell; ForEach's binary search needs them ascending.
  std::sort(out.begin(), out.end());
  return TRUE;
}
