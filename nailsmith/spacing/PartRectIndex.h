// CPartRectIndex: the candidate components of one side filed by their reach (outline, body and
// pin pads) in a uniform grid, so that a position meets only the components near it; the
// answer keeps the order of the candidate list, as the first hit decides.
#pragma once

#include <base/WinTypes.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

class CPartRectIndex {
public:
  struct ITEM {
    int nOrder;
    RECT rc;
  };

  explicit CPartRectIndex(std::vector<ITEM> items);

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
