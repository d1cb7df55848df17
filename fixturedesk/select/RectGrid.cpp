// The bucket grid of the selection's part and board-edge tests.
#include "select/RectGrid.h"

#include <algorithm>

CRectGrid::CRectGrid(const std::vector<RECT>& rects, int nCells) {
  // Without rectangles there are no buckets, and Query answers every point with the empty list.
  if (rects.empty()) return;
  long long nRight = rects[0].right;
  long long nBottom = rects[0].bottom;
  m_nLeft = rects[0].left;
  m_nTop = rects[0].top;
  for (const RECT& rc : rects) {
    m_nLeft = std::min<long long>(m_nLeft, rc.left);
    m_nTop = std::min<long long>(m_nTop, rc.top);
    nRight = std::max<long long>(nRight, rc.right);
    nBottom = std::max<long long>(nBottom, rc.bottom);
  }
  const int nSide = std::max(1, nCells);
  m_nColumns = nSide;
  m_nRows = nSide;
  // The added 1 keeps the far edge inside the last bucket: edges 0 and 100 with ten buckets give a
  // width of 11, and 100 / 11 is 9, the last column.
  m_nCellWidth = std::max<long long>(1, (nRight - m_nLeft) / nSide + 1);
  m_nCellHeight = std::max<long long>(1, (nBottom - m_nTop) / nSide + 1);
  m_cells.resize(static_cast<size_t>(m_nColumns) * static_cast<size_t>(m_nRows));
  for (size_t i = 0; i < rects.size(); ++i) {
    const RECT& rc = rects[i];
    // A rectangle goes into each bucket it touches. Since the rectangles are taken in order, the
    // indexes in a bucket ascend.
    for (int y = CellY(rc.top); y <= CellY(rc.bottom); ++y)
      for (int x = CellX(rc.left); x <= CellX(rc.right); ++x)
        m_cells[static_cast<size_t>(y) * static_cast<size_t>(m_nColumns) + static_cast<size_t>(x)].push_back(
            static_cast<int>(i));
  }
}

int CRectGrid::CellX(long long x) const {
  return static_cast<int>(std::clamp<long long>((x - m_nLeft) / m_nCellWidth, 0, m_nColumns - 1));
}

int CRectGrid::CellY(long long y) const {
  return static_cast<int>(std::clamp<long long>((y - m_nTop) / m_nCellHeight, 0, m_nRows - 1));
}

const std::vector<int>& CRectGrid::Query(const POINT& pt) const {
  if (m_cells.empty()) return m_empty;
  const long long x = pt.x - m_nLeft;
  const long long y = pt.y - m_nTop;
  // Points outside are refused rather than clamped as in CellX. The sign is tested before dividing
  // because division rounds toward zero: -3 / 10 would give column 0.
  if (x < 0 || y < 0 || x / m_nCellWidth >= m_nColumns || y / m_nCellHeight >= m_nRows) return m_empty;
  return m_cells[static_cast<size_t>(y / m_nCellHeight) * static_cast<size_t>(m_nColumns) +
                 static_cast<size_t>(x / m_nCellWidth)];
}
