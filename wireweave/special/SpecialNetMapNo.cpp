// The command "SpecialNetMapNo": the list read from the board, the dialog on the worker, and the
// assignment: special test points fixed and taken out of their chains, the other nails
// renumbered around the freed and taken numbers, assist points synchronised, links between
// nails no longer consecutive cut, and the tips of what changed placed again. Every nail's tip
// and number is kept before the run, so the whole run is one undo step.
#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <IOutputWnd.h>
#include <IProgressBar.h>
#include <IUndoWnd.h>
#include <base/Prompt.h>
#include <base/ResourceScope.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IGraphicFeature.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/IMapLine.h>
#include <boardkeep/IMapManager.h>
#include <boardkeep/IMapPt.h>
#include <boardkeep/IPad.h>
#include <boardkeep/ISelectTestPtRules.h>
#include <common/QvRef.h>
#include <wireweave/MapNoMap.h>
#include <wireweave/SpecialNetMapNo.h>

#include <algorithm>
#include <new>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "map/MapLayerEditor.h"
#include "map/MapUndo.h"
#include "number/SideMaps.h"
#include "res/MapNumberResource.h"
#include "res/WireweaveResource.h"
#include "special/SpecialNetNailDlg.h"
#include "tips/StepTextTidier.h"

namespace {

// The working state of one map layer during a run. pOther is the opposite layer's map, or null
// when there is just one. tips gathers points whose tips must be placed again; several steps
// append to it, so a point can occur twice until PlaceTips reduces it. special holds the points
// fixed by the list, whose numbers Renumber must leave alone. The struct frees none of its
// pointers.
struct SIDE {
  IMapManager* pMap = nullptr;
  IMapManager* pOther = nullptr;
  std::vector<IMapPt*> tips;
  std::unordered_set<IMapPt*> special;
};

// Keeps out deleted points and free nodes, which have no owner; gaps, fixing, renumbering and link
// checks all work on the points that pass this test.
bool IsLiveOwned(IMapPt* pPt) {
  return !pPt->IsDeleted() && pPt->GetOwner() != nullptr;
}

// The net of a primary test point's map point, else -1.
int PrimaryNet(IMapPt* pPt) {
  // A null owner makes the cast yield null too, so a free node ends up as -1 like a pad whose
  // GetExtInt is not 0.
  auto* pPad = dynamic_cast<IPad*>(pPt->GetOwner());
  if (pPad == nullptr || pPad->GetExtInt() != 0) return -1;
  return pPad->GetNet();
}

std::vector<int> SortedUnique(std::vector<int> numbers) {
  std::sort(numbers.begin(), numbers.end());
  numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
  return numbers;
}

// A rectangle of four zeros counts as having no tip. Renumber uses this to leave such points
// without one, CutBrokenLinks to find the points that now need one.
bool IsTipEmpty(IMapPt* pPt) {
  RECT rc;
  pPt->GetTipRect(&rc);
  return rc.left == 0 && rc.top == 0 && rc.right == 0 && rc.bottom == 0;
}

// Every nail's tip and number as the run finds them: each point once, so that undo and redo
// swap back cleanly whatever the run changes in between.
void KeepState(const std::vector<SIDE>& sides, CMapUndo* pUndo) {
  for (const SIDE& side : sides) {
    for (int i = 0; i < side.pMap->GetMapPtCount(); ++i) pUndo->SaveTip(side.pMap->GetMapPt(i));
    for (int i = 0; i < side.pMap->GetMapPt2Count(); ++i) {
      IMapPt* pPt = side.pMap->GetMapPt2(i);
      pUndo->SaveTip(pPt);
      if (pPt->GetOwner() == nullptr) pUndo->SaveNumberOf(pPt);
    }
  }
}

// Takes the point out of its chain with the map editor, its lines and the joining line kept in
// the record.
void TakeOutOfChain(IFunctionModuleInfo* pInfo, IMapManager* pMap, IMapPt* pPt, CMapUndo* pUndo) {
  // Both lines go into the record before the edit, while the point can still name them.
  for (BOOL bFirst : {TRUE, FALSE})
    if (IMapLine* pLine = pPt->GetMapLine(bFirst)) pUndo->AddMapLine(pLine);
  const int nLines = pMap->GetMapLineCount();
  CMapLayerEditor().RemoveFromChain(pInfo, pPt, nullptr, pMap, nullptr);
  for (int i = nLines; i < pMap->GetMapLineCount(); ++i) pUndo->AddMapLine(pMap->GetMapLine(i));
}

// Deletes the line with the map editor; the line and any free node it leaves behind are kept in
// the record.
void DeleteLine(IMapManager* pMap, IMapLine* pLine, CMapUndo* pUndo) {
  pUndo->AddMapLine(pLine);
  // The ends are read before the removal, because afterwards each is tested for having been
  // deleted along with the line.
  IMapPt* ends[2] = {pLine->GetEnd(TRUE), pLine->GetEnd(FALSE)};
  CMapLayerEditor().RemoveMapLine(pLine, nullptr, pMap, nullptr);
  for (IMapPt* pEnd : ends)
    if (pEnd != nullptr && pEnd->IsDeleted() && pEnd->GetOwner() == nullptr && pEnd->GetTarget() == nullptr)
      pUndo->AddMapPt(pEnd);
}

// One pair of sets serves both sides, so equal old numbers on the two sides get equal new ones.
// Renumber needs both sorted and without duplicates.
struct NUMBER_SETS {
  std::vector<int> freed;
  std::vector<int> taken;
};

// Collects the numbers below the highest used one that no live, owned point on either side
// carries. With 0, 1 and 4 in use the result is 2 and 3; with nothing in use it is empty. It has
// to run before any number is changed.
std::vector<int> Gaps(const std::vector<SIDE>& sides) {
  std::vector<int> used;
  for (const SIDE& side : sides)
    for (int i = 0; i < side.pMap->GetMapPtCount(); ++i) {
      IMapPt* pPt = side.pMap->GetMapPt(i);
      if (IsLiveOwned(pPt) && pPt->GetNumber() >= 0) used.push_back(pPt->GetNumber());
    }
  used = SortedUnique(std::move(used));
  std::vector<int> gaps;
  const int nTop = used.empty() ? 0 : used.back();
  size_t k = 0;
  for (int n = 0; n < nTop; ++n) {
    if (k < used.size() && used[k] == n) {
      ++k;
      continue;
    }
    gaps.push_back(n);
  }
  return gaps;
}

// Gives each primary test point on a listed net its fixed nail number. An unnumbered point frees
// nothing but still takes its new number.
void FixSpecialPoints(IFunctionModuleInfo* pInfo, SIDE& side, const std::unordered_map<int, int>& nailOfNet,
                      NUMBER_SETS& sets, CMapUndo* pUndo) {
  for (int i = 0; i < side.pMap->GetMapPtCount(); ++i) {
    IMapPt* pPt = side.pMap->GetMapPt(i);
    if (!IsLiveOwned(pPt)) continue;
    const auto it = nailOfNet.find(PrimaryNet(pPt));
    // The negative test also covers a list entry keyed by a negative net, which would otherwise
    // match every point without a primary net.
    if (PrimaryNet(pPt) < 0 || it == nailOfNet.end()) continue;
    // The old number has to be read here, before SetNumber overwrites it.
    if (pPt->GetNumber() >= 0) sets.freed.push_back(pPt->GetNumber());
    sets.taken.push_back(it->second);
    TakeOutOfChain(pInfo, side.pMap, pPt, pUndo);
    pPt->SetNumber(it->second);
    side.special.insert(pPt);
    side.tips.push_back(pPt);
  }
}

// The points sorted by number: c minus the freed numbers up to c is the rank among the kept
// numbers, and the taken numbers skipped in order give the new number; both only grow with c.
void Renumber(SIDE& side, const NUMBER_SETS& sets) {
  std::vector<IMapPt*> points;
  for (int i = 0; i < side.pMap->GetMapPtCount(); ++i) {
    IMapPt* pPt = side.pMap->GetMapPt(i);
    if (IsLiveOwned(pPt) && pPt->GetNumber() >= 0 && side.special.count(pPt) == 0) points.push_back(pPt);
  }
  // Ascending order is required because nTaken only moves forward in the loop below.
  std::stable_sort(points.begin(), points.end(), [](IMapPt* a, IMapPt* b) { return a->GetNumber() < b->GetNumber(); });
  size_t nTaken = 0;
  // Example: points 0 to 5, where number 2 is special and is fixed at 4, so freed is {2} and taken
  // is {4}. Point 3 has one freed number up to it and becomes 2, and 4 becomes 3. Point 5 has base
  // 4, which reaches the taken 4, so it skips that and stays 5.
  for (IMapPt* pPt : points) {
    const int c = pPt->GetNumber();
    const auto nFreed = std::upper_bound(sets.freed.begin(), sets.freed.end(), c) - sets.freed.begin();
    const long long nBase = static_cast<long long>(c) - nFreed;
    while (nTaken < sets.taken.size() && sets.taken[nTaken] <= nBase + static_cast<long long>(nTaken)) ++nTaken;
    const int nNew = static_cast<int>(nBase + static_cast<long long>(nTaken));
    if (nNew == c) continue;
    pPt->SetNumber(nNew);
    // A nail without a tip is renumbered but gets no tip here; it may get one later if one of its
    // links is cut.
    if (!IsTipEmpty(pPt)) side.tips.push_back(pPt);
  }
}

// The first point with an owner along the chain from p over pLine, free nodes passed; the
// lines passed on the way in lines.
IMapPt* NextOwned(IMapPt* pPt, IMapLine* pLine, std::vector<IMapLine*>& lines, int nLimit) {
  IMapPt* pNext = pLine->GetOtherEnd(pPt);
  lines.push_back(pLine);
  // The limit ends the walk if free nodes form a ring; the node reached then has no owner, so the
  // result is null.
  while (pNext != nullptr && pNext->GetOwner() == nullptr && static_cast<int>(lines.size()) <= nLimit) {
    pLine = pNext->GetOtherMapLine(pLine);
    if (pLine == nullptr) return nullptr;
    lines.push_back(pLine);
    pNext = pLine->GetOtherEnd(pNext);
  }
  return pNext != nullptr && pNext->GetOwner() != nullptr ? pNext : nullptr;
}

// Works on the final numbers, so it must follow Renumber on this side. If linked nails 4 and 5
// have become 3 and 5, the gap is 2 and every line between them goes, including those through free
// nodes. A gap of 1 in either direction keeps the link.
void CutBrokenLinks(SIDE& side, CMapUndo* pUndo) {
  std::vector<IMapPt*> marked;
  const int nLimit = side.pMap->GetMapLineCount();
  for (int i = 0; i < side.pMap->GetMapPtCount(); ++i) {
    IMapPt* pPt = side.pMap->GetMapPt(i);
    if (!IsLiveOwned(pPt)) continue;
    for (BOOL bFirst : {TRUE, FALSE}) {
      IMapLine* pLine = pPt->GetMapLine(bFirst);
      if (pLine == nullptr) continue;
      std::vector<IMapLine*> lines;
      IMapPt* pNext = NextOwned(pPt, pLine, lines, nLimit);
      if (pNext == nullptr) continue;
      // Widened before subtracting so that the difference cannot overflow an int.
      const long long nGap = static_cast<long long>(pNext->GetNumber()) - pPt->GetNumber();
      if (nGap == 1 || nGap == -1) continue;
      marked.push_back(pPt);
      marked.push_back(pNext);
      for (IMapLine* pCut : lines)
        if (!pCut->IsDeleted()) DeleteLine(side.pMap, pCut, pUndo);
    }
  }
  // Tips are checked after all cuts. A nail that already has a tip is not added again, since
  // Renumber has queued it if its number changed.
  for (IMapPt* pPt : marked)
    if (IsTipEmpty(pPt)) side.tips.push_back(pPt);
}

// One entry per point, the last occurrence kept.
std::vector<IMapPt*> LastOccurrences(const std::vector<IMapPt*>& points) {
  std::unordered_set<IMapPt*> seen;
  std::vector<IMapPt*> kept;
  // Walking backwards keeps the last occurrence, and the reversal restores the order: A, B, A, C
  // becomes B, A, C.
  for (auto it = points.rbegin(); it != points.rend(); ++it)
    if (seen.insert(*it).second) kept.push_back(*it);
  std::reverse(kept.begin(), kept.end());
  return kept;
}

void PlaceTips(IFunctionModuleInfo* pInfo, std::vector<SIDE>& sides, const TIDY_STEP_TEXT_PARA& para) {
  IProgressBar* pBar = pInfo->GetProgressBar();
  if (pBar != nullptr) pBar->Show(TRUE);
  for (SIDE& side : sides) {
    const std::vector<IMapPt*> tips = LastOccurrences(side.tips);
    if (tips.empty()) continue;
    if (pBar != nullptr) pBar->SetPos(0);
    CArray<IMapPt*, IMapPt*> list;
    for (IMapPt* pPt : tips) list.Add(pPt);
    CStepTextTidier().Tidy(list, side.pMap, pInfo, nullptr, &para);
  }
  if (pBar != nullptr) pBar->Show(FALSE);
}

void Output(IFunctionModuleInfo* pInfo, const CString& sText) {
  if (IOutputWnd* pOutput = pInfo->GetOutputWnd()) pOutput->OutputText(sText, nullptr, nullptr);
}

}  // namespace

void CFunction_SpecialNetMapNo::GetDoingDescription(CString& sDescription) {
  sDescription = MapNumberString(IDS_SPECIAL_BUSY);
}

// Runs in phases that depend on each other: state and gaps are taken from the untouched maps,
// special points are fixed on all sides before any side is renumbered, and links are checked and
// tips placed once the numbers are final.
void CFunction_SpecialNetMapNo::AssignSpecialNets(IFunctionModuleInfo* pInfo, const CArray<int, int>& nets,
                                                  const CArray<int, int>& nails, const TIDY_STEP_TEXT_PARA& para) {
  std::vector<SIDE> sides;
  for (IMapManager* pMap : SideMaps(pInfo)) sides.push_back({pMap, nullptr, {}, {}});
  if (sides.empty()) return;
  for (SIDE& side : sides) side.pOther = sides.size() == 2 ? sides[&side == &sides[0] ? 1 : 0].pMap : nullptr;
  std::unordered_map<int, int> nailOfNet;
  // emplace keeps the first entry for a repeated net: net 7 listed with 10 and then 12 gets 10.
  // Surplus entries in the longer array are ignored.
  for (INT_PTR i = 0; i < std::min(nets.GetSize(), nails.GetSize()); ++i) nailOfNet.emplace(nets[i], nails[i]);
  CQvRef<CMapUndo> undo(new CMapUndo(IDS_SPECIAL_UNDO));
  KeepState(sides, undo.Get());
  const std::vector<int> gaps = Gaps(sides);
  NUMBER_SETS sets;
  for (SIDE& side : sides) FixSpecialPoints(pInfo, side, nailOfNet, sets, undo.Get());
  // Gaps go into both sets so that they cancel out and existing holes survive. With 0, 1 and 3 in
  // use, point 3 drops to base 2, skips the taken 2 and stays 3.
  sets.freed.insert(sets.freed.end(), gaps.begin(), gaps.end());
  sets.taken.insert(sets.taken.end(), gaps.begin(), gaps.end());
  // Duplicates would shift numbers twice: with 4 in taken twice, a point at base 4 would become 6
  // and leave 5 unused.
  sets.freed = SortedUnique(std::move(sets.freed));
  sets.taken = SortedUnique(std::move(sets.taken));
  for (SIDE& side : sides) Renumber(side, sets);
  for (SIDE& side : sides) {
    // Done after both sides are renumbered, because the second list is numbered with the other
    // side's map, or null if there is none.
    side.pMap->NumberSecondList(side.pOther);
    for (int i = 0; i < side.pMap->GetMapPt2Count(); ++i)
      if (!side.pMap->GetMapPt2(i)->IsDeleted()) side.tips.push_back(side.pMap->GetMapPt2(i));
  }
  for (SIDE& side : sides) CutBrokenLinks(side, undo.Get());
  Output(pInfo, WireweaveString(IDS_WIREWEAVE_UNDO_SET_NAIL_TIP));
  Output(pInfo, "");
  PlaceTips(pInfo, sides, para);
  // Detach hands the record over to the undo window; without a window it stays with the CQvRef.
  if (IUndoWnd* pUndoWnd = pInfo->GetUndoWnd()) pUndoWnd->Add(undo.Detach());
  if (IGraphicWnd* pWnd = pInfo->GetGraphicWnd()) {
    pWnd->Invalidate(nullptr, TRUE);
    pWnd->SetModifiedFlag(TRUE);
  }
}

void CFunction_SpecialNetMapNo::ReadList(IIctGraphicData* pData, ICreateGraphicObj* pFactory, CArray<int, int>& nets,
                                         CArray<int, int>& nails, int& nDropped) {
  CArray<int, int> keptNets;
  CArray<int, int> keptNails;
  pData->GetIntArrays(&keptNets, &keptNails);
  nets.RemoveAll();
  nails.RemoveAll();
  // Starts from the longer array, so unpaired entries count as dropped too. Five nets and four
  // nails with one bad pair leave three kept and two dropped.
  nDropped = static_cast<int>(std::max(keptNets.GetSize(), keptNails.GetSize()));
  const int nNets = pData->GetNetCount();
  for (INT_PTR i = 0; i < std::min(keptNets.GetSize(), keptNails.GetSize()); ++i) {
    if (keptNets[i] < 0 || keptNets[i] >= nNets || keptNails[i] < 0 || keptNails[i] > kMaxMapNailNumber) continue;
    nets.Add(keptNets[i]);
    nails.Add(keptNails[i]);
  }
  nDropped -= static_cast<int>(nets.GetSize());
  // The test point rules are a fallback for a board with no stored list at all. A stored list
  // whose entries were all dropped stays empty and does not fall back.
  if (!keptNets.IsEmpty() || !keptNails.IsEmpty() || pFactory == nullptr) return;
  CQvRef<ISelectTestPtRules> rules(pFactory->CreateRecordList());
  if (!rules || !pData->GetTestPtRules(rules.Get())) return;
  for (INT_PTR i = 0; i < rules->m_aNetTPCounts.GetSize(); ++i) {
    const int nNet = rules->m_aNetTPCounts[i].nNet;
    if (nNet < 0 || nNet >= nNets) continue;
    nets.Add(nNet);
    // Nets taken from the rules carry no nail number, so each starts at 0 in the dialog.
    nails.Add(0);
  }
}

void CFunction_SpecialNetMapNo::OnThreadCommand(IFunctionModuleInfo* pInfo) {
  auto* pData = dynamic_cast<IIctGraphicData*>(pInfo->GetGraphicData());
  if (pData == nullptr) return;
  if (IOutputWnd* pOutput = pInfo->GetOutputWnd()) pOutput->ResetContent();
  Output(pInfo, "---" + MapNumberString(IDS_SPECIAL_TITLE) + "---");
  Output(pInfo, "");
  CResourceScope scope(WireweaveResources());
  CSpecialNetNailDlg dlg(pData, pInfo->GetUnitInfo());
  int nDropped = 0;
  ReadList(pData, pInfo->GetCreateGraphicObj(), dlg.m_nets, dlg.m_nails, nDropped);
  if (nDropped > 0) {
    CString sDropped;
    sDropped.Format(MapNumberString(IDS_SPECIAL_LIST_DAMAGED), nDropped);
    Output(pInfo, sDropped);
  }
  dlg.m_para = GetSharedTidyPara();
  // Cancelling leaves the shared tip settings, the stored list and the maps as they were; the
  // closing message is written either way.
  if (dlg.DoModal() == IDOK) {
    SetSharedTidyPara(dlg.m_para);
    StoreSharedTidyPara();
    pData->SetIntArrays(dlg.m_nets, dlg.m_nails);
    m_nets.Copy(dlg.m_nets);
    m_nails.Copy(dlg.m_nails);
    AssignSpecialNets(pInfo, m_nets, m_nails, GetSharedTidyPara());
  }
  Output(pInfo, WireweaveString(IDS_WIREWEAVE_DONE));
}

IFunctionModule* CreateFunction_SpecialNetMapNo() {
  // A failed allocation returns null instead of throwing, so the caller has to check the result.
  return new (std::nothrow) CFunction_SpecialNetMapNo;
}
