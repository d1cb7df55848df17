// "Begin select" and "First select": the preference order of each net's candidates, the first
// choice of test points and the sweeps that move colliding test points to free pads; and the
// probe collision test every later stage uses.
#include <boardkeep/IPad.h>
#include <boardkeep/IProbeDB.h>
#include <boardkeep/ISelectTestPtRules.h>
#include <common/KeyRuns.h>
#include <common/QvRef.h>
#include <common/Saturate.h>
#include <corekit/IMath.h>
#include <corekit/ISort.h>
#include <fixturedesk/SelectTestPt.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "select/SelectRecords.h"

namespace {

// The state of a net of the work list of "First select" that has left it.
constexpr BYTE kSettled = 2;

// The collision test in 64 bits; *pDist is the rounded distance when the bounding square passes,
// the same as IMath::CalDisp wherever that does not saturate.
bool Collides(const POINT& p1, int nSize1, const POINT& p2, int nSize2, int nSpacing, long long* pDist) {
  const long long nReach = (static_cast<long long>(nSize1) + nSize2) / 2 + nSpacing;
  const long long dx = static_cast<long long>(p1.x) - p2.x;
  const long long dy = static_cast<long long>(p1.y) - p2.y;
  if (dx > nReach || dx < -nReach || dy > nReach || dy < -nReach) return false;
  *pDist = std::llround(IMath::CalDispDouble(static_cast<double>(p1.x), static_cast<double>(p1.y),
                                             static_cast<double>(p2.x), static_cast<double>(p2.y)));
  return *pDist < nReach;
}

int ProbeColumn(const TP_CAND* pCand) {
  return pCand->nProbe >= 0 && pCand->nProbe < pCand->aProbes.GetSize() ? pCand->aProbes[pCand->nProbe] : -1;
}

using selectrec::Cand;

}  // namespace

void selectrec::SortByKeys(CPtrArray& items, const std::vector<double>& keys) {
  const INT_PTR n = items.GetSize();
  const CQvRef<ISort> sort(CreateISort());
  if (n < 2 || !sort) return;
  std::vector<SORT_DOUBLE_RECORD> records(static_cast<size_t>(n));
  for (INT_PTR i = 0; i < n; ++i) {
    records[static_cast<size_t>(i)].data.pData = items[i];
    records[static_cast<size_t>(i)].fKey = keys[static_cast<size_t>(i)];
  }
  sort->SortDoubleRecord(records.data(), static_cast<int>(n));
  for (INT_PTR i = 0; i < n; ++i) items[i] = records[static_cast<size_t>(i)].data.pData;
}

// The candidates of the work list of "First select" in square cells as wide as the largest reach
// of any two probes, so that the conflict search looks at nearby candidates only. The probes do
// not change during the stage; the index follows which nets are held or settled. The entries lie
// in one array sorted by cell with the runs of its cells, so the index of a large board takes a
// few allocations and no node per cell or net.
class CConflictIndex {
public:
  explicit CConflictIndex(const CPtrArray& work) {
    for (INT_PTR w = 0; w < work.GetSize(); ++w) {
      const auto* pNet = static_cast<const TP_NET*>(work[w]);
      for (INT_PTR i = 0; i < pNet->aCands.GetSize(); ++i) {
        const TP_CAND* p = Cand(pNet, i);
        m_nMaxSize = std::max<long long>(m_nMaxSize, p->nProbeSize);
        m_nMaxSpacing = std::max<long long>(m_nMaxSpacing, p->nProbeSpacing);
      }
    }
    m_nCell = std::max<long long>(1, m_nMaxSize + 1 + m_nMaxSpacing);
    const size_t nNets = work.GetSize() > 0 ? static_cast<size_t>(work.GetSize()) : 0;
    m_states.assign(nNets, 0);
    m_nets.reserve(nNets);
    for (INT_PTR w = 0; w < work.GetSize(); ++w) {
      const auto* pNet = static_cast<const TP_NET*>(work[w]);
      const auto nNet = static_cast<unsigned>(w);
      m_nets.emplace(pNet, nNet);
      for (INT_PTR i = 0; i < pNet->aCands.GetSize(); ++i) {
        const TP_CAND* p = Cand(pNet, i);
        m_entries.push_back({Key(CellOf(p->ptTest.x), CellOf(p->ptTest.y)), p, nNet});
      }
    }
    std::stable_sort(m_entries.begin(), m_entries.end(),
                     [](const ENTRY& a, const ENTRY& b) { return a.nKey < b.nKey; });
    m_runs.Build(m_entries.size(), [this](size_t i) { return m_entries[i].nKey; });
  }
  /// 0 in the work list, 1 held, 2 settled (removed from the work list).
  void SetState(const TP_NET* pNet, BYTE nState) {
    const auto it = m_nets.find(pNet);
    if (it != m_nets.end()) m_states[it->second] = nState;
  }
  /// Calls f for every candidate of another net of the work list that is an obstacle for c: a
  /// selected one of a held net, any of a net not held; only those near enough to collide.
  template <class F>
  void ForObstacles(const TP_CAND* c, const TP_NET* pOwn, const F& f) const {
    const long long nReach = std::max<long long>(
        0, c->nProbeSize / 2 + m_nMaxSize / 2 + 1 + std::max<long long>(c->nProbeSpacing, m_nMaxSpacing));
    const long long x0 = CellOf(c->ptTest.x - nReach), x1 = CellOf(c->ptTest.x + nReach);
    const long long y0 = CellOf(c->ptTest.y - nReach), y1 = CellOf(c->ptTest.y + nReach);
    const auto own = m_nets.find(pOwn);
    const unsigned nOwn = own == m_nets.end() ? ~0U : own->second;
    for (long long cx = x0; cx <= x1; ++cx)
      for (long long cy = y0; cy <= y1; ++cy) {
        const CKeyRuns<unsigned long long>::Run* pRun = m_runs.Find(Key(cx, cy));
        for (size_t k = pRun == nullptr ? 0 : pRun->nBegin; pRun != nullptr && k < pRun->nEnd; ++k) {
          const ENTRY& e = m_entries[k];
          if (e.nNet == nOwn) continue;
          const BYTE nState = m_states[e.nNet];
          if (nState == 2 || (nState == 1 && !e.pCand->bSelected)) continue;
          f(e.pCand);
        }
      }
  }

private:
  struct ENTRY {
    unsigned long long nKey;
    const TP_CAND* pCand;
    unsigned nNet;  // the net's place in the work list the index was made from
  };

  long long CellOf(long long v) const { return v >= 0 ? v / m_nCell : -((-v + m_nCell - 1) / m_nCell); }
  static unsigned long long Key(long long cx, long long cy) {
    return static_cast<unsigned long long>(cx) * 0x9E3779B97F4A7C15ULL ^ static_cast<unsigned long long>(cy);
  }
  long long m_nMaxSize = 0;
  long long m_nMaxSpacing = 0;
  long long m_nCell = 1;
  std::vector<ENTRY> m_entries;
  CKeyRuns<unsigned long long> m_runs;
  std::vector<BYTE> m_states;
  std::unordered_map<const TP_NET*, unsigned> m_nets;
};

BOOL ProbesCollide(POINT p1, int nSize1, POINT p2, int nSize2, int nSpacing) {
  long long nDist = 0;
  return Collides(p1, nSize1, p2, nSize2, nSpacing, &nDist) ? TRUE : FALSE;
}

BOOL ProbeRoom(POINT p1, int nSize1, POINT p2, int nSize2, int nSpacing, int* pRoom) {
  long long nDist = 0;
  if (!Collides(p1, nSize1, p2, nSize2, nSpacing, &nDist)) return FALSE;
  *pRoom = SatLong(std::max<long long>(0, nDist - nSize2 / 2 - nSpacing));
  return TRUE;
}

void CFunction_SelectTestPt::BeginSelect(CPtrArray& nets) {
  for (INT_PTR i = 0; i < nets.GetSize(); ++i) SortNetCandidates(static_cast<TP_NET*>(nets[i]));
}

int CFunction_SelectTestPt::GetNailTypeOf(BOOL bSmd, int nColumn) {
  PROBE_TYPE_ENTRY entry;
  if (m_pProbeDB == nullptr || nColumn < 0 || !m_pProbeDB->GetProbeType(bSmd ? 0 : 1, nColumn, &entry)) return -1;
  return entry.nTypeNo;
}

// "By level" ranks kept test points last, then the higher level, the bigger probe, bottom before
// top; "By size" puts every candidate of level L or more first (the factor 65536).
void CFunction_SelectTestPt::SortNetCandidates(TP_NET* pNet) {
  const INT_PTR n = pNet->aCands.GetSize();
  std::vector<double> keys(static_cast<size_t>(n));
  const long long nLimit = m_pRules->m_nLevelLimit;
  for (INT_PTR i = 0; i < n; ++i) {
    const TP_CAND* p = Cand(pNet, i);
    const long long nTop = p->bTop ? 1 : 0;
    const long long nKept = p->bWasTestPoint ? 1 : 0;
    const long long nLevel = p->nLevel;
    const long long nType = GetNailTypeOf(p->bSmd, ProbeColumn(p));
    long long nKey = 0;
    if (m_pRules->m_nOptimizeMode != 0)
      nKey = nTop + 4 * (64 * (256 * nKept - nLevel + 20) + nType);
    else if (nLevel < nLimit)
      nKey = (nTop + 4 * (64 * nType - nLevel) + 80) * 65536;
    else
      nKey = nTop + 4 * (64 * (256 * nKept + nType) - nLevel) + 80;
    keys[static_cast<size_t>(i)] = static_cast<double>(nKey);
  }
  selectrec::SortByKeys(pNet->aCands, keys);
}

void CFunction_SelectTestPt::SetCandidateSelected(TP_NET* pNet, int nIndex, BOOL bSelect) {
  Cand(pNet, nIndex)->bSelected = bSelect ? 1 : 0;
  if (bSelect) {
    pNet->aSelected.Add(nIndex);
    return;
  }
  for (INT_PTR i = 0; i < pNet->aSelected.GetSize(); ++i) {
    if (pNet->aSelected[i] != nIndex) continue;
    pNet->aSelected.RemoveAt(i);
    return;
  }
}

void CFunction_SelectTestPt::SortNetsByCandidates(CPtrArray& nets) {
  std::vector<double> keys(static_cast<size_t>(nets.GetSize()));
  for (INT_PTR i = 0; i < nets.GetSize(); ++i)
    keys[static_cast<size_t>(i)] = static_cast<double>(static_cast<TP_NET*>(nets[i])->aCands.GetSize());
  selectrec::SortByKeys(nets, keys);
}

// Each entry of the work list changes at most twice (held once, removed once), so the sweeps end
// after at most 2n + 1 rounds.
void CFunction_SelectTestPt::FirstSelect(CPtrArray& nets) {
  SortNetsByCandidates(nets);
  for (INT_PTR i = 0; i < nets.GetSize(); ++i) InitNetSelection(static_cast<TP_NET*>(nets[i]));
  CPtrArray work;
  work.Copy(nets);
  CByteArray hold;
  hold.SetSize(work.GetSize());
  const CPtrArray none;
  CConflictIndex index(m_bProbeGrids ? work : none);
  if (m_bProbeGrids) m_pConflictIndex = &index;
  m_nSweeps = 0;
  for (bool bChanged = true; bChanged;) {
    bChanged = false;
    ++m_nSweeps;
    for (INT_PTR p = work.GetSize() - 1; p >= 0; --p) {
      const int nResult = ResolveNetConflicts(work, hold, static_cast<int>(p));
      const auto* pNet = static_cast<const TP_NET*>(work[p]);
      if (nResult == 0) {
        index.SetState(pNet, kSettled);
        hold[p] = kSettled;
        bChanged = true;
      } else if ((nResult == 1) != (hold[p] != 0)) {
        hold[p] = nResult == 1 ? 1 : 0;
        index.SetState(pNet, hold[p]);
        bChanged = true;
      }
    }
    DropSettled(work, hold);
  }
  m_pConflictIndex = nullptr;
}

// The settled nets leave the work list at the end of a sweep, all at once: the sweep goes from the
// end of the list to its start, so no net it has still to visit moves.
void CFunction_SelectTestPt::DropSettled(CPtrArray& work, CByteArray& hold) {
  INT_PTR nKept = 0;
  for (INT_PTR w = 0; w < work.GetSize(); ++w) {
    if (hold[w] == kSettled) continue;
    work[nKept] = work[w];
    hold[nKept] = hold[w];
    ++nKept;
  }
  work.SetSize(nKept);
  hold.SetSize(nKept);
}

void CFunction_SelectTestPt::InitNetSelection(TP_NET* pNet) {
  const TP_CAND* pSmd = nullptr;
  pNet->aSelected.RemoveAll();
  for (INT_PTR i = 0; i < pNet->aCands.GetSize(); ++i) {
    TP_CAND* p = Cand(pNet, i);
    if (!p->bSelected) continue;
    p->bSelected = 0;
    SetCandidateSelected(pNet, static_cast<int>(i), TRUE);
    if (p->nPart != -1 && p->bSmd) pSmd = p;
  }
  if (m_pRules->m_nTwoNailSmd && pNet->nWanted == 1 && pNet->aSelected.GetSize() < 2 && pNet->aCands.GetSize() >= 2) {
    if (pSmd == nullptr && Cand(pNet, 0)->nPart != -1 && Cand(pNet, 0)->bSmd) pSmd = Cand(pNet, 0);
    if (pSmd != nullptr) KeepSmdSide(pNet, pSmd);
  }
  while (pNet->aSelected.GetSize() < pNet->nWanted) {
    INT_PTR i = 0;
    while (i < pNet->aCands.GetSize() && (Cand(pNet, i)->bSelected || Cand(pNet, i)->bNotFirst)) ++i;
    if (i == pNet->aCands.GetSize()) break;
    SetCandidateSelected(pNet, static_cast<int>(i), TRUE);
  }
}

// A second test point for a net whose SMD pin is tested; under "same side" the net keeps only
// candidates of that pin's side, when it has another one there.
void CFunction_SelectTestPt::KeepSmdSide(TP_NET* pNet, const TP_CAND* pSmd) {
  pNet->nWanted = 2;
  if (!m_pRules->m_nSameSide) return;
  bool bOther = false;
  for (INT_PTR i = 0; i < pNet->aCands.GetSize() && !bOther; ++i) {
    const TP_CAND* p = Cand(pNet, i);
    bOther = p != pSmd && !p->bSelected && p->bTop == pSmd->bTop;
  }
  if (!bOther) {
    pNet->nWanted = 1;
    return;
  }
  for (INT_PTR i = pNet->aCands.GetSize() - 1; i >= 0; --i) {
    TP_CAND* p = Cand(pNet, i);
    if (p->bSelected || p->bTop == pSmd->bTop) continue;
    delete p;
    pNet->aCands.RemoveAt(i);
    for (INT_PTR s = 0; s < pNet->aSelected.GetSize(); ++s)
      if (pNet->aSelected[s] > i) --pNet->aSelected[s];
  }
}

int CFunction_SelectTestPt::ResolveNetConflicts(CPtrArray& work, CByteArray& hold, int nPos) {
  auto* pNet = static_cast<TP_NET*>(work[nPos]);
  bool bFailed = false;
  bool bForcedConflict = false;
  const INT_PTR nCount = pNet->aSelected.GetSize();
  for (INT_PTR s = 0; s < nCount && s < pNet->aSelected.GetSize(); ++s) {
    const int k = pNet->aSelected[s];
    TP_CAND* p = Cand(pNet, k);
    if (hold[nPos] && !p->bForced) continue;
    int nRoom = 0;
    if (!GetConflictRoom(p, k, work, hold, nPos, &nRoom)) continue;
    if (p->bForced) {
      bForcedConflict = true;
      continue;
    }
    p->bSelected = 0;
    BOOL bFree = FALSE;
    const int nOther = FindFreeCandidate(p, k, nRoom, work, hold, nPos, &bFree);
    p->bSelected = 1;
    if (nOther != k) {
      SetCandidateSelected(pNet, k, FALSE);
      SetCandidateSelected(pNet, nOther, TRUE);
    }
    bFailed = bFailed || !bFree;
  }
  return bFailed ? 2 : bForcedConflict ? 1 : 0;
}

BOOL CFunction_SelectTestPt::GetConflictRoom(TP_CAND* pCand, int nIndex, const CPtrArray& work, const CByteArray& hold,
                                             int nPos, int* pRoom) {
  bool bAny = false;
  int nBest = 0;
  auto test = [&](const TP_CAND* q) {
    int nRoom = 0;
    if (!ProbeRoom(pCand->ptTest, pCand->nProbeSize, q->ptTest, q->nProbeSize,
                   std::max(pCand->nProbeSpacing, q->nProbeSpacing), &nRoom))
      return;
    nBest = bAny ? std::max(nBest, nRoom) : nRoom;
    bAny = true;
  };
  if (m_pConflictIndex != nullptr) {
    const auto* pOwn = static_cast<const TP_NET*>(work[nPos]);
    for (INT_PTR s = 0; s < pOwn->aSelected.GetSize(); ++s)
      if (pOwn->aSelected[s] != nIndex) test(Cand(pOwn, pOwn->aSelected[s]));
    m_pConflictIndex->ForObstacles(pCand, pOwn, test);
    *pRoom = nBest;
    return bAny ? TRUE : FALSE;
  }
  for (INT_PTR w = 0; w < work.GetSize(); ++w) {
    const auto* pNet = static_cast<const TP_NET*>(work[w]);
    if (hold[w] == kSettled) continue;
    if (w == nPos || hold[w]) {
      for (INT_PTR s = 0; s < pNet->aSelected.GetSize(); ++s)
        if (w != nPos || pNet->aSelected[s] != nIndex) test(Cand(pNet, pNet->aSelected[s]));
      continue;
    }
    for (INT_PTR i = 0; i < pNet->aCands.GetSize(); ++i) test(Cand(pNet, i));
  }
  *pRoom = nBest;
  return bAny ? TRUE : FALSE;
}

int CFunction_SelectTestPt::FindFreeCandidate(TP_CAND* pCand, int nIndex, int nRoom, const CPtrArray& work,
                                              const CByteArray& hold, int nPos, BOOL* pFree) {
  const auto* pNet = static_cast<const TP_NET*>(work[nPos]);
  int nBest = nRoom;
  int nChoice = nIndex;
  for (INT_PTR i = 0; i < pNet->aCands.GetSize(); ++i) {
    TP_CAND* o = Cand(pNet, i);
    if (o->bSelected || o->nLevel < pCand->nLevel || i == nIndex) continue;
    int nOtherRoom = 0;
    if (!GetConflictRoom(o, static_cast<int>(i), work, hold, nPos, &nOtherRoom)) {
      *pFree = TRUE;
      return static_cast<int>(i);
    }
    if (nOtherRoom > nBest) {
      nBest = nOtherRoom;
      nChoice = static_cast<int>(i);
    }
  }
  *pFree = FALSE;
  return nChoice;
}
