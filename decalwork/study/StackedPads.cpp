// Dropping stacked pads from a selection.
#include "study/StackedPads.h"

#include <boardkeep/IDraw.h>
#include <boardkeep/IPad.h>
#include <common/Saturate.h>

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace {

// Thins a pad list to one pad per stack. Each pad's centre and longer side are measured once, and
// the centres are sorted into square cells as wide as the largest pad. A pad still kept is then
// tested against later ones in its own cell and the eight around it, and the survivors are written
// back.
struct PAD_ENTRY {
  IPad* pPad;
  POINT ptCentre;
  LONG nSize;
};

// Whether either pad's centre hits the other pad (the hit test answers -1 for a miss).
bool Stacked(PAD_ENTRY& a, PAD_ENTRY& b, IDCodeManager* pDCodes, IDraw* pDraw) {
  return pDraw->PtInPad(&a.ptCentre, b.pPad, pDCodes) >= 0 || pDraw->PtInPad(&b.ptCentre, a.pPad, pDCodes) >= 0;
}

// The mask keeps a negative y out of the upper half, where x is: x 1 and y -1 give 0x1ffffffff.
int64_t CellKey(int64_t x, int64_t y) {
  return (x << 32) ^ (y & 0xffffffff);
}

}  // namespace

void DropStackedPads(CPtrArray* pPads, IDCodeManager* pDCodes, IDraw* pDraw) {
  const INT_PTR n = pPads->GetSize();
  if (n < 2 || pDCodes == nullptr || pDraw == nullptr) return;
  std::vector<PAD_ENTRY> pads;
  // Starts at 1 so that pads without extent cannot cause a division by zero.
  LONG nCell = 1;
  for (INT_PTR i = 0; i < n; ++i) {
    auto* pPad = static_cast<IPad*>(pPads->GetAt(i));
    RECT rect;
    pPad->GetRectByDCode(&rect, pDCodes);
    PAD_ENTRY entry = {pPad, {}, std::max(SatSub(rect.right, rect.left), SatSub(rect.bottom, rect.top))};
    pPad->GetCenter(&entry.ptCentre);
    nCell = std::max(nCell, entry.nSize);
    pads.push_back(entry);
  }
  // A pad holding another's centre reaches at most half its size from its own centre, so
  // stacked pads lie in neighbouring cells.
  std::unordered_map<int64_t, std::vector<int>> cells;
  for (int i = 0; i < static_cast<int>(n); ++i)
    cells[CellKey(pads[i].ptCentre.x / nCell, pads[i].ptCentre.y / nCell)].push_back(i);
  std::vector<bool> dropped(n, false);
  std::vector<int> later;
  for (int i = 0; i < static_cast<int>(n); ++i) {
    if (dropped[i]) continue;
    later.clear();
    const int64_t cx = pads[i].ptCentre.x / nCell, cy = pads[i].ptCentre.y / nCell;
    for (int64_t dx = -1; dx <= 1; ++dx) {
      for (int64_t dy = -1; dy <= 1; ++dy) {
        auto it = cells.find(CellKey(cx + dx, cy + dy));
        if (it == cells.end()) continue;
        for (int j : it->second) {
          // Earlier pads have already had their turn against this one.
          if (j > i && !dropped[j]) later.push_back(j);
        }
      }
    }
    // Cells are gathered one after another; sorting makes the outcome follow the list order
    // instead.
    std::sort(later.begin(), later.end());
    for (int j : later) {
      if (dropped[j] || !Stacked(pads[i], pads[j], pDCodes, pDraw)) continue;
      // A larger later pad ends this one's turn and gets its own later. On equal size the earlier
      // pad stays.
      if (pads[j].nSize > pads[i].nSize) {
        dropped[i] = true;
        break;
      }
      dropped[j] = true;
    }
  }
  CPtrArray kept;
  for (INT_PTR i = 0; i < n; ++i) {
    if (!dropped[i]) kept.Add(pPads->GetAt(i));
  }
  pPads->Copy(kept);
}
