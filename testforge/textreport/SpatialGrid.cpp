// The bucket grid of the reports' neighbourhood questions.
#include "SpatialGrid.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Sorts rectangles into square buckets so that area and nearest-object questions visit a few cells
// instead of every object. The constructor picks the cell size and enters each index in every cell
// its rectangle touches; Near collects the cells under an area, and OutsideBound tells the growing
// ring search in Nearest when to stop. An index can sit in several cells, so queries mark it in
// m_seen with the current stamp. Const queries write those marks, so two queries on one grid must
// not overlap.
constexpr int kMaxCellsPerSide = 4096;

}  // namespace

CSpatialGrid::CSpatialGrid(const std::vector<RECT>& rects) {
  if (rects.empty()) return;
  long long nLeft = std::numeric_limits<long long>::max(), nTop = nLeft;
  long long nRight = std::numeric_limits<long long>::min(), nBottom = nRight;
  for (const RECT& rc : rects) {
    nLeft = std::min<long long>(nLeft, rc.left);
    nTop = std::min<long long>(nTop, rc.top);
    nRight = std::max<long long>(nRight, rc.right);
    nBottom = std::max<long long>(nBottom, rc.bottom);
  }
  const long long nWidth = nRight - nLeft + 1;
  const long long nHeight = nBottom - nTop + 1;
  // The cell side is the root of one object's share of the extent: 100 objects over 1000 by 1000
  // give 100.
  const double side =
      std::sqrt(static_cast<double>(nWidth) * static_cast<double>(nHeight) / static_cast<double>(rects.size()));
  // The last two terms cap the grid at kMaxCellsPerSide each way. For 100 points in a row 1000000
  // wide and 1 high, side is 100, which would need 10000 columns; the width term raises the cell
  // to 245 and leaves 4082.
  m_nCell = std::max<long long>(
      {1, static_cast<long long>(side), nWidth / kMaxCellsPerSide + 1, nHeight / kMaxCellsPerSide + 1});
  m_nLeft = nLeft;
  m_nTop = nTop;
  m_nColumns = static_cast<int>((nWidth + m_nCell - 1) / m_nCell);
  m_nRows = static_cast<int>((nHeight + m_nCell - 1) / m_nCell);
  m_cells.resize(static_cast<size_t>(m_nColumns) * static_cast<size_t>(m_nRows));
  m_seen.assign(rects.size(), 0u);
  for (size_t i = 0; i < rects.size(); ++i) {
    const RECT& rc = rects[i];
    for (int r = Row(rc.top); r <= Row(rc.bottom); ++r)
      for (int c = Column(rc.left); c <= Column(rc.right); ++c)
        m_cells[static_cast<size_t>(r) * m_nColumns + c].push_back(static_cast<int>(i));
  }
}

// Places outside the grid are clamped to the border column, so a search can start from any point.
// With m_nLeft 0 and cells of 100, x 250 gives column 2.
int CSpatialGrid::Column(long long x) const {
  return static_cast<int>(std::clamp<long long>((x - m_nLeft) / m_nCell - (x < m_nLeft ? 1 : 0), 0, m_nColumns - 1));
}

int CSpatialGrid::Row(long long y) const {
  return static_cast<int>(std::clamp<long long>((y - m_nTop) / m_nCell - (y < m_nTop ? 1 : 0), 0, m_nRows - 1));
}

std::vector<int> CSpatialGrid::Near(const RECT& area) const {
  std::vector<int> found;
  if (IsEmpty()) return found;
  // Without this test the clamping in Column and Row would answer a far-off area with the border
  // cells.
  if (area.right < m_nLeft || area.bottom < m_nTop || area.left >= m_nLeft + m_nCell * m_nColumns ||
      area.top >= m_nTop + m_nCell * m_nRows)
    return found;
  // A fresh stamp outdates all earlier marks without clearing them. When the counter wraps to 0,
  // old marks could match again, so they are reset.
  if (++m_nStamp == 0) {
    std::fill(m_seen.begin(), m_seen.end(), 0u);
    m_nStamp = 1;
  }
  for (int r = Row(area.top); r <= Row(area.bottom); ++r) {
    for (int c = Column(area.left); c <= Column(area.right); ++c) {
      for (int i : Cell(c, r)) {
        if (m_seen[static_cast<size_t>(i)] == m_nStamp) continue;
        m_seen[static_cast<size_t>(i)] = m_nStamp;
        found.push_back(i);
      }
    }
  }
  // Hits arrive in cell order, hence the sort. They share a cell with the area but need not
  // intersect it, so exact tests stay with the caller.
  std::sort(found.begin(), found.end());
  return found;
}

double CSpatialGrid::OutsideBound(const POINT& p, int c0, int c1, int r0, int r1) const {
  double bound = -1;
  auto take = [&bound](double d) {
    d = std::max(d, 0.0);
    bound = bound < 0 ? d : std::min(bound, d);
  };
  // A side counts only if cells lie beyond it. With m_nLeft 0, cells of 100 and p.x 230 in column
  // 2, the left edge is 30 away and the right edge 70, so 30 is kept.
  if (c0 > 0) take(static_cast<double>(p.x) - static_cast<double>(m_nLeft + c0 * m_nCell));
  if (c1 < m_nColumns - 1) take(static_cast<double>(m_nLeft + (c1 + 1) * m_nCell) - static_cast<double>(p.x));
  if (r0 > 0) take(static_cast<double>(p.y) - static_cast<double>(m_nTop + r0 * m_nCell));
  if (r1 < m_nRows - 1) take(static_cast<double>(m_nTop + (r1 + 1) * m_nCell) - static_cast<double>(p.y));
  return bound;
}
