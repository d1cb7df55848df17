// The bucket grid: cells square, sized from the points' extent and count, counted in 64 bits.
#include "mill/PointGrid.h"

#include <algorithm>
#include <cmath>

// Sorts the point indexes by cell with a counting sort: count per cell, sum up to start positions,
// then place each index. The points themselves are not moved.
CPointGrid::CPointGrid(std::vector<POINT> points) : m_points(std::move(points)) {
  if (m_points.empty()) return;
  m_extent = {m_points[0].x, m_points[0].y, m_points[0].x, m_points[0].y};
  for (const POINT& pt : m_points) {
    m_extent.left = std::min(m_extent.left, pt.x);
    m_extent.top = std::min(m_extent.top, pt.y);
    m_extent.right = std::max(m_extent.right, pt.x);
    m_extent.bottom = std::max(m_extent.bottom, pt.y);
  }
  // The 1 counts both edges, so a single point has width 1 and the area is never 0.
  const int64_t nWidth = static_cast<int64_t>(m_extent.right) - m_extent.left + 1;
  const int64_t nHeight = static_cast<int64_t>(m_extent.bottom) - m_extent.top + 1;
  const double fArea = static_cast<double>(nWidth) * static_cast<double>(nHeight);
  // Chooses the side of a square that holds two points on average. For 8 points over 100 by 100
  // this is sqrt(10000 * 2 / 8) = 50, which gives 3 columns and 3 rows.
  const double fCell = std::sqrt(fArea * 2.0 / static_cast<double>(m_points.size()));
  m_nCell = std::max<int64_t>(1, static_cast<int64_t>(fCell));
  // No more cells than a few per point, however thin the extent.
  while ((nWidth / m_nCell + 1) * (nHeight / m_nCell + 1) > 4 * static_cast<int64_t>(m_points.size()) + 16)
    m_nCell *= 2;
  m_nColumns = nWidth / m_nCell + 1;
  m_nRows = nHeight / m_nCell + 1;
  std::vector<int64_t> cells(m_points.size());
  // One entry more than there are cells, so that the last cell also has an end position.
  m_start.assign(static_cast<size_t>(m_nColumns * m_nRows + 1), 0);
  for (size_t i = 0; i < m_points.size(); ++i) {
    cells[i] = CellOf(m_points[i].y, m_extent.top) * m_nColumns + CellOf(m_points[i].x, m_extent.left);
    // Counted one slot further on, so that the running sum below turns the counts into the start
    // of each cell.
    ++m_start[static_cast<size_t>(cells[i]) + 1];
  }
  for (size_t c = 1; c < m_start.size(); ++c) m_start[c] += m_start[c - 1];
  m_order.resize(m_points.size());
  // A working copy holding the next free place of each cell; m_start itself must stay unchanged
  // for Query.
  std::vector<int> fill(m_start.begin(), m_start.end() - 1);
  for (size_t i = 0; i < m_points.size(); ++i)
    m_order[static_cast<size_t>(fill[static_cast<size_t>(cells[i])]++)] = static_cast<int>(i);
}

std::vector<int> CPointGrid::Query(const RECT& rc) const {
  std::vector<int> found;
  if (m_points.empty() || rc.right < m_extent.left || rc.left > m_extent.right || rc.bottom < m_extent.top ||
      rc.top > m_extent.bottom)
    return found;
  // Clamping to the extent keeps the cell numbers inside the grid, however far the rectangle
  // reaches beyond the points.
  const int64_t c0 = CellOf(std::max(rc.left, m_extent.left), m_extent.left);
  const int64_t c1 = CellOf(std::min(rc.right, m_extent.right), m_extent.left);
  const int64_t r0 = CellOf(std::max(rc.top, m_extent.top), m_extent.top);
  const int64_t r1 = CellOf(std::min(rc.bottom, m_extent.bottom), m_extent.top);
  for (int64_t r = r0; r <= r1; ++r) {
    for (int64_t c = c0; c <= c1; ++c) {
      const auto nCell = static_cast<size_t>(r * m_nColumns + c);
      for (int k = m_start[nCell]; k < m_start[nCell + 1]; ++k) {
        const int i = m_order[static_cast<size_t>(k)];
        const POINT& pt = m_points[static_cast<size_t>(i)];
        // Cells at the rim can stick out of the rectangle, so each point is still tested itself.
        if (pt.x >= rc.left && pt.x <= rc.right && pt.y >= rc.top && pt.y <= rc.bottom) found.push_back(i);
      }
    }
  }
  // The points were collected cell by cell; sorting brings the indexes back into ascending order.
  std::sort(found.begin(), found.end());
  return found;
}
