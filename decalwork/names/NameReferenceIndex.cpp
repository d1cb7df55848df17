// The grid over the component rectangles that texts name: cells about the size of an average
// rectangle, each listing the rectangles that reach into it in ascending order; rectangles that
// would fill too many cells are kept apart and checked for every point.
#include <common/Saturate.h>
#include <corekit/IMath.h>
#include <decalwork/NameCommands.h>

#include <algorithm>
#include <cmath>

namespace {

/// A rectangle reaching into more cells than this is checked for every point instead.
constexpr int64_t kLargeCells = 16;

int64_t CeilDiv(int64_t a, int64_t b) {
  return (a + b - 1) / b;
}

bool HoldsNothing(const RECT& r) {
  return r.right <= r.left || r.bottom <= r.top;
}

}  // namespace

POINT CNameReferenceIndex::Centre(const RECT& rect) {
  return {Midpoint(rect.left, rect.right), Midpoint(rect.top, rect.bottom)};
}

bool CNameReferenceIndex::Holds(const RECT& rect, POINT pt) {
  return rect.left <= pt.x && pt.x < rect.right && rect.top <= pt.y && pt.y < rect.bottom;
}

CNameReferenceIndex::CNameReferenceIndex(std::vector<RECT> rects)
    : m_rects(std::move(rects)), m_used(m_rects.size(), 0) {
  m_centres.reserve(m_rects.size());
  int64_t nRight = 0, nBottom = 0, nWidths = 0, nHeights = 0, nLive = 0;
  for (const RECT& r : m_rects) {
    m_centres.push_back(Centre(r));
    if (HoldsNothing(r)) continue;
    m_nLeft = nLive == 0 ? r.left : std::min<int64_t>(m_nLeft, r.left);
    m_nTop = nLive == 0 ? r.top : std::min<int64_t>(m_nTop, r.top);
    nRight = nLive == 0 ? r.right : std::max<int64_t>(nRight, r.right);
    nBottom = nLive == 0 ? r.bottom : std::max<int64_t>(nBottom, r.bottom);
    nWidths += static_cast<int64_t>(r.right) - r.left;
    nHeights += static_cast<int64_t>(r.bottom) - r.top;
    ++nLive;
  }
  if (nLive == 0) return;
  // About as many cells as rectangles, each about an average rectangle in size.
  const auto nSide = 2 * static_cast<int64_t>(std::ceil(std::sqrt(static_cast<double>(nLive)))) + 1;
  const int64_t nWidth = nRight - m_nLeft, nHeight = nBottom - m_nTop;
  const int64_t nWantColumns = std::clamp<int64_t>(nWidth / std::max<int64_t>(1, nWidths / nLive), 1, nSide);
  const int64_t nWantRows = std::clamp<int64_t>(nHeight / std::max<int64_t>(1, nHeights / nLive), 1, nSide);
  m_nCellWidth = CeilDiv(nWidth, nWantColumns);
  m_nCellHeight = CeilDiv(nHeight, nWantRows);
  m_nColumns = CeilDiv(nWidth, m_nCellWidth);
  m_nRows = CeilDiv(nHeight, m_nCellHeight);

  // Two passes: count each cell's rectangles, then fill the cells in ascending order.
  m_starts.assign(static_cast<size_t>(m_nColumns * m_nRows + 1), 0);
  auto eachCell = [&](const RECT& r, auto&& fn) {
    const int64_t x0 = (r.left - m_nLeft) / m_nCellWidth, x1 = (r.right - 1 - m_nLeft) / m_nCellWidth;
    const int64_t y0 = (r.top - m_nTop) / m_nCellHeight, y1 = (r.bottom - 1 - m_nTop) / m_nCellHeight;
    for (int64_t y = y0; y <= y1; ++y)
      for (int64_t x = x0; x <= x1; ++x) fn(y * m_nColumns + x);
  };
  auto isLarge = [&](const RECT& r) {
    const int64_t nColumns = (r.right - 1 - m_nLeft) / m_nCellWidth - (r.left - m_nLeft) / m_nCellWidth + 1;
    const int64_t nRows = (r.bottom - 1 - m_nTop) / m_nCellHeight - (r.top - m_nTop) / m_nCellHeight + 1;
    return nColumns * nRows > kLargeCells;
  };
  for (const RECT& r : m_rects) {
    if (HoldsNothing(r) || isLarge(r)) continue;
    eachCell(r, [&](int64_t c) { ++m_starts[static_cast<size_t>(c + 1)]; });
  }
  for (size_t c = 1; c < m_starts.size(); ++c) m_starts[c] += m_starts[c - 1];
  m_entries.resize(static_cast<size_t>(m_starts.back()));
  std::vector<int64_t> next(m_starts.begin(), m_starts.end() - 1);
  for (size_t i = 0; i < m_rects.size(); ++i) {
    const RECT& r = m_rects[i];
    if (HoldsNothing(r)) continue;
    if (isLarge(r)) {
      m_large.push_back(static_cast<int>(i));
      continue;
    }
    eachCell(r,
             [&](int64_t c) { m_entries[static_cast<size_t>(next[static_cast<size_t>(c)]++)] = static_cast<int>(i); });
  }
}

int64_t CNameReferenceIndex::CellOf(int64_t x, int64_t y) const {
  const int64_t nColumn = (x - m_nLeft) / m_nCellWidth, nRow = (y - m_nTop) / m_nCellHeight;
  if (x < m_nLeft || y < m_nTop || nColumn >= m_nColumns || nRow >= m_nRows) return -1;
  return nRow * m_nColumns + nColumn;
}

void CNameReferenceIndex::Consider(int i, POINT pt, int* pBest, LONG* pBestDistance) const {
  const auto k = static_cast<size_t>(i);
  if (m_used[k] != 0 || !Holds(m_rects[k], pt)) return;
  const LONG nDistance = IMath::CalDisp(&pt, &m_centres[k]);
  // As a walk along the list would choose: only a strictly nearer one replaces an earlier one.
  if (*pBest >= 0 && (nDistance > *pBestDistance || (nDistance == *pBestDistance && i > *pBest))) return;
  *pBest = i;
  *pBestDistance = nDistance;
}

int CNameReferenceIndex::Find(POINT pt) const {
  int nBest = -1;
  LONG nBestDistance = 0;
  const int64_t nCell = m_starts.empty() ? -1 : CellOf(pt.x, pt.y);
  if (nCell >= 0) {
    for (int64_t e = m_starts[static_cast<size_t>(nCell)]; e < m_starts[static_cast<size_t>(nCell + 1)]; ++e)
      Consider(m_entries[static_cast<size_t>(e)], pt, &nBest, &nBestDistance);
  }
  for (int i : m_large) Consider(i, pt, &nBest, &nBestDistance);
  return nBest;
}
