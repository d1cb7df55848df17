// CRectGrid: rectangles (the reach of components, or probe positions) filed in a uniform grid,
// so that a position meets only the items near it; the answer keeps the items' order, as the
// first hit decides and reports list their findings in table order.
#pragma once

#include <base/WinTypes.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

class CRectGrid {
public:
  struct ITEM {
    int nOrder;
    RECT rc;
  };

  /// nCell 0 picks the items' mean extent as the cell size.
  explicit CRectGrid(std::vector<ITEM> items, int64_t nCell = 0);

  /// The orders of the items whose rectangle grown by nMargin holds pt, ascending.
  void Query(const POINT& pt, int64_t nMargin, std::vector<int>& orders) const;

private:
  int64_t Cell(int64_t v) const;
  static uint64_t Key(int64_t cx, int64_t cy);

  std::vector<ITEM> m_items;
  std::vector<int> m_large;
  std::unordered_map<uint64_t, std::vector<int>> m_cells;
  int64_t m_nCell = 1;
};
