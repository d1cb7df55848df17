// CPartAreaIndex: a bucket grid over the bounding rectangles of one side's parts. A query yields
// the positions of the rectangles that hold a point in ascending order, so a scan over them
// meets the parts in the same order as a scan over the whole list.
#pragma once

#include <base/WinTypes.h>

#include <vector>

class CPartAreaIndex {
public:
  /// Indexes the rectangles (edges included); they are copied.
  void Build(const std::vector<RECT>& rects);
  /// The positions of the rectangles holding pt, ascending, into aOut (emptied first).
  void Query(POINT pt, std::vector<int>& aOut) const;

private:
  bool TryCellSize(long long nCell, size_t nBudget);
  long long Column(long long x) const;
  long long Row(long long y) const;

  std::vector<RECT> m_rects;
  long long m_nLeft = 0;
  long long m_nTop = 0;
  long long m_nCell = 1;
  long long m_nColumns = 0;
  long long m_nRows = 0;
  std::vector<int> m_cellStart;  // cell c holds m_items[m_cellStart[c] .. m_cellStart[c + 1])
  std::vector<int> m_items;
};
