// The probe assignment's down-size records in slots laid out by position.
#include "testpt/DownSizeSet.h"

#include <boardkeep/IProbeDB.h>
#include <fixturedesk/SelectTestPt.h>

#include <algorithm>

#include "select/ProbeGrid.h"
#include <tuple>

/// Where a candidate goes in the layout: side, band, x; i is its place in the stage's list.
struct CDownSizeSet::PLACE {
  BYTE bTop;
  long long nBand;
  long long x;
  int i;
};

bool CDownSizeSet::PlaceBefore(const PLACE& a, const PLACE& b) {
  return std::tie(a.bTop, a.nBand, a.x) < std::tie(b.bTop, b.nBand, b.x);
}

CDownSizeSet::CDownSizeSet(const CPtrArray& cands, long long nReach, IProbeDB* pProbeDB, bool bWithBackup)
    : m_nBand(std::max<long long>(0, nReach) + 1), m_pProbeDB(pProbeDB) {
  std::vector<int> slotOf;
  std::vector<PLACE> places;
  LayOut(cands, bWithBackup, slotOf, places);
  FindRuns(places, std::max<long long>(0, nReach));
  std::vector<int> counts(m_slots.size());
  for (size_t s = 0; s < m_slots.size(); ++s) counts[s] = CountCollisions(static_cast<int>(s));
  m_weights.resize(m_slots.size());
  for (size_t s = 0; s < m_slots.size(); ++s) {
    m_slots[s].bLive = static_cast<BYTE>(counts[s] > 0);
    m_weights[s] = Weight(counts[s], m_slots[s].bBackup != 0);
  }
  for (const int nSlot : slotOf)
    if (m_slots[static_cast<size_t>(nSlot)].bLive) m_order.push_back(nSlot);
  SortByWeight();
}

// The slots in the order of side, band and x; slotOf gives the slot of each candidate laid out.
// Each candidate and its probe columns are read once, in the list's order; the layout then moves
// only the compact records.
void CDownSizeSet::LayOut(const CPtrArray& cands, bool bWithBackup, std::vector<int>& slotOf,
                          std::vector<PLACE>& places) {
  const auto nCands = static_cast<size_t>(cands.GetSize());
  places.reserve(nCands);
  std::vector<SLOT> slots;
  slots.reserve(nCands);
  std::vector<INFO> infos;
  infos.reserve(nCands);
  for (size_t c = 0; c < nCands; ++c) {
    auto* pCand = static_cast<TP_CAND*>(cands[static_cast<INT_PTR>(c)]);
    if (!bWithBackup && pCand->bBackupKind) continue;
    const long long y = pCand->ptTest.y;
    const long long nBand = y >= 0 ? y / m_nBand : -((-y + m_nBand - 1) / m_nBand);
    places.push_back(PLACE{pCand->bTop, nBand, pCand->ptTest.x, static_cast<int>(slots.size())});
    slots.push_back(SLOT{pCand->ptTest, pCand->nProbeSize, pCand->nProbeSpacing, 1, pCand->bBackupKind, pCand->bTop});
    const auto nColumns = static_cast<int>(pCand->aProbes.GetSize());
    infos.push_back(
        INFO{pCand, pCand->nProbe, pCand->nNailType, static_cast<int>(m_columns.size()), nColumns, pCand->bSmd, 0});
    for (int k = 0; k < nColumns; ++k) m_columns.push_back(pCand->aProbes[k]);
  }
  const size_t n = slots.size();
  std::sort(places.begin(), places.end(), PlaceBefore);
  slotOf.assign(n, 0);
  m_slots.resize(n);
  m_info.resize(n);
  for (size_t s = 0; s < n; ++s) {
    const auto i = static_cast<size_t>(places[s].i);
    slotOf[i] = static_cast<int>(s);
    m_slots[s] = slots[i];
    m_info[s] = infos[i];
  }
}

// Each slot's runs: the slots of its side in its band and the two beside it whose x lies within
// the reach of its own. Bands of a side follow each other in the layout, and the slots of a band
// are in x order, so each run's ends only move on from one slot of the band to the next.
void CDownSizeSet::FindRuns(const std::vector<PLACE>& places, long long nReach) {
  m_runs.assign(places.size(), RUNS{{0, 0, 0}, {0, 0, 0}});
  std::vector<size_t> bands;
  for (size_t s = 0; s < places.size(); ++s)
    if (s == 0 || places[s].bTop != places[s - 1].bTop || places[s].nBand != places[s - 1].nBand) bands.push_back(s);
  bands.push_back(places.size());
  const size_t nBands = bands.size() - 1;
  for (size_t g = 0; g < nBands; ++g)
    for (int d = 0; d < 3; ++d) {
      const size_t h = g + static_cast<size_t>(d) - 1;
      if (h >= nBands) continue;
      const PLACE& own = places[bands[g]];
      const PLACE& other = places[bands[h]];
      if (other.bTop != own.bTop || other.nBand != own.nBand + d - 1) continue;
      size_t nBegin = bands[h];
      size_t nEnd = bands[h];
      for (size_t s = bands[g]; s < bands[g + 1]; ++s) {
        while (nBegin < bands[h + 1] && places[nBegin].x < places[s].x - nReach) ++nBegin;
        nEnd = std::max(nEnd, nBegin);
        while (nEnd < bands[h + 1] && places[nEnd].x <= places[s].x + nReach) ++nEnd;
        m_runs[s].nBegin[d] = static_cast<int>(nBegin);
        m_runs[s].nEnd[d] = static_cast<int>(nEnd);
      }
    }
}

int CDownSizeSet::CountCollisions(int nSlot) const {
  const SLOT& a = m_slots[static_cast<size_t>(nSlot)];
  const RUNS& runs = m_runs[static_cast<size_t>(nSlot)];
  int nCount = 0;
  for (int d = 0; d < 3; ++d)
    for (int t = runs.nBegin[d]; t < runs.nEnd[d]; ++t) {
      const SLOT& b = m_slots[static_cast<size_t>(t)];
      if (t != nSlot && b.bLive && ProbesCollide(a.pt, a.nSize, b.pt, b.nSize, std::max(a.nSpacing, b.nSpacing)))
        ++nCount;
    }
  return nCount;
}

int CDownSizeSet::Recount(int nSlot) {
  const int nCount = CountCollisions(nSlot);
  SLOT& slot = m_slots[static_cast<size_t>(nSlot)];
  m_weights[static_cast<size_t>(nSlot)] = Weight(nCount, slot.bBackup != 0);
  if (nCount == 0) slot.bLive = 0;
  return nCount;
}

void CDownSizeSet::CloseUp() {
  std::erase_if(m_order, [this](int nSlot) { return m_slots[static_cast<size_t>(nSlot)].bLive == 0; });
}

void CDownSizeSet::SortByWeight() {
  CloseUp();
  m_keyed.clear();
  for (const int nSlot : m_order) m_keyed.emplace_back(m_weights[static_cast<size_t>(nSlot)], nSlot);
  std::stable_sort(m_keyed.begin(), m_keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (size_t i = 0; i < m_keyed.size(); ++i) m_order[i] = m_keyed[i].second;
}

// As the selection's SetCandidateProbe: the probe index moves on; size, spacing and nail type
// follow when the database has the type.
bool CDownSizeSet::StepDown(int nSlot) {
  INFO& info = m_info[static_cast<size_t>(nSlot)];
  if (info.nProbe >= info.nColumns - 1) return false;
  ++info.nProbe;
  info.bStepped = 1;
  if (info.nProbe < 0) return true;
  const PROBE& probe = ProbeType(info.bSmd ? 0 : 1, m_columns[static_cast<size_t>(info.nFirstColumn + info.nProbe)]);
  if (!probe.bFound) return true;
  SLOT& slot = m_slots[static_cast<size_t>(nSlot)];
  slot.nSize = probe.nSize;
  slot.nSpacing = probe.nSpacing;
  info.nNailType = probe.nNailType;
  return true;
}

void CDownSizeSet::FileInto(CProbeGrid& grid) const {
  for (size_t s = 0; s < m_slots.size(); ++s) grid.Add(m_info[s].pCand, m_slots[s].pt, m_slots[s].bTop);
}

void CDownSizeSet::WriteBack() {
  for (size_t s = 0; s < m_info.size(); ++s) {
    const INFO& info = m_info[s];
    if (!info.bStepped) continue;
    info.pCand->nProbe = info.nProbe;
    info.pCand->nProbeSize = m_slots[s].nSize;
    info.pCand->nProbeSpacing = m_slots[s].nSpacing;
    info.pCand->nNailType = info.nNailType;
  }
}

// A run asks for a handful of probe types: they are looked up in a short list.
const CDownSizeSet::PROBE& CDownSizeSet::ProbeType(int nRow, int nColumn) {
  for (const PROBE& probe : m_probes)
    if (probe.nRow == nRow && probe.nColumn == nColumn) return probe;
  PROBE_TYPE_ENTRY entry;
  const bool bFound = m_pProbeDB != nullptr && m_pProbeDB->GetProbeType(nRow, nColumn, &entry);
  m_probes.push_back(PROBE{nRow, nColumn, bFound, entry.nSize, entry.nProbeSpacing, entry.nTypeNo});
  return m_probes.back();
}
