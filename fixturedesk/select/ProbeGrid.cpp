// The cell grid the later selection stages find colliding probes through.
#include "select/ProbeGrid.h"

#include <boardkeep/IProbeDB.h>
#include <fixturedesk/SelectTestPt.h>

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace {

constexpr size_t kFirstSlots = 64;

// Fibonacci hashing onto a power-of-two table: the product's high bits pick the slot.
size_t SlotOf(unsigned long long nKey, size_t nSlots) {
  const unsigned long long nMixed = nKey * 0x9E3779B97F4A7C15ULL;
  return static_cast<size_t>(nMixed >> 32) & (nSlots - 1);
}

unsigned long long CellKey(long long x, long long y) {
  return static_cast<unsigned long long>(x) * 0xC2B2AE3D27D4EB4FULL ^ static_cast<unsigned long long>(y);
}

}  // namespace

CProbeGrid::CProbeGrid(long long nReach)
    : m_nReach(std::max<long long>(0, nReach)), m_nCell(std::max<long long>(0, nReach) + 1) {}

// The tables are sized at once, so that filing the entries moves nothing.
CProbeGrid::CProbeGrid(long long nReach, size_t nEntries) : CProbeGrid(nReach) {
  size_t nSlots = kFirstSlots;
  while (nSlots < (nEntries + 1) * 2) nSlots *= 2;
  m_entries.reserve(nEntries);
  m_cells.assign(nSlots, CELL{0, 0, -1, -1});
  m_taken.assign(nSlots, 0);
}

CProbeGrid::CProbeGrid(long long nReach, const CPtrArray& cands)
    : CProbeGrid(nReach, static_cast<size_t>(cands.GetSize())) {
  for (INT_PTR i = 0; i < cands.GetSize(); ++i) Add(static_cast<TP_CAND*>(cands[i]));
}

long long CProbeGrid::CellOf(long long v) const {
  return v >= 0 ? v / m_nCell : -((-v + m_nCell - 1) / m_nCell);
}

// The slot holding the cell, or the free slot where it would go.
size_t CProbeGrid::CellSlot(long long x, long long y) const {
  const size_t nMask = m_cells.size() - 1;
  for (size_t i = SlotOf(CellKey(x, y), m_cells.size());; i = (i + 1) & nMask) {
    const CELL& cell = m_cells[i];
    if (cell.nFirst < 0 || (cell.x == x && cell.y == y)) return i;
  }
}

// Cells are never taken out, so the search for a cell ends at the first slot never taken: the
// flags of the taken slots tell where that is without reading the table, and on a sparse board
// most cells a walk looks at are found missing at their first slot.
int CProbeGrid::FirstEntry(long long x, long long y) const {
  if (m_cells.empty()) return -1;
  const size_t nMask = m_cells.size() - 1;
  for (size_t i = SlotOf(CellKey(x, y), m_cells.size()); m_taken[i] != 0; i = (i + 1) & nMask) {
    const CELL& cell = m_cells[i];
    if (cell.x == x && cell.y == y) return cell.nFirst;
  }
  return -1;
}

void CProbeGrid::GrowCells() {
  std::vector<CELL> old(std::max(kFirstSlots, m_cells.size() * 2), CELL{0, 0, -1, -1});
  old.swap(m_cells);
  m_taken.assign(m_cells.size(), 0);
  for (const CELL& cell : old) {
    if (cell.nFirst < 0) continue;
    const size_t nSlot = CellSlot(cell.x, cell.y);
    m_cells[nSlot] = cell;
    m_taken[nSlot] = 1;
  }
}

void CProbeGrid::Add(TP_CAND* pCand) {
  Add(pCand, pCand->ptTest, pCand->bTop);
}

void CProbeGrid::Add(TP_CAND* pCand, const POINT& pt, BYTE bTop) {
  if ((m_nUsedCells + 1) * 2 > m_cells.size()) GrowCells();
  const int nEntry = static_cast<int>(m_entries.size());
  const long long x = CellOf(pt.x);
  const long long y = CellOf(pt.y);
  const size_t nSlot = CellSlot(x, y);
  CELL& cell = m_cells[nSlot];
  if (cell.nFirst < 0) {
    cell = CELL{x, y, nEntry, nEntry};
    m_taken[nSlot] = 1;
    ++m_nUsedCells;
  } else {
    m_entries[static_cast<size_t>(cell.nLast)].nNextInCell = nEntry;
    cell.nLast = nEntry;
  }
  m_entries.push_back({pCand, pt, -1, bTop, true});
}

// A candidate's entries all lie in the cell of its position, chained in the order they were added.
void CProbeGrid::Remove(const TP_CAND* pCand) {
  ENTRY* pLast = nullptr;
  for (int n = FirstEntry(CellOf(pCand->ptTest.x), CellOf(pCand->ptTest.y)); n >= 0;
       n = m_entries[static_cast<size_t>(n)].nNextInCell) {
    ENTRY& entry = m_entries[static_cast<size_t>(n)];
    if (entry.bLive && entry.pCand == pCand) pLast = &entry;
  }
  if (pLast != nullptr) pLast->bLive = false;
}

void CProbeGrid::Near(const POINT& pt, std::vector<TP_CAND*>& out, int nSide) const {
  NearEntries(pt, m_found, nSide);
  out.clear();
  for (const int nEntry : m_found) out.push_back(m_entries[static_cast<size_t>(nEntry)].pCand);
}

void CProbeGrid::NearEntries(const POINT& pt, std::vector<int>& out, int nSide) const {
  out.clear();
  if (m_cells.empty()) return;
  auto within = [&pt, this](const POINT& at) {
    return std::llabs(static_cast<long long>(at.x) - pt.x) <= m_nReach &&
           std::llabs(static_cast<long long>(at.y) - pt.y) <= m_nReach;
  };
  const long long x0 = CellOf(pt.x - m_nReach), x1 = CellOf(pt.x + m_nReach);
  const long long y0 = CellOf(pt.y - m_nReach), y1 = CellOf(pt.y + m_nReach);
  for (long long cx = x0; cx <= x1; ++cx)
    for (long long cy = y0; cy <= y1; ++cy)
      for (int n = FirstEntry(cx, cy); n >= 0; n = m_entries[static_cast<size_t>(n)].nNextInCell) {
        const ENTRY& entry = m_entries[static_cast<size_t>(n)];
        if (entry.bLive && (nSide == BOTH_SIDES || entry.bTop == nSide) && within(entry.pt)) out.push_back(n);
      }
  std::sort(out.begin(), out.end());
}

long long CProbeGrid::ReachOf(const CPtrArray& nets, IProbeDB* pProbeDB) {
  long long nSize = 0;
  long long nSpacing = 0;
  std::vector<std::pair<int, int>> types;
  for (INT_PTR n = 0; n < nets.GetSize(); ++n) {
    const auto* pNet = static_cast<const TP_NET*>(nets[n]);
    for (INT_PTR i = 0; i < pNet->aCands.GetSize(); ++i) {
      const auto* p = static_cast<const TP_CAND*>(pNet->aCands[i]);
      nSize = std::max<long long>(nSize, p->nProbeSize);
      nSpacing = std::max<long long>(nSpacing, p->nProbeSpacing);
      for (INT_PTR k = 0; k < p->aProbes.GetSize(); ++k) {
        const std::pair<int, int> type(p->bSmd ? 0 : 1, p->aProbes[k]);
        if (std::find(types.begin(), types.end(), type) == types.end()) types.push_back(type);
      }
    }
  }
  // Each probe type is asked of the database once, however many candidates may take it; a
  // database holds a handful of types, so the list stays short.
  PROBE_TYPE_ENTRY entry;
  for (const auto& [nRow, nType] : types) {
    if (pProbeDB == nullptr || !pProbeDB->GetProbeType(nRow, nType, &entry)) continue;
    nSize = std::max<long long>(nSize, entry.nSize);
    nSpacing = std::max<long long>(nSpacing, entry.nProbeSpacing);
  }
  return nSize + nSpacing;
}
