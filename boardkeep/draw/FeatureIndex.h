// CFeatureIndex: a uniform grid over the pads, lines and arcs of one logic layer, so that a
// view of a small part of a big board visits only the features near it. Features are placed
// by their geometry without apertures (an aperture edit never stales the grid); a query widens
// its rectangle by the layer's largest aperture. The grid remembers the board's edit stamp and
// the array sizes it was built for and is rebuilt when either changed.
#pragma once

#include <base/WinTypes.h>

#include <algorithm>
#include <vector>

class ILogicLayer;

class CFeatureIndex {
public:
  /// Entries are the array (0 pads, 1 lines, 2 arcs) in the top bits and the index below.
  static constexpr unsigned ARRAY_SHIFT = 28;
  static constexpr unsigned INDEX_MASK = (1u << ARRAY_SHIFT) - 1;

  /// Whether the grid still describes the logic layer.
  BOOL IsCurrent(ILogicLayer* pLogic, unsigned nStamp) const;
  void Build(ILogicLayer* pLogic, unsigned nStamp);
  /// The entries whose geometry meets the rectangle, ascending (so in drawing order within
  /// each array); FALSE when the rectangle covers so much that walking everything is cheaper.
  BOOL Query(const RECT& rect, std::vector<unsigned>& out);
  /// Calls fn(i) for the indexes of one array in a query result, ascending; for every index
  /// below nCount when there was no result (bIndexed FALSE).
  template <class Fn>
  static void ForEach(const std::vector<unsigned>& near, BOOL bIndexed, unsigned nArray,
                      int nCount, Fn&& fn) {
    if (!bIndexed) {
      for (int i = 0; i < nCount; i++) fn(i);
      return;
    }
    const unsigned nLow = nArray << ARRAY_SHIFT;
    auto it = std::lower_bound(near.begin(), near.end(), nLow);
    for (; it != near.end() && (*it >> ARRAY_SHIFT) == nArray; ++it) {
      fn(static_cast<int>(*it & INDEX_MASK));
    }
  }

private:
  void Place(unsigned nEntry, const RECT& r);
  void CellRange(const RECT& r, int* pX0, int* pY0, int* pX1, int* pY1) const;

  unsigned m_nStamp = 0;
  int m_nCounts[3] = {-1, -1, -1};
  RECT m_bounds = {0, 0, 0, 0};
  int m_nCols = 0;
  int m_nRows = 0;
  double m_fCellW = 1.0;
  double m_fCellH = 1.0;
  /// Cell c holds m_entries[m_starts[c] .. m_starts[c + 1]).
  std::vector<unsigned> m_starts;
  std::vector<unsigned> m_entries;
  /// Entries too large for the grid, visited by every query.
  std::vector<unsigned> m_large;
  /// Query number that last met each entry, so that an entry in several cells is taken once.
  std::vector<unsigned> m_seen[3];
  unsigned m_nQuery = 0;
};
