// "Optimize": the conflict records of colliding test points and the passes that move them to
// other pads of their nets or give them smaller probes, in the order the optimisation mode sets.
#include <IOutputWnd.h>
#include <IProgressBar.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IProbeDB.h>
#include <boardkeep/ISelectTestPtRules.h>
#include <fixturedesk/SelectTestPt.h>

#include <algorithm>
#include <vector>

#include "res/FixturedeskResource.h"
#include "select/HoledList.h"
#include "select/ProbeGrid.h"
#include "select/SelectRecords.h"

using selectrec::Cand;
using selectrec::Collide;

int CFunction_SelectTestPt::GetConflictWeight(const TP_CONFLICT* pConflict) {
  return pConflict->nCount;
}

// Each cycle lists the selected test points afresh, records the colliding ones and runs passes
// until none changes anything. Records that are still left go to RemoveForNoAccess, whose result
// decides on another cycle. The loop also ends when a cycle finds no collision.
void CFunction_SelectTestPt::Optimize(CPtrArray& nets) {
  CPtrArray selected;
  m_nCycles = 0;
  m_nPasses = 0;
  KeepProbeSpecs(true);
  // The reach is taken once for all cycles, so it has to cover probes that candidates get later. A
  // negative reach makes BuildConflictGroups compare every pair.
  m_nProbeReach = m_bProbeGrids ? ProbeReachOf(nets) : -1;
  for (BOOL bRestart = TRUE; bRestart;) {
    bRestart = FALSE;
    ++m_nCycles;
    selected.RemoveAll();
    CPtrArray candNets;
    CArray<int, int> indices;
    // candNets and indices match selected entry by entry only until a pass moves something; the
    // records copy what they need from them before that.
    CollectSelected(nets, selected, candNets, indices, TRUE);
    if (m_bProbeGrids) m_pPlacedGrid = std::make_unique<CProbeGrid>(m_nProbeReach, selected);
    CPtrArray groups;
    if (BuildConflictGroups(selected, candNets, indices, groups, m_nProbeReach) == 0) break;
    SortConflictGroups(groups);
    if (m_bProbeGrids) {
      // A down-size pass sorts groups again but not this grid. That changes no result, because
      // CountGroupConflicts only counts what it finds.
      m_pConflictGrid = std::make_unique<CProbeGrid>(m_nProbeReach);
      for (INT_PTR i = 0; i < groups.GetSize(); ++i) m_pConflictGrid->Add(static_cast<TP_CONFLICT*>(groups[i])->pCand);
    }
    RepeatPass(groups, selected, FALSE, FALSE, 0);
    const int nLimit = m_pRules->m_nLevelLimit;
    // Mode 0 prefers moving: it tries pads down to the level limit, takes a single down-size pass
    // only when moving is exhausted, and then moves again. Pads of any level from 0 up are tried
    // last. The other modes exhaust smaller probes first and allow a move to a lower level only
    // after that.
    if (m_pRules->m_nOptimizeMode == 0) {
      RepeatPass(groups, selected, FALSE, TRUE, nLimit);
      while (RunPass(groups, selected, TRUE, FALSE, 0)) RepeatPass(groups, selected, FALSE, TRUE, nLimit);
      RepeatPass(groups, selected, FALSE, TRUE, 0);
    } else {
      RepeatPass(groups, selected, TRUE, FALSE, 0);
      while (RunPass(groups, selected, FALSE, TRUE, 0)) RepeatPass(groups, selected, TRUE, FALSE, 0);
    }
    if (!groups.IsEmpty()) bRestart = RemoveForNoAccess(groups, selected);
    FreeGroups(groups);
  }
  // selected and the placed grid still describe the last cycle here, so the grid is released only
  // after both of these steps.
  AddBackupTestPoints(nets, selected);
  EnlargeProbes(nets, selected);
  m_pPlacedGrid.reset();
  m_nProbeReach = -1;
  KeepProbeSpecs(false);
}

// Every changing pass removes a record or gives a candidate a smaller probe, so the repetition
// ends.
void CFunction_SelectTestPt::RepeatPass(CPtrArray& groups, CPtrArray& selected, BOOL bDownSize, BOOL bLevelFloor,
                                        int nLevelFloor) {
  while (RunPass(groups, selected, bDownSize, bLevelFloor, nLevelFloor)) {
  }
}

// The grid goes together with the records it mirrors; without it CountGroupConflicts walks the
// list.
void CFunction_SelectTestPt::FreeGroups(CPtrArray& groups) {
  for (INT_PTR i = 0; i < groups.GetSize(); ++i) delete static_cast<TP_CONFLICT*>(groups[i]);
  groups.RemoveAll();
  m_pConflictGrid.reset();
}

void CFunction_SelectTestPt::DeleteGroup(CPtrArray& groups, INT_PTR i) {
  auto* pConflict = static_cast<TP_CONFLICT*>(groups[i]);
  // The grid entry is found through the record's candidate, so it must go before the record is
  // deleted.
  if (m_pConflictGrid != nullptr) m_pConflictGrid->Remove(pConflict->pCand);
  delete pConflict;
  groups.RemoveAt(i);
}

// The list and the grid must get the same changes in the same order, or PlacedNear would return
// different neighbours, or another order of them, with and without the grid.
void CFunction_SelectTestPt::AddPlaced(CPtrArray& selected, TP_CAND* pCand) {
  selected.Add(pCand);
  if (m_pPlacedGrid != nullptr) m_pPlacedGrid->Add(pCand);
}

void CFunction_SelectTestPt::RemovePlaced(CPtrArray& selected, const TP_CAND* pCand) {
  RemoveSelectedCand(selected, pCand);
  if (m_pPlacedGrid != nullptr) m_pPlacedGrid->Remove(pCand);
}

// The result is the shared buffer m_near, which the next call or a CountGroupConflicts overwrites,
// so it must be used up before either. Only the grid filters by side and distance; the plain list
// returns everything, and callers have to test the side themselves.
const std::vector<TP_CAND*>& CFunction_SelectTestPt::PlacedNear(const POINT& pt, BYTE bTop, const CPtrArray& selected) {
  if (m_pPlacedGrid != nullptr) {
    m_pPlacedGrid->Near(pt, m_near, bTop);
    return m_near;
  }
  // The optimisation passes leave holes in selected until their sweep ends.
  m_near.clear();
  for (INT_PTR i = 0; i < selected.GetSize(); ++i)
    if (selected[i] != nullptr) m_near.push_back(static_cast<TP_CAND*>(selected[i]));
  return m_near;
}

// Appends to three parallel lists, so one position gives a candidate, its net and its index in
// that net. Without bAll, candidates with a bBackupKind are left out.
void CFunction_SelectTestPt::CollectSelected(const CPtrArray& nets, CPtrArray& cands, CPtrArray& candNets,
                                             CArray<int, int>& indices, BOOL bAll) {
  for (INT_PTR n = 0; n < nets.GetSize(); ++n) {
    auto* pNet = static_cast<TP_NET*>(nets[n]);
    for (INT_PTR s = 0; s < pNet->aSelected.GetSize(); ++s) {
      TP_CAND* p = Cand(pNet, pNet->aSelected[s]);
      if (!bAll && p->bBackupKind) continue;
      cands.Add(p);
      candNets.Add(pNet);
      indices.Add(pNet->aSelected[s]);
    }
  }
}

// Counts for each candidate how many others on its side it collides with, and makes a record for
// those with at least one. If A collides with B and C, which are clear of each other, the counts
// are 2, 1 and 1. The records belong to the caller, who frees them with FreeGroups or one at a
// time.
int CFunction_SelectTestPt::BuildConflictGroups(const CPtrArray& cands, const CPtrArray& candNets,
                                                const CArray<int, int>& indices, CPtrArray& groups, long long nReach) {
  const INT_PTR n = cands.GetSize();
  std::vector<int> counts(static_cast<size_t>(n));
  auto pair = [&cands, &counts](INT_PTR i, INT_PTR j) {
    const auto* a = static_cast<const TP_CAND*>(cands[i]);
    const auto* b = static_cast<const TP_CAND*>(cands[j]);
    if (a->bTop != b->bTop || !Collide(a, b)) return;
    ++counts[static_cast<size_t>(i)];
    ++counts[static_cast<size_t>(j)];
  };
  if (nReach >= 0) {
    const CProbeGrid grid(nReach, cands);
    std::vector<int> near;
    for (INT_PTR i = 0; i < n; ++i) {
      const auto* a = static_cast<const TP_CAND*>(cands[i]);
      grid.NearEntries(a->ptTest, near, a->bTop);
      // The grid is built from cands and nothing is removed, so its entry numbers are positions in
      // cands. Each pair is found from both ends and each candidate finds itself; j > i keeps a
      // pair once.
      for (const int j : near)
        if (j > i) pair(i, j);
    }
  } else {
    for (INT_PTR i = 0; i < n; ++i)
      for (INT_PTR j = i + 1; j < n; ++j) pair(i, j);
  }
  for (INT_PTR i = 0; i < n; ++i) {
    if (counts[static_cast<size_t>(i)] == 0) continue;
    auto* pConflict = new TP_CONFLICT;
    pConflict->pCand = static_cast<TP_CAND*>(cands[i]);
    pConflict->pNet = static_cast<TP_NET*>(candNets[i]);
    pConflict->nIndex = indices[i];
    pConflict->nCount = counts[static_cast<size_t>(i)];
    groups.Add(pConflict);
  }
  return static_cast<int>(groups.GetSize());
}

void CFunction_SelectTestPt::SortConflictGroups(CPtrArray& groups) {
  std::vector<double> keys(static_cast<size_t>(groups.GetSize()));
  for (INT_PTR i = 0; i < groups.GetSize(); ++i)
    keys[static_cast<size_t>(i)] = GetConflictWeight(static_cast<const TP_CONFLICT*>(groups[i]));
  selectrec::SortByKeys(groups, keys);
}

// Moves the bar once in nStep + 1 calls: 250 records give a step of 2 and a move at every third
// call. Below 100 records the step is 0 and every call moves it.
void CFunction_SelectTestPt::StepProgress(int nStep, int& nCounter) {
  if (++nCounter <= nStep) return;
  nCounter = 0;
  if (m_pProgress != nullptr) m_pProgress->StepIt();
}

// Returns TRUE when a record was dropped or a test point improved, which is what keeps RepeatPass
// going.
BOOL CFunction_SelectTestPt::RunPass(CPtrArray& groups, CPtrArray& selected, BOOL bDownSize, BOOL bLevelFloor,
                                     int nLevelFloor) {
  ++m_nPasses;
  const int nStep = static_cast<int>(groups.GetSize() / 100);
  if (m_pProgress != nullptr) m_pProgress->SetPos(0);
  m_pOutput->OutputText("---" + FixturedeskString(bDownSize ? IDS_DOWN_SIZE_PROBE : IDS_ADJUST_POSITION), nullptr,
                        nullptr);
  BOOL bChanged = DropSettledGroups(groups, nStep);
  // This relies on the sweep before it, which has refreshed the counts used as sort keys and
  // closed the holes; the weight of a hole could not be read.
  if (bDownSize) SortConflictGroups(groups);
  if (m_pProgress != nullptr) m_pProgress->SetPos(0);
  if (ImproveGroups(groups, selected, bDownSize, bLevelFloor, nLevelFloor, nStep)) bChanged = TRUE;
  return bChanged;
}

// The records of a pass go from the end; a dropped one leaves a hole until the sweep ends, which
// the conflict count passes over.
BOOL CFunction_SelectTestPt::DropSettledGroups(CPtrArray& groups, int nStep) {
  CHoledList holes(groups);
  int nCounter = 0;
  BOOL bChanged = FALSE;
  for (INT_PTR i = groups.GetSize() - 1; i >= 0; --i) {
    StepProgress(nStep, nCounter);
    auto* pConflict = static_cast<TP_CONFLICT*>(groups[i]);
    int nCount = 0;
    // A record visited earlier in the sweep may have counted one that is dropped later. Its count
    // is then too high until the next pass, which follows because a drop reports a change.
    if (pConflict->pCand->bSelected && CountGroupConflicts(pConflict->pCand, groups, &nCount)) {
      pConflict->nCount = nCount;
      continue;
    }
    DropGroup(holes, pConflict, i);
    bChanged = TRUE;
  }
  holes.Close();
  return bChanged;
}

// Asks TryImprove for a better choice for each record and carries it out. Both lists keep holes
// during the sweep, so i stays valid while entries leave, and PlacedNear skips the holes in
// selected.
BOOL CFunction_SelectTestPt::ImproveGroups(CPtrArray& groups, CPtrArray& selected, BOOL bDownSize, BOOL bLevelFloor,
                                           int nLevelFloor, int nStep) {
  CHoledList holes(groups);
  CHoledList placed(selected);
  int nCounter = 0;
  BOOL bChanged = FALSE;
  for (INT_PTR i = groups.GetSize() - 1; i >= 0; --i) {
    StepProgress(nStep, nCounter);
    auto* pConflict = static_cast<TP_CONFLICT*>(groups[i]);
    if (pConflict->pCand->bProbeKept) continue;
    TP_CHOICE choice;
    BOOL bMoved = FALSE;
    if (!TryImprove(pConflict, selected, bDownSize, bLevelFloor, nLevelFloor, &choice, &bMoved)) continue;
    bChanged = TRUE;
    // The test point keeps its pad and only gets the next probe, which may still collide. The
    // record therefore stays, and the next pass counts its conflicts again.
    if (!bMoved) {
      SetCandidateProbe(pConflict->pCand, choice.nProbe);
      continue;
    }
    // The old choice must be taken back before the new one is made, because both can be the same
    // pad. In the reverse order the pad would end up unselected. The record is dropped, since the
    // chosen place was fitted against all placed test points near it.
    SetCandidateSelected(pConflict->pNet, pConflict->nIndex, FALSE);
    placed.RemoveLast(pConflict->pCand);
    if (m_pPlacedGrid != nullptr) m_pPlacedGrid->Remove(pConflict->pCand);
    MoveToChoice(pConflict->pNet, choice.nCand, choice);
    TP_CAND* pChosen = Cand(pConflict->pNet, choice.nCand);
    placed.Add(pChosen);
    if (m_pPlacedGrid != nullptr) m_pPlacedGrid->Add(pChosen);
    DropGroup(holes, pConflict, i);
  }
  holes.Close();
  placed.Close();
  return bChanged;
}

// Unlike DeleteGroup it leaves a hole, so the positions a running sweep has still to visit do not
// shift.
void CFunction_SelectTestPt::DropGroup(CHoledList& groups, TP_CONFLICT* pConflict, INT_PTR i) {
  if (m_pConflictGrid != nullptr) m_pConflictGrid->Remove(pConflict->pCand);
  delete pConflict;
  groups.Clear(i);
}

BOOL CFunction_SelectTestPt::CountGroupConflicts(const TP_CAND* pCand, const CPtrArray& groups, int* pCount) {
  int nCount = 0;
  auto count = [pCand, &nCount](const TP_CAND* q) {
    // The candidate's own record is among those walked, so it is passed over. The side is tested
    // again for the plain list, which holds both sides.
    if (q != pCand && q->bTop == pCand->bTop && Collide(pCand, q)) ++nCount;
  };
  if (m_pConflictGrid != nullptr) {
    m_pConflictGrid->Near(pCand->ptTest, m_near, pCand->bTop);
    for (const TP_CAND* q : m_near) count(q);
  } else {
    for (INT_PTR i = 0; i < groups.GetSize(); ++i)
      if (groups[i] != nullptr) count(static_cast<const TP_CONFLICT*>(groups[i])->pCand);
  }
  *pCount = nCount;
  return nCount > 0 ? TRUE : FALSE;
}

// Finds a choice without carrying it out. It tries a place that fits, then, when down-sizing, the
// next probe on the same pad, and when no further probe exists, a place with a wider limit on the
// nail type.
BOOL CFunction_SelectTestPt::TryImprove(TP_CONFLICT* pConflict, CPtrArray& selected, BOOL bDownSize, BOOL bLevelFloor,
                                        int nLevelFloor, TP_CHOICE* pChoice, BOOL* pMoved) {
  TP_CAND* p = pConflict->pCand;
  TP_NET* pNet = pConflict->pNet;
  const int k = pConflict->nIndex;
  // Deselecting the candidate for the search lets FindBestPlace consider its own pad too, perhaps
  // with a smaller probe. If a neighbour has moved away meanwhile, that pad can fit unchanged. The
  // selection is restored before returning, though the index then stands last in aSelected.
  SetCandidateSelected(pNet, k, FALSE);
  *pMoved = FALSE;
  pChoice->nCand = p->bForced ? k : -1;
  BOOL bDone =
      FindBestPlace(pNet->aCands, selected, p, bLevelFloor, bDownSize, nLevelFloor, p->nLevel, p->nNailType, pChoice);
  *pMoved = bDone;
  // The next probe is taken without testing that it ends the collision. With three probes, index 1
  // leads to 2, while index 2 has no successor and falls through to the last try.
  if (!bDone && bDownSize && p->nProbe + 1 >= 0 && p->nProbe + 1 < p->aProbes.GetSize()) {
    pChoice->nLevel = p->nLevel;
    pChoice->nNailType = GetNailTypeOf(p->bSmd, p->aProbes[p->nProbe + 1]);
    pChoice->nProbe = p->nProbe + 1;
    pChoice->nCand = k;
    bDone = TRUE;
  } else if (!bDone && bDownSize) {
    // The failed search has set nCand to -1, so the restriction of a forced candidate must be set
    // again. Counting from type 3 with a tolerance of 1 admits types up to 4; a type 1 candidate
    // was limited to 2 before. From type 3 on, the first search already reached that far.
    pChoice->nCand = p->bForced ? k : -1;
    bDone = p->nNailType < 3 &&
            FindBestPlace(pNet->aCands, selected, p, bLevelFloor, TRUE, nLevelFloor, p->nLevel, 3, pChoice);
    *pMoved = bDone;
  }
  SetCandidateSelected(pNet, k, TRUE);
  return bDone;
}

// On entry nCand is the only index allowed, or -1 for all; on return it is the index found, or -1.
// The rest of pChoice is overwritten even when nothing is found.
BOOL CFunction_SelectTestPt::FindBestPlace(const CPtrArray& cands, const CPtrArray& selected, const TP_CAND* pExcluded,
                                           BOOL bLevelFloor, BOOL bTolerance, int nLevelFloor, int nLevel0, int nType0,
                                           TP_CHOICE* pChoice) {
  const int nOnly = pChoice->nCand;
  TP_CHOICE best;
  best.nNailType = 10;
  int nBest = -1;
  // A forced candidate may only keep its own pad; the others are not looked at.
  INT_PTR nFirst = 0;
  INT_PTR nEnd = cands.GetSize();
  if (nOnly != -1) {
    nFirst = nOnly;
    nEnd = nOnly >= 0 && nOnly < cands.GetSize() ? nOnly + 1 : nOnly;
  }
  for (INT_PTR i = nFirst; i < nEnd; ++i) {
    const auto* o = static_cast<const TP_CAND*>(cands[i]);
    if (o->bSelected || (o->bBackup && o->bNotFirst)) continue;
    // A fit keeps the candidate's level, so one below the floor needs no fit.
    if (o->nLevel < (bLevelFloor ? nLevelFloor : nLevel0)) continue;
    TP_CHOICE t;
    if (!FitProbe(o, selected, pExcluded, &t, nullptr, TRUE)) continue;
    // The limit applies to the fitted probe, not the present one: from type 2, a fit of type 3
    // passes only with the tolerance.
    if (static_cast<long long>(t.nNailType) - nType0 > (bTolerance ? 1 : 0)) continue;
    if (!IsBetterChoice(t, best)) continue;
    // The pad is read last, for a candidate that would be taken: every test here depends only
    // on the candidate and the best so far, so their order does not change the choice.
    char cSub = 0;
    if (o->pPad->GetUntestReason(&cSub) == 7) continue;
    best = t;
    nBest = static_cast<int>(i);
  }
  *pChoice = best;
  pChoice->nCand = nBest;
  return nBest != -1 ? TRUE : FALSE;
}

// The lower key wins, and a tie keeps the earlier candidate. In mode 0 the nail type counts before
// the level: type 1 at level 5 gives 271, type 2 at level 9 gives 523. With a level limit of 6 the
// first is multiplied by 65536 and loses. In the other modes the level counts first.
BOOL CFunction_SelectTestPt::IsBetterChoice(const TP_CHOICE& a, const TP_CHOICE& b) const {
  auto key = [this](const TP_CHOICE& c) {
    const long long nLevel = c.nLevel;
    if (m_pRules->m_nOptimizeMode != 0) return (20 - nLevel) * 256 + c.nNailType;
    const long long nKey = static_cast<long long>(c.nNailType) * 256 - nLevel + 20;
    return c.nLevel < m_pRules->m_nLevelLimit ? nKey * 65536 : nKey;
  };
  return key(a) < key(b) ? TRUE : FALSE;
}

// Entries of selected too far to collide with any probe of the candidate are never stepped past,
// so walking only the near ones in the list's order fits the same probe.
BOOL CFunction_SelectTestPt::FitProbe(const TP_CAND* pCand, const CPtrArray& selected, const TP_CAND* pExcluded,
                                      TP_CHOICE* pChoice, const TP_CAND** ppFailedAt, BOOL bStepAll) {
  // Probes are tried on a copy, so the candidate stays as it is, and pChoice is written only on
  // success.
  TP_CAND copy;
  copy.ptTest = pCand->ptTest;
  copy.nProbeSize = pCand->nProbeSize;
  copy.nProbeSpacing = pCand->nProbeSpacing;
  int nProbe = pCand->nProbe;
  int nType = pCand->nNailType;
  for (const TP_CAND* q : PlacedNear(pCand->ptTest, pCand->bTop, selected)) {
    if (q->bTop != pCand->bTop || q == pExcluded) continue;
    // A smaller probe found for one neighbour is kept for those that follow, and earlier
    // neighbours are not tested again. This depends on aProbes running from larger to smaller
    // reach.
    while (Collide(&copy, q)) {
      // Without bStepAll, a step that arrives at nail type 4 counts as a failure; a candidate that
      // already has that type and collides with nothing still fits.
      if (NextSmallerProbe(pCand, &nProbe, &copy.nProbeSize, &copy.nProbeSpacing, &nType) && (bStepAll || nType != 4))
        continue;
      if (ppFailedAt != nullptr) *ppFailedAt = q;
      return FALSE;
    }
  }
  pChoice->nLevel = pCand->nLevel;
  pChoice->nNailType = nType;
  pChoice->nProbe = nProbe;
  return TRUE;
}

// An index of -1 steps to the first probe. On failure the index may already have advanced while
// size, spacing and type keep their old values, so the caller must give up then, as FitProbe does.
BOOL CFunction_SelectTestPt::NextSmallerProbe(const TP_CAND* pCand, int* pProbe, int* pSize, int* pSpacing,
                                              int* pNailType) {
  if (*pProbe + 1 >= pCand->aProbes.GetSize()) return FALSE;
  ++*pProbe;
  if (*pProbe < 0) return FALSE;
  const PROBE_SPEC* pSpec = ProbeSpec(pCand->bSmd ? 0 : 1, pCand->aProbes[*pProbe]);
  if (pSpec == nullptr) return FALSE;
  *pSize = pSpec->nSize;
  *pSpacing = pSpec->nSpacing;
  *pNailType = pSpec->nTypeNo;
  return TRUE;
}

// The candidate must not be selected yet, or its index would stand twice in aSelected.
void CFunction_SelectTestPt::MoveToChoice(TP_NET* pNet, int nIndex, const TP_CHOICE& choice) {
  TP_CAND* p = Cand(pNet, nIndex);
  if (p->nProbe != choice.nProbe) SetCandidateProbe(p, choice.nProbe);
  SetCandidateSelected(pNet, nIndex, TRUE);
}

// Searches from the end to take out the same entry as CProbeGrid::Remove, the last equal one,
// which keeps both orders alike.
void CFunction_SelectTestPt::RemoveSelectedCand(CPtrArray& selected, const TP_CAND* pCand) {
  for (INT_PTR i = selected.GetSize() - 1; i >= 0; --i) {
    if (selected[i] != pCand) continue;
    selected.RemoveAt(i);
    return;
  }
}
