// Cell grids that find the pads that can pair with one pad without comparing every pair:
// CPointGrid by centre within a distance, CRectGrid by meeting rectangles (edges included).
#pragma once

#include <base/Geometry.h>

#include <unordered_map>
#include <vector>

class CPointGrid {
public:
  /// Cells of nCell units: points within nCell of each other lie in neighbouring cells.
  explicit CPointGrid(long nCell) : m_nCell(nCell) {}
  void Add(POINT pt, int nIndex) { m_cells[Key(CellOf(pt.x), CellOf(pt.y))].push_back(nIndex); }
  /// The indexes filed in the 3 x 3 cells around the point (unsorted).
  void Near(POINT pt, std::vector<int>& result) const;

private:
  long long CellOf(LONG v) const;
  static unsigned long long Key(long long cx, long long cy) {
    return (static_cast<unsigned long long>(cx) << 32) ^ static_cast<unsigned long long>(cy & 0xFFFFFFFF);
  }

  long m_nCell;
  std::unordered_map<unsigned long long, std::vector<int>> m_cells;
};

class CRectGrid {
public:
  void Build(const std::vector<CRect>& rects);
  /// The indexes of the rectangles that meet rc, each once (unsorted).
  void Overlapping(const CRect& rc, std::vector<int>& result);

private:
  bool CellRange(const CRect& rc, int& c0, int& c1, int& r0, int& r1) const;

  const std::vector<CRect>* m_pRects = nullptr;
  long long m_nLeft = 0, m_nTop = 0, m_nCell = 1;
  int m_nColumns = 0, m_nRows = 0;
  std::vector<std::vector<int>> m_cells;
  std::vector<int> m_large;  // rectangles over too many cells, always candidates
  std::vector<unsigned> m_stamp;
  unsigned m_nStamp = 0;
};
