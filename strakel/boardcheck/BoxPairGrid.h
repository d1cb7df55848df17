// CBoxPairGrid: a uniform grid of square boxes about points that hands out every pair of boxes
// that meet exactly once, or the boxes near a rectangle, so that a check of close pairs costs
// near the number of items at a fixed density instead of the square of it.
#pragma once

#include <base/WinTypes.h>

#include <cstddef>
#include <vector>

class CBoxPairGrid {
public:
  /// Box i is the square of half side aHalf[i] (0 or more) about aCentres[i].
  CBoxPairGrid(const std::vector<POINT>& aCentres, const std::vector<LONGLONG>& aHalf);

  /// Calls f(i, j) with i < j once for every pair of boxes that meet (edges included).
  template <class F>
  void ForPairs(F f) const {
    for (size_t k = 0; k + 1 < m_aStart.size(); ++k) {
      for (size_t a = m_aStart[k]; a < m_aStart[k + 1]; ++a) {
        for (size_t b = a + 1; b < m_aStart[k + 1]; ++b) {
          const size_t i = m_aItems[a];
          const size_t j = m_aItems[b];
          if (OwnsPair(k, i, j)) f(i < j ? i : j, i < j ? j : i);
        }
      }
    }
  }

  /// Calls f(i) for every box in a cell that the rectangle meets: once for a box of half side 0
  /// (a point), once per such cell for a larger one.
  template <class F>
  void ForBoxesNear(const RECT& rc, F f) const {
    for (LONGLONG r = Row(rc.top); r <= Row(rc.bottom); ++r) {
      for (LONGLONG c = Column(rc.left); c <= Column(rc.right); ++c) {
        const auto k = static_cast<size_t>(r * m_nColumns + c);
        for (size_t n = m_aStart[k]; n < m_aStart[k + 1]; ++n) f(m_aItems[n]);
      }
    }
  }

private:
  struct BOX {
    LONGLONG left, top, right, bottom;
  };
  /// True when the boxes meet and cell k holds the corner of their overlap, which only one
  /// cell does.
  bool OwnsPair(size_t k, size_t i, size_t j) const;
  LONGLONG Column(LONGLONG x) const;
  LONGLONG Row(LONGLONG y) const;

  std::vector<BOX> m_aBoxes;
  LONGLONG m_nLeft = 0;
  LONGLONG m_nTop = 0;
  LONGLONG m_nSide = 1;
  LONGLONG m_nColumns = 1;
  LONGLONG m_nRows = 1;
  std::vector<size_t> m_aStart;
  std::vector<size_t> m_aItems;
};
