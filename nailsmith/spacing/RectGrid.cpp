// The uniform grid of rectangles.
#include "spacing/RectGrid.h"

#include <algorithm>

namespace {

// An item spanning more cells than this is kept aside and met by every query.
constexpr int64_t kMaxCellsPerItem = 64;
// A query window wider than this many cells looks at every item instead.
constexpr int64_t kMaxCellsPerQuery = 256;
// Also keeps the cell size above zero when all items are points or there are none, as Cell divides
// by it.
constexpr int64_t kMinRectCell = 100;

// All four edges count as inside, so a position exactly nMargin away is still reported.
bool Holds(const RECT& rc, const POINT& pt, int64_t nMargin) {
  return pt.x >= rc.left - nMargin && pt.x <= rc.right + nMargin && pt.y >= rc.top - nMargin &&
         pt.y <= rc.bottom + nMargin;
}

}  // namespace

CRectGrid::CRectGrid(std::vector<ITEM> items, int64_t nCell) : m_items(std::move(items)) {
  int64_t nSum = 0;
  for (const ITEM& item : m_items) {
    nSum += std::max<int64_t>(int64_t{item.rc.right} - item.rc.left, int64_t{item.rc.bottom} - item.rc.top);
  }
  // The mean of the longer sides: extents of 200 and 600 give cells of 400.
  if (nCell <= 0 && !m_items.empty()) nCell = nSum / static_cast<int64_t>(m_items.size());
  m_nCell = std::max<int64_t>(kMinRectCell, nCell);
  for (size_t i = 0; i < m_items.size(); ++i) {
    const RECT& rc = m_items[i].rc;
    const int64_t x0 = Cell(rc.left), x1 = Cell(rc.right), y0 = Cell(rc.top), y1 = Cell(rc.bottom);
    // A rectangle over 9 by 8 cells makes 72 entries and goes to m_large instead.
    if ((x1 - x0 + 1) * (y1 - y0 + 1) > kMaxCellsPerItem) {
      m_large.push_back(static_cast<int>(i));
      continue;
    }
    for (int64_t cx = x0; cx <= x1; ++cx)
      for (int64_t cy = y0; cy <= y1; ++cy) m_cells[Key(cx, cy)].push_back(static_cast<int>(i));
  }
}

// Rounds down for negative values too. With cells of 100, -1 and -100 fall in cell -1 and -101 in
// -2; plain division would put -50 and 50 together in cell 0.
int64_t CRectGrid::Cell(int64_t v) const {
  return v >= 0 ? v / m_nCell : -((-v + m_nCell - 1) / m_nCell);
}

// Keeps the low 32 bits of each cell number. The cell just proposes items, as Holds checks each
// one.
uint64_t CRectGrid::Key(int64_t cx, int64_t cy) {
  return (static_cast<uint64_t>(cx) << 32) ^ (static_cast<uint64_t>(cy) & 0xFFFFFFFFu);
}

void CRectGrid::Query(const POINT& pt, int64_t nMargin, std::vector<int>& orders) const {
  orders.clear();
  nMargin = std::max<int64_t>(nMargin, 0);
  const int64_t x0 = Cell(pt.x - nMargin), x1 = Cell(pt.x + nMargin);
  const int64_t y0 = Cell(pt.y - nMargin), y1 = Cell(pt.y + nMargin);
  std::vector<int> hits;
  auto take = [&](int i) {
    if (Holds(m_items[static_cast<size_t>(i)].rc, pt, nMargin)) hits.push_back(i);
  };
  if ((x1 - x0 + 1) * (y1 - y0 + 1) > kMaxCellsPerQuery) {
    // This walk meets each item once and in order, so it needs no sorting.
    for (size_t i = 0; i < m_items.size(); ++i) take(static_cast<int>(i));
  } else {
    for (int i : m_large) take(i);
    for (int64_t cx = x0; cx <= x1; ++cx) {
      for (int64_t cy = y0; cy <= y1; ++cy) {
        auto found = m_cells.find(Key(cx, cy));
        if (found == m_cells.end()) continue;
        for (int i : found->second) take(i);
      }
    }
    // An item lies in every cell it touches and the large ones come first, so repeats and disorder
    // are removed here.
    std::sort(hits.begin(), hits.end());
    hits.erase(std::unique(hits.begin(), hits.end()), hits.end());
  }
  for (int i : hits) orders.push_back(m_items[static_cast<size_t>(i)].nOrder);
}
