// The cell grid the later selection stages find colliding probes through.
#include "select/ProbeGrid.h"

#include <boardkeep/IProbeDB.h>
#include <fixturedesk/SelectTestPt.h>

#include <algorithm>

CProbeGrid::CProbeGrid(long long nReach)
    : m_nReach(std::max<long long>(0, nReach)), m_nCell(std::max<long long>(0, nReach) + 1) {}

CProbeGrid::CProbeGrid(long long nReach, const CPtrArray& cands) : CProbeGrid(nReach) {
  for (INT_PTR i = 0; i < cands.GetSize(); ++i) Add(static_cast<TP_CAND*>(cands[i]));
}

size_t CProbeGrid::CELL_HASH::operator()(const std::pair<long long, long long>& cell) const {
  return static_cast<size_t>(static_cast<unsigned long long>(cell.first) * 0x9E3779B97F4A7C15ULL ^
                             static_cast<unsigned long long>(cell.second));
}

long long CProbeGrid::CellOf(long long v) const {
  return v >= 0 ? v / m_nCell : -((-v + m_nCell - 1) / m_nCell);
}

void CProbeGrid::Add(TP_CAND* pCand) {
  const int nEntry = static_cast<int>(m_entries.size());
  m_entries.push_back({pCand, true});
  m_cells[{CellOf(pCand->ptTest.x), CellOf(pCand->ptTest.y)}].push_back(nEntry);
  m_byCand[pCand].push_back(nEntry);
}

void CProbeGrid::Remove(const TP_CAND* pCand) {
  const auto it = m_byCand.find(pCand);
  if (it == m_byCand.end()) return;
  m_entries[static_cast<size_t>(it->second.back())].bLive = false;
  it->second.pop_back();
  if (it->second.empty()) m_byCand.erase(it);
}

void CProbeGrid::Near(const POINT& pt, std::vector<TP_CAND*>& out) const {
  NearEntries(pt, m_found);
  out.clear();
  for (const int nEntry : m_found) out.push_back(m_entries[static_cast<size_t>(nEntry)].pCand);
}

void CProbeGrid::NearEntries(const POINT& pt, std::vector<int>& out) const {
  out.clear();
  const long long x0 = CellOf(pt.x - m_nReach), x1 = CellOf(pt.x + m_nReach);
  const long long y0 = CellOf(pt.y - m_nReach), y1 = CellOf(pt.y + m_nReach);
  for (long long cx = x0; cx <= x1; ++cx)
    for (long long cy = y0; cy <= y1; ++cy) {
      const auto it = m_cells.find({cx, cy});
      if (it == m_cells.end()) continue;
      for (const int nEntry : it->second)
        if (m_entries[static_cast<size_t>(nEntry)].bLive) out.push_back(nEntry);
    }
  std::sort(out.begin(), out.end());
}

long long CProbeGrid::ReachOf(const CPtrArray& nets, IProbeDB* pProbeDB) {
  long long nSize = 0;
  long long nSpacing = 0;
  for (INT_PTR n = 0; n < nets.GetSize(); ++n) {
    const auto* pNet = static_cast<const TP_NET*>(nets[n]);
    for (INT_PTR i = 0; i < pNet->aCands.GetSize(); ++i) {
      const auto* p = static_cast<const TP_CAND*>(pNet->aCands[i]);
      nSize = std::max<long long>(nSize, p->nProbeSize);
      nSpacing = std::max<long long>(nSpacing, p->nProbeSpacing);
      PROBE_TYPE_ENTRY entry;
      for (INT_PTR k = 0; k < p->aProbes.GetSize(); ++k) {
        if (pProbeDB == nullptr || !pProbeDB->GetProbeType(p->bSmd ? 0 : 1, p->aProbes[k], &entry)) continue;
        nSize = std::max<long long>(nSize, entry.nSize);
        nSpacing = std::max<long long>(nSpacing, entry.nProbeSpacing);
      }
    }
  }
  return nSize + nSpacing;
}
