// CRectGrid: a bucket grid over rectangles that answers, for a point, the indexes of the
// rectangles whose cells hold it, in the order the rectangles were added. The selection uses it so
// that the part and board-edge tests of every candidate look at nearby items only.
#pragma once

#include <base/WinTypes.h>

#include <vector>

class CRectGrid {
public:
  /// Indexes the rectangles (right and bottom included) in about nCells by nCells buckets.
  CRectGrid(const std::vector<RECT>& rects, int nCells);
  /// The indexes of the rectangles that may hold pt, ascending; empty outside the grid.
  const std::vector<int>& Query(const POINT& pt) const;

private:
  int CellX(long long x) const;
  int CellY(long long y) const;

  long long m_nLeft = 0;
  long long m_nTop = 0;
  long long m_nCellWidth = 1;
  long long m_nCellHeight = 1;
  int m_nColumns = 0;
  int m_nRows = 0;
  std::vector<std::vector<int>> m_cells;
  std::vector<int> m_empty;
};
