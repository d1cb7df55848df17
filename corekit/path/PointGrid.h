// CPointGrid: a bucket grid over the points of a path optimisation, used to find the points
// near a place without looking at all of them. Each cell keeps its points' coordinates with
// them, so that a search can pass over far points without reaching into the point array.
#pragma once

#include <cmath>
#include <cstddef>
#include <vector>

#include "PathPointSet.h"

class CPointGrid {
public:
  /// Buckets the first m points in square cells of at least the given side (inches), never
  /// more than a few cells per point.
  void Build(const CPathPointSet& points, int m, double fCell);

  /// Calls f(p) for every point p within the square of half side h around (x, y).
  template <class F>
  void ForEachNear(double x, double y, double h, F&& f) const {
    const int c0 = Col(x - h), c1 = Col(x + h);
    for (int r = Row(y - h), r1 = Row(y + h); r <= r1; ++r) {
      const std::size_t nRow = static_cast<std::size_t>(r) * static_cast<std::size_t>(m_nCols);
      const Entry* pEnd = m_entries.data() + m_start[nRow + static_cast<std::size_t>(c1) + 1];
      for (const Entry* e = m_entries.data() + m_start[nRow + static_cast<std::size_t>(c0)]; e != pEnd; ++e)
        if (std::fabs(e->x - x) <= h && std::fabs(e->y - y) <= h) f(e->p);
    }
  }

private:
  struct Entry {
    float x, y;
    int p;
  };

  int Col(double x) const;
  int Row(double y) const;

  double m_fMinX = 0, m_fMinY = 0, m_fCell = 1;
  int m_nCols = 1, m_nRows = 1;
  // The points of cell k (row by row) are m_entries[m_start[k]] to m_entries[m_start[k + 1] - 1].
  std::vector<std::size_t> m_start;
  std::vector<Entry> m_entries;
};
