// CPointGrid: a bucket grid over the points of a path optimisation, used to find the points
// near a place without looking at all of them.
#pragma once

#include <vector>

#include "PathPointSet.h"

class CPointGrid {
public:
  /// Buckets the first m points in square cells of at least the given side (inches), never
  /// more than a few cells per point.
  void Build(const CPathPointSet& points, int m, double fCell);

  double Cell() const { return m_fCell; }
  int Cols() const { return m_nCols; }
  int Rows() const { return m_nRows; }
  int Col(double x) const;
  int Row(double y) const;
  std::vector<int>& At(int c, int r) { return m_cells[Index(c, r)]; }
  const std::vector<int>& At(int c, int r) const { return m_cells[Index(c, r)]; }
  /// Calls f for every point of the cells that meet the square of half side h around (x, y).
  template <class F>
  void ForEachNear(double x, double y, double h, F&& f) const {
    const int c1 = Col(x + h);
    const int r1 = Row(y + h);
    for (int r = Row(y - h); r <= r1; ++r)
      for (int c = Col(x - h); c <= c1; ++c)
        for (const int p : At(c, r)) f(p);
  }

private:
  std::size_t Index(int c, int r) const {
    return static_cast<std::size_t>(r) * static_cast<std::size_t>(m_nCols) + static_cast<std::size_t>(c);
  }

  double m_fMinX = 0, m_fMinY = 0, m_fCell = 1;
  int m_nCols = 1, m_nRows = 1;
  std::vector<std::vector<int>> m_cells;
};
