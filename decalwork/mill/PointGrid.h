// A bucket grid over points, so that a command that asks "which of these points lie in this
// rectangle" for every component does not test every point each time.
#pragma once

#include <base/WinTypes.h>

#include <cstdint>
#include <vector>

class CPointGrid {
public:
  /// The points keep their indexes; about two points a cell.
  explicit CPointGrid(std::vector<POINT> points);

  /// The indexes of the points in the rectangle (edges included), ascending.
  std::vector<int> Query(const RECT& rc) const;

private:
  int64_t CellOf(int64_t v, int64_t origin) const { return (v - origin) / m_nCell; }

  std::vector<POINT> m_points;
  RECT m_extent = {0, 0, 0, 0};
  int64_t m_nCell = 1;
  int64_t m_nColumns = 0;
  int64_t m_nRows = 0;
  /// Cell c holds m_order[m_start[c] .. m_start[c + 1]).
  std::vector<int> m_start;
  std::vector<int> m_order;
};
