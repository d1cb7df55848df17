// The last steps of "Optimize": test points still in each other's way are removed one at a time
// (the one with the most neighbours first) and replaced where their net has a free pad; then the
// backup test points are added and probes enlarged where nothing collides.
#include <IFunctionModuleInfo.h>
#include <IOutputWnd.h>
#include <IProgressBar.h>
#include <IUnitInfo.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPhysicLayer.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <boardkeep/IProbeDB.h>
#include <boardkeep/ISelectTestPtRules.h>
#include <common/Saturate.h>
#include <corekit/IMath.h>
#include <fixturedesk/SelectTestPt.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <set>
#include <vector>

#include "res/FixturedeskResource.h"
#include "select/ProbeGrid.h"
#include "select/SelectRecords.h"

namespace {

using selectrec::Cand;
using selectrec::Collide;

// Thins out test points that are too close together, then uses the room that is left.
// RemoveForNoAccess builds a neighbour list for each conflict record, takes out the most crowded
// one until no removable record has neighbours, and refits the probes of the rest.
// AddBackupTestPoints fits extra points against the placed ones and lets ResolveNewBackups settle
// the clashes among the new ones before they join the selected list. EnlargeProbes tries the next
// bigger probe on each selected candidate. The steps share the candidate records by pointer, so a
// probe changed in one is seen by the next.
void RemoveIntValue(std::vector<int>& values, int nValue) {
  const auto it = std::find(values.begin(), values.end(), nValue);
  if (it != values.end()) values.erase(it);
}

// A candidate's probe: what the backup pairs step down on copies.
struct PROBE_COPY {
  // Index into the candidate's aProbes, not a database column. The other fields describe that
  // entry, so the four have to be changed together.
  int nProbe = -1;
  int nSize = 0;
  int nSpacing = 0;
  int nNailType = 0;
};

PROBE_COPY CopyOf(const TP_CAND* p) {
  return {p->nProbe, p->nProbeSize, p->nProbeSpacing, p->nNailType};
}

void Apply(TP_CAND* p, const PROBE_COPY& c) {
  p->nProbe = c.nProbe;
  p->nProbeSize = c.nSize;
  p->nProbeSpacing = c.nSpacing;
  p->nNailType = c.nNailType;
}

}  // namespace

CString CFunction_SelectTestPt::NetName(int nNet) const {
  CString sName;
  if (m_pGraphicData != nullptr) m_pGraphicData->GetNetName(&sName, nNet);
  // Also covers a net number the graphic data has no name for, so messages always show something.
  if (sName.IsEmpty()) sName.Format("NET%d", nNet);
  return sName;
}

// Takes 64 bits because callers pass distances as well as coordinates, and clamps to long before
// formatting. Without unit information the plain number is returned.
CString CFunction_SelectTestPt::Length(long long nValue) const {
  IUnitInfo* pUnit = m_pRunInfo != nullptr ? m_pRunInfo->GetUnitInfo() : nullptr;
  const long nClamped = SatLong(nValue);
  if (pUnit == nullptr) {
    CString s;
    s.Format("%ld", nClamped);
    return s;
  }
  return pUnit->ValueToString(nClamped, kCurrentUnit, kUnitDecimals, FALSE, FALSE);
}

IPhysicLayer* CFunction_SelectTestPt::CandLayer(const TP_CAND* pCand) const {
  return pCand->bTop ? m_pTopLayer : m_pBotLayer;
}

void CFunction_SelectTestPt::CountPartsPerNet(CArray<int, int>& parts) {
  parts.RemoveAll();
  const int nParts = m_pPartManager != nullptr ? m_pPartManager->GetPartCount() : 0;
  for (int i = 0; i < nParts; ++i) {
    IPart* pPart = m_pPartManager->GetPart(i);
    if (pPart == nullptr || pPart->IsDeleted()) continue;
    // A set, so a part counts once per net: three pins of one part on net 7 add 1 to parts[7], not
    // 3.
    std::set<int> nets;
    for (int j = 0; j < pPart->GetPinCount(); ++j) {
      auto* pPin = dynamic_cast<IPad*>(pPart->GetPin(j, nullptr));
      if (pPin != nullptr && !pPin->IsDeleted() && pPin->GetNet() >= 0) nets.insert(pPin->GetNet());
    }
    for (const int nNet : nets) {
      // The array grows to the highest net met, with new elements zeroed by SetSize. Nets beyond
      // its end have no parts, so readers must check the bound.
      if (nNet >= parts.GetSize()) parts.SetSize(nNet + 1);
      ++parts[nNet];
    }
  }
}

// Greedy removal: each round marks one record done, so the loop ends after at most n rounds. The
// return value tells whether a replacement was selected; replacements are not in groups and are
// therefore not checked against their neighbours here. The groups are freed before returning.
BOOL CFunction_SelectTestPt::RemoveForNoAccess(CPtrArray& groups, CPtrArray& selected) {
  CArray<int, int> parts;
  CountPartsPerNet(parts);
  const auto n = static_cast<size_t>(groups.GetSize());
  auto conflict = [&groups](size_t i) { return static_cast<TP_CONFLICT*>(groups[static_cast<INT_PTR>(i)]); };
  std::vector<std::vector<int>> neighbours(n);
  FindNoAccessNeighbours(groups, neighbours);
  const CString sTitle = FixturedeskString(IDS_REMOVE_FOR_NO_ACCESS);
  CByteArray done;
  done.SetSize(static_cast<INT_PTR>(n));
  BOOL bReplaced = FALSE;
  for (;;) {
    int nChosen = -1;
    long long nChosenKey = 0;
    for (size_t i = 0; i < n; ++i) {
      const TP_CAND* p = conflict(i)->pCand;
      // Points that were test points before are never removed, though they still count as
      // neighbours of others. Two of them in conflict with each other therefore both stay.
      if (done[static_cast<INT_PTR>(i)] || neighbours[i].empty() || p->bWasTestPoint) continue;
      const int nNet = p->pPad->GetNet();
      const long long nParts = nNet >= 0 && nNet < parts.GetSize() ? parts[nNet] : 0;
      // The smallest key wins: more neighbours first, then fewer parts on the net. With 3
      // neighbours and 2 parts the key is 32764 * 65536 + 2, which beats 2 neighbours and 0 parts
      // at 32765 * 65536.
      const long long nKey = (0x7fffLL - static_cast<long long>(neighbours[i].size())) * 65536 + nParts;
      // Equal keys keep the earlier record, so the result depends on the order of groups.
      if (nChosen != -1 && nKey >= nChosenKey) continue;
      nChosen = static_cast<int>(i);
      nChosenKey = nKey;
    }
    if (nChosen == -1) break;
    const TP_CONFLICT* pRemoved = conflict(static_cast<size_t>(nChosen));
    TP_CAND* p = pRemoved->pCand;
    SetCandidateSelected(pRemoved->pNet, pRemoved->nIndex, FALSE);
    RemovePlaced(selected, p);
    // Must come before SelectReplacement, which passes over pads with reason 7; otherwise the
    // point just removed could be chosen again.
    p->pPad->SetUntestReason(7, 4);
    if (SelectReplacement(pRemoved->pNet)) bReplaced = TRUE;
    CString sLine = sTitle;
    sLine.AppendFormat(":%s[X%sY%s%c]", NetName(p->pPad->GetNet()).GetString(), Length(p->ptTest.x).GetString(),
                       Length(p->ptTest.y).GetString(), p->bTop ? 'T' : 'B');
    for (const int nOther : neighbours[static_cast<size_t>(nChosen)]) {
      const TP_CAND* q = conflict(static_cast<size_t>(nOther))->pCand;
      const long long nDist = IMath::CalDisp(&p->ptTest, &q->ptTest);
      sLine.AppendFormat(",%s[X%sY%s%c][D%s]", NetName(q->pPad->GetNet()).GetString(), Length(q->ptTest.x).GetString(),
                         Length(q->ptTest.y).GetString(), q->bTop ? 'T' : 'B', Length(nDist).GetString());
      // Relies on the lists being symmetric. Once its last neighbour is gone, a record drops out
      // of the search and survives.
      RemoveIntValue(neighbours[static_cast<size_t>(nOther)], nChosen);
    }
    m_pOutput->OutputText(sLine, CandLayer(p), p->pPad);
    // Keeps AddBackupTestPoints from bringing the removed point back as a backup.
    p->bBackup = 0;
    done[nChosen] = 1;
  }
  // Needs the records and the done marks, so it has to run before the groups are freed.
  RefitSurvivors(groups, done, selected);
  FreeGroups(groups);
  return bReplaced;
}

// Each record's list holds the positions in G of the records it collides with, ascending, whatever
// their sides.
void CFunction_SelectTestPt::FindNoAccessNeighbours(const CPtrArray& groups,
                                                    std::vector<std::vector<int>>& neighbours) const {
  const INT_PTR n = groups.GetSize();
  auto cand = [&groups](INT_PTR i) { return static_cast<const TP_CONFLICT*>(groups[i])->pCand; };
  // A negative reach means that no grid can be used, so each pair is compared directly and entered
  // in both lists.
  if (m_nProbeReach < 0) {
    for (INT_PTR i = 0; i < n; ++i)
      for (INT_PTR j = i + 1; j < n; ++j) {
        if (!Collide(cand(i), cand(j))) continue;
        neighbours[static_cast<size_t>(i)].push_back(static_cast<int>(j));
        neighbours[static_cast<size_t>(j)].push_back(static_cast<int>(i));
      }
    return;
  }
  CProbeGrid grid(m_nProbeReach);
  // Records are added in list order, so the entry numbers the grid returns are positions in
  // groups. Each pair is met twice, once from either side, which is why the loop below fills just
  // one list at a time.
  for (INT_PTR i = 0; i < n; ++i) grid.Add(cand(i));
  std::vector<int> near;
  for (INT_PTR i = 0; i < n; ++i) {
    grid.NearEntries(cand(i)->ptTest, near);
    for (const int j : near)
      if (j != i && Collide(cand(i), cand(j))) neighbours[static_cast<size_t>(i)].push_back(j);
  }
}

void CFunction_SelectTestPt::RefitSurvivors(const CPtrArray& groups, const CByteArray& done,
                                            const CPtrArray& selected) {
  for (INT_PTR i = 0; i < groups.GetSize(); ++i) {
    TP_CAND* p = static_cast<TP_CONFLICT*>(groups[i])->pCand;
    if (done[i] || p->bWasTestPoint) continue;
    // Starts again from entry 0, the front of the sorted list, because the removals may have made
    // room for it; FitProbe then decides which entry the placed points allow.
    SetCandidateProbe(p, 0);
    TP_CHOICE fit;
    if (FitProbe(p, selected, p, &fit, nullptr, TRUE) && fit.nProbe != p->nProbe) SetCandidateProbe(p, fit.nProbe);
  }
}

// Takes the first candidate in list order that is neither selected nor ruled out by reason 7. It
// makes no collision test of its own.
BOOL CFunction_SelectTestPt::SelectReplacement(TP_NET* pNet) {
  for (INT_PTR i = 0; i < pNet->aCands.GetSize(); ++i) {
    const TP_CAND* p = Cand(pNet, i);
    char cSub = 0;
    if (p->bSelected || p->pPad->GetUntestReason(&cSub) == 7) continue;
    SetCandidateSelected(pNet, static_cast<int>(i), TRUE);
    return TRUE;
  }
  return FALSE;
}

void CFunction_SelectTestPt::AddBackupTestPoints(CPtrArray& nets, CPtrArray& selected) {
  const CString sTitle = FixturedeskString(IDS_BACKUP_TP) + ":" + FixturedeskString(IDS_REMOVE_FOR_NO_ACCESS);
  // A rule value of 0 stands for no practical limit.
  const int nLimit = m_pRules->m_nBackupLimit == 0 ? 100000 : m_pRules->m_nBackupLimit;
  CPtrArray backups;
  CPtrArray backupNets;
  CArray<int, int> backupIndices;
  for (INT_PTR n = 0; n < nets.GetSize(); ++n) {
    auto* pNet = static_cast<TP_NET*>(nets[n]);
    if (pNet->bNoBackup) continue;
    int nCount = 0;
    for (INT_PTR i = 0; i < pNet->aCands.GetSize() && nCount != nLimit; ++i) {
      TP_CAND* p = Cand(pNet, i);
      if (p->bSelected || !p->bBackup) continue;
      TP_CHOICE fit;
      const TP_CAND* pFailedAt = nullptr;
      // Tested against the points already selected, not against backups found earlier in this
      // loop; those clashes are left to ResolveNewBackups. A fit with nail type 4 or higher is
      // refused.
      if (FitProbe(p, selected, nullptr, &fit, &pFailedAt, FALSE) && fit.nNailType < 4) {
        MoveToChoice(pNet, static_cast<int>(i), fit);
        p->bBackupAdded = 1;
        // The three lists run in parallel: the same position gives the candidate, its net and its
        // index within that net.
        backups.Add(p);
        backupNets.Add(pNet);
        backupIndices.Add(static_cast<int>(i));
        ++nCount;
        continue;
      }
      if (!m_bReportBackupFail) continue;
      CString sLine = sTitle;
      if (pFailedAt != nullptr)
        sLine.AppendFormat("[D%s]", Length(IMath::CalDisp(&p->ptTest, &pFailedAt->ptTest)).GetString());
      m_pOutput->OutputText(sLine, CandLayer(p), p->pPad);
    }
  }
  CArray<int, int> dropped;
  ResolveNewBackups(backups, backupNets, backupIndices, dropped);
  for (INT_PTR i = 0; i < backups.GetSize(); ++i) {
    auto* p = static_cast<TP_CAND*>(backups[i]);
    // dropped holds 0 for a backup that stays, otherwise the position of the one it lost to plus
    // one, hence the - 1 below.
    if (dropped[i] == 0) {
      AddPlaced(selected, p);
      continue;
    }
    if (!m_bReportBackupFail) continue;
    const auto* pBy = static_cast<const TP_CAND*>(backups[dropped[i] - 1]);
    CString sLine = sTitle;
    sLine.AppendFormat("[D%s]", Length(IMath::CalDisp(&p->ptTest, &pBy->ptTest)).GetString());
    m_pOutput->OutputText(sLine, CandLayer(p), p->pPad);
  }
}

// New backups against each other, whatever their sides: the copies step down (the bigger probe
// first) until they part; a pair that cannot part loses the backup with the smaller probe.
void CFunction_SelectTestPt::ResolveNewBackups(CPtrArray& backups, CPtrArray& backupNets,
                                               CArray<int, int>& backupIndices, CArray<int, int>& dropped) {
  const INT_PTR n = backups.GetSize();
  dropped.SetSize(n);
  for (INT_PTR i = 0; i < n; ++i) dropped[i] = 0;
  // Works on the copy and stops at nail type 3, so a pair that cannot be parted leaves the
  // candidates' real probes unchanged.
  auto step = [this](const TP_CAND* p, PROBE_COPY& c) {
    return c.nNailType < 3 && NextSmallerProbe(p, &c.nProbe, &c.nSize, &c.nSpacing, &c.nNailType);
  };
  // A pair too far apart for any of their probes to collide passes untouched, so with a grid only
  // the near backups after i are walked, in list order.
  std::unique_ptr<CProbeGrid> pGrid;
  if (m_nProbeReach >= 0) pGrid = std::make_unique<CProbeGrid>(m_nProbeReach, backups);
  std::vector<int> later;
  for (INT_PTR i = 0; i < n; ++i) {
    if (dropped[i] != 0) continue;
    auto* a = static_cast<TP_CAND*>(backups[i]);
    later.clear();
    if (pGrid != nullptr)
      pGrid->NearEntries(a->ptTest, later);
    else
      for (INT_PTR j = i + 1; j < n; ++j) later.push_back(static_cast<int>(j));
    // Starting past i handles each pair once. upper_bound needs the entries in ascending order.
    // The walk stops as soon as i itself has been dropped.
    for (auto it = std::upper_bound(later.begin(), later.end(), static_cast<int>(i));
         it != later.end() && dropped[i] == 0; ++it) {
      const INT_PTR j = *it;
      auto* b = static_cast<TP_CAND*>(backups[j]);
      if (dropped[j] != 0) continue;
      PROBE_COPY ca = CopyOf(a);
      PROBE_COPY cb = CopyOf(b);
      bool bStepped = false;
      bool bGiveUp = false;
      while (!bGiveUp && ProbesCollide(a->ptTest, ca.nSize, b->ptTest, cb.nSize, std::max(ca.nSpacing, cb.nSpacing))) {
        // A lower nail type number means a bigger probe. From types 1 and 2, supposing each step
        // raises the number by one, the pair goes 2 and 2, 3 and 2, 3 and 3, then gives up if it
        // still collides. When the preferred one cannot step, the other is tried.
        const bool bOk = ca.nNailType > cb.nNailType ? step(b, cb) || step(a, ca) : step(a, ca) || step(b, cb);
        bGiveUp = !bOk;
        bStepped = bStepped || bOk;
      }
      if (!bGiveUp) {
        if (!bStepped) continue;
        Apply(a, ca);
        Apply(b, cb);
        continue;
      }
      // Compares the real probes, not the stepped copies. On equal types the later backup, j, is
      // dropped.
      const INT_PTR nDrop = a->nNailType > b->nNailType ? i : j;
      const INT_PTR nKeep = nDrop == i ? j : i;
      SetCandidateSelected(static_cast<TP_NET*>(backupNets[nDrop]), backupIndices[nDrop], FALSE);
      dropped[nDrop] = static_cast<int>(nKeep) + 1;
    }
  }
}

// Each candidate is offered one step up, not as many as would fit. Earlier enlargements stay in
// force, so net order decides who gets the room when two neighbours want it.
void CFunction_SelectTestPt::EnlargeProbes(CPtrArray& nets, const CPtrArray& selected) {
  const int nStep = static_cast<int>(nets.GetSize() / 100);
  int nCounter = 0;
  if (m_pProgress != nullptr) m_pProgress->SetPos(0);
  m_pOutput->OutputText("---" + FixturedeskString(IDS_DOWN_SIZE_PROBE), nullptr, nullptr);
  for (INT_PTR n = 0; n < nets.GetSize(); ++n) {
    StepProgress(nStep, nCounter);
    const auto* pNet = static_cast<const TP_NET*>(nets[n]);
    for (INT_PTR s = 0; s < pNet->aSelected.GetSize(); ++s) {
      TP_CAND* p = Cand(pNet, pNet->aSelected[s]);
      PROBE_COPY bigger;
      if (!FindAdjacentProbe(p, TRUE, &bigger.nProbe, &bigger.nSize, &bigger.nSpacing, &bigger.nNailType)) continue;
      const PROBE_COPY old = CopyOf(p);
      // Put on the candidate itself, because the collision test reads size and spacing from there;
      // the old values go back if it collides.
      Apply(p, bigger);
      if (CollidesWithSelected(p, selected)) Apply(p, old);
    }
  }
}

BOOL CFunction_SelectTestPt::FindAdjacentProbe(const TP_CAND* pCand, BOOL bUp, int* pProbe, int* pSize, int* pSpacing,
                                               int* pNailType) {
  // Up means towards index 0, as the list is sorted by nail type. Entries of the same type are
  // skipped and a gap of more than one ends the search: with types 1, 2, 2, 3, going up from index
  // 2 passes index 1 and returns index 0. From type 4 next to type 2 nothing is found. On FALSE
  // the outputs are untouched.
  for (int i = pCand->nProbe + (bUp ? -1 : 1); i >= 0 && i < pCand->aProbes.GetSize(); i += bUp ? -1 : 1) {
    const PROBE_SPEC* pSpec = ProbeSpec(pCand->bSmd ? 0 : 1, pCand->aProbes[i]);
    if (pSpec == nullptr) return FALSE;
    const long long nDiff = std::llabs(static_cast<long long>(pSpec->nTypeNo) - pCand->nNailType);
    if (nDiff > 1) return FALSE;
    if (nDiff == 0) continue;
    *pProbe = i;
    *pSize = pSpec->nSize;
    *pSpacing = pSpec->nSpacing;
    *pNailType = pSpec->nTypeNo;
    return TRUE;
  }
  return FALSE;
}

BOOL CFunction_SelectTestPt::CollidesWithSelected(const TP_CAND* pCand, const CPtrArray& selected) {
  // The candidate may be in the selected list itself and must be skipped, or it would collide with
  // its own position. Unlike the neighbour and backup tests above, this one compares points on the
  // same side only.
  for (const TP_CAND* q : PlacedNear(pCand->ptTest, pCand->bTop, selected))
    if (q != pCand && q->bTop == pCand->bTop && Collide(pCand, q)) return TRUE;
  return FALSE;
}
