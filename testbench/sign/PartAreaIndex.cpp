// CPartAreaIndex: a grid whose cells are about one part across; a part goes into every cell its
// rectangle touches. When big parts would fill too many cells, the cells grow until the grid
// stays within a small multiple of the part count.
#include "sign/PartAreaIndex.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr long long kMaxSide = 4096;  // cells across and down at most

RECT Normalized(const RECT& rc) {
  return {std::min(rc.left, rc.right), std::min(rc.top, rc.bottom), std::max(rc.left, rc.right),
          std::max(rc.top, rc.bottom)};
}

}  // namespace

void CPartAreaIndex::Build(const std::vector<RECT>& rects) {
  m_rects.clear();
  m_cellStart.clear();
  m_items.clear();
  m_nColumns = m_nRows = 0;
  if (rects.empty()) return;
  long long nRight = 0, nBottom = 0, nSpan = 0;
  m_nLeft = m_nTop = 0;
  for (size_t i = 0; i < rects.size(); ++i) {
    const RECT rc = Normalized(rects[i]);
    m_rects.push_back(rc);
    m_nLeft = i == 0 ? rc.left : std::min<long long>(m_nLeft, rc.left);
    m_nTop = i == 0 ? rc.top : std::min<long long>(m_nTop, rc.top);
    nRight = i == 0 ? rc.right : std::max<long long>(nRight, rc.right);
    nBottom = i == 0 ? rc.bottom : std::max<long long>(nBottom, rc.bottom);
    nSpan += std::max<long long>(rc.right - rc.left, rc.bottom - rc.top);
  }
  const long long nWidth = nRight - m_nLeft + 1, nHeight = nBottom - m_nTop + 1;
  const long long nCount = static_cast<long long>(m_rects.size());
  const double fEven = std::sqrt(static_cast<double>(nWidth) * static_cast<double>(nHeight) / nCount);
  long long nCell =
      std::max({nSpan / nCount, static_cast<long long>(fEven), nWidth / kMaxSide + 1, nHeight / kMaxSide + 1, 1LL});
  const size_t nBudget = 8 * m_rects.size() + 4096;
  while (!TryCellSize(nCell, nBudget)) nCell *= 2;
}

// Lays the grid out with cells nCell across; false (nothing kept) when it would hold more than
// nBudget entries. A grid of one cell always fits, so growing the cells ends.
bool CPartAreaIndex::TryCellSize(long long nCell, size_t nBudget) {
  m_nCell = nCell;
  long long nRight = m_nLeft, nBottom = m_nTop;
  for (const RECT& rc : m_rects) {
    nRight = std::max<long long>(nRight, rc.right);
    nBottom = std::max<long long>(nBottom, rc.bottom);
  }
  m_nColumns = Column(nRight) + 1;
  m_nRows = Row(nBottom) + 1;
  std::vector<int> counts(static_cast<size_t>(m_nColumns * m_nRows) + 1, 0);
  size_t nEntries = 0;
  for (const RECT& rc : m_rects) {
    const long long nCells = (Column(rc.right) - Column(rc.left) + 1) * (Row(rc.bottom) - Row(rc.top) + 1);
    nEntries += static_cast<size_t>(nCells);
    if (nEntries > nBudget) return false;
    for (long long r = Row(rc.top); r <= Row(rc.bottom); ++r)
      for (long long c = Column(rc.left); c <= Column(rc.right); ++c) ++counts[r * m_nColumns + c + 1];
  }
  for (size_t c = 1; c < counts.size(); ++c) counts[c] += counts[c - 1];
  m_cellStart = counts;
  m_items.assign(nEntries, 0);
  for (size_t i = 0; i < m_rects.size(); ++i) {
    const RECT& rc = m_rects[i];
    for (long long r = Row(rc.top); r <= Row(rc.bottom); ++r)
      for (long long c = Column(rc.left); c <= Column(rc.right); ++c)
        m_items[counts[r * m_nColumns + c]++] = static_cast<int>(i);
  }
  return true;
}

long long CPartAreaIndex::Column(long long x) const {
  return (x - m_nLeft) / m_nCell;
}
long long CPartAreaIndex::Row(long long y) const {
  return (y - m_nTop) / m_nCell;
}

void CPartAreaIndex::Query(POINT pt, std::vector<int>& aOut) const {
  aOut.clear();
  if (m_nColumns == 0 || pt.x < m_nLeft || pt.y < m_nTop) return;
  const long long c = Column(pt.x), r = Row(pt.y);
  if (c >= m_nColumns || r >= m_nRows) return;
  const long long nCell = r * m_nColumns + c;
  for (int k = m_cellStart[nCell]; k < m_cellStart[nCell + 1]; ++k) {
    const RECT& rc = m_rects[m_items[k]];
    if (pt.x >= rc.left && pt.x <= rc.right && pt.y >= rc.top && pt.y <= rc.bottom) aOut.push_back(m_items[k]);
  }
}
