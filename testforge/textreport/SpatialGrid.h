// A uniform grid of buckets over a set of rectangles (a point is a rectangle of no size), for
// the reports that ask, for many places, which of many objects lie near. The cell size follows
// the extent and the number of objects, so a cell holds a few objects on average.
#pragma once

#include <base/Geometry.h>

#include <algorithm>
#include <vector>

class CSpatialGrid {
public:
  /// Buckets the rectangles (left <= right, top <= bottom); index i stands for rects[i].
  explicit CSpatialGrid(const std::vector<RECT>& rects);

  /// The indexes of the rectangles whose cells meet the area, ascending, each once.
  std::vector<int> Near(const RECT& area) const;

  /// The index whose measure from p is least (ties: the lowest index), or -1 when the grid is
  /// empty or every measure is negative. measure(i) answers the distance from p to object i,
  /// never less than the distance from p to rects[i], or a negative value to pass it over.
  template <class F>
  int Nearest(const POINT& p, F measure, double* pBest) const;

  bool IsEmpty() const { return m_nColumns == 0; }

private:
  int Column(long long x) const;
  int Row(long long y) const;
  const std::vector<int>& Cell(int nColumn, int nRow) const {
    return m_cells[static_cast<size_t>(nRow) * m_nColumns + nColumn];
  }
  /// The least distance from p to any cell outside the block of columns c0..c1 and rows r0..r1;
  /// negative when the block covers the grid.
  double OutsideBound(const POINT& p, int c0, int c1, int r0, int r1) const;

  long long m_nLeft = 0;
  long long m_nTop = 0;
  long long m_nCell = 1;
  int m_nColumns = 0;
  int m_nRows = 0;
  std::vector<std::vector<int>> m_cells;
  mutable std::vector<unsigned> m_seen;
  mutable unsigned m_nStamp = 0;
};

template <class F>
int CSpatialGrid::Nearest(const POINT& p, F measure, double* pBest) const {
  int nBest = -1;
  double best = 0;
  if (IsEmpty()) return -1;
  if (++m_nStamp == 0) {
    std::fill(m_seen.begin(), m_seen.end(), 0u);
    m_nStamp = 1;
  }
  const int cx = Column(p.x);
  const int cy = Row(p.y);
  for (int k = 0;; ++k) {
    const int c0 = cx - k, c1 = cx + k, r0 = cy - k, r1 = cy + k;
    for (int r = std::max(r0, 0); r <= std::min(r1, m_nRows - 1); ++r) {
      for (int c = std::max(c0, 0); c <= std::min(c1, m_nColumns - 1); ++c) {
        if (r != r0 && r != r1 && c != c0 && c != c1) continue;
        for (int i : Cell(c, r)) {
          if (m_seen[static_cast<size_t>(i)] == m_nStamp) continue;
          m_seen[static_cast<size_t>(i)] = m_nStamp;
          const double d = measure(i);
          if (d < 0) continue;
          if (nBest < 0 || d < best || (d == best && i < nBest)) {
            best = d;
            nBest = i;
          }
        }
      }
    }
    const double bound = OutsideBound(p, c0, c1, r0, r1);
    if (bound < 0 || (nBest >= 0 && best < bound)) break;
  }
  if (pBest != nullptr) *pBest = best;
  return nBest;
}
