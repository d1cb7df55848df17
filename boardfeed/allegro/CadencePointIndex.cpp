// CCadencePointIndex: the grid of near points.
#include "allegro/CadencePointIndex.h"

#include <cstdlib>

// With cells of 100 units, 0 to 99 fall in cell 0, -1 and -100 in cell -1, and -101 in cell -2.
int64_t CCadencePointIndex::Cell(LONG v) {
  // Floor division, so that cells do not fold around 0.
  const int64_t n = v;
  return n >= 0 ? n / kNear : -((-n + kNear - 1) / kNear);
}

uint64_t CCadencePointIndex::Key(int64_t nCellX, int64_t nCellY) {
  // The mask keeps a negative y cell from spilling its sign bits into the half that holds x.
  return (static_cast<uint64_t>(nCellX) << 32) ^ (static_cast<uint64_t>(nCellY) & 0xFFFFFFFFu);
}

void CCadencePointIndex::Add(POINT pt, int nNet) {
  // Only the last entry is compared; an earlier equal point stays first in any lookup anyway.
  if (!m_entries.empty() && m_entries.back().pt.x == pt.x && m_entries.back().pt.y == pt.y) return;
  m_cells[Key(Cell(pt.x), Cell(pt.y))].push_back(static_cast<int>(m_entries.size()));
  m_entries.push_back({pt, nNet});
}

int CCadencePointIndex::FirstNear(POINT pt) const {
  if (m_entries.empty()) return -1;
  const int64_t nCx = Cell(pt.x);
  const int64_t nCy = Cell(pt.y);
  int nFirst = -1;
  // The bound equals the cell size, so a near point is at most one cell away.
  for (int64_t dx = -1; dx <= 1; ++dx) {
    for (int64_t dy = -1; dy <= 1; ++dy) {
      const auto it = m_cells.find(Key(nCx + dx, nCy + dy));
      if (it == m_cells.end()) continue;
      for (int nIndex : it->second) {
        // Each cell lists its indices in rising order, so the rest cannot beat nFirst.
        if (nFirst >= 0 && nIndex >= nFirst) break;
        const POINT& q = m_entries[static_cast<size_t>(nIndex)].pt;
        if (std::llabs(static_cast<int64_t>(q.x) - pt.x) < kNear &&
            std::llabs(static_cast<int64_t>(q.y) - pt.y) < kNear)
          nFirst = nIndex;
      }
    }
  }
  return nFirst;
}

int CCadencePointIndex::Lookup(POINT pt) const {
  const int nFirst = FirstNear(pt);
  return nFirst < 0 ? -1 : m_entries[static_cast<size_t>(nFirst)].nNet;
}
