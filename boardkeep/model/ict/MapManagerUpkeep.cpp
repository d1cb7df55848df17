// CMapManager: the maintenance that keeps the map in line with the layer's test points and
// probes, the numbering of the second list and the legends.
#include "model/ict/MapManager.h"

#include <apertory/IDCodeManager.h>
#include <base/Prompt.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IMapLine.h>
#include <boardkeep/IMapPt.h>
#include <boardkeep/IMapPtRemark.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IProbe.h>
#include <boardkeep/IProbeDB.h>
#include <boardkeep/IProbeList.h>
#include <common/GrowRect.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <tuple>

#include "res/BoardkeepStrings.h"
#include "model/ModuleObjects.h"
#include "model/ict/ProbeSubHole.h"

namespace {

// Probe type whose probes get map points of their own, tied to the probe and not to a pad.
constexpr int kAssistKind = 3;
constexpr int kDefaultSymbolSize = 1000;

// Stale point categories of the question, in the order they are listed.
enum STALE_KIND { STALE_TEST, STALE_ASSISTANT_TEST, STALE_SWITCH, STALE_EC, STALE_PRESS_BAR, STALE_TRANSITION, STALE_TESTJET, STALE_OTHER, STALE_COUNT };

// Indexed by STALE_KIND, so the captions must keep the order of that enum.
const UINT kStaleCaptions[STALE_COUNT] = {IDS_FIRST_SECOND_TEST_PROBE, IDS_ASSISTANT_TEST_PROBE, IDS_SWITCH_PROBE, IDS_EC_PROBE,
                                          IDS_PRESS_BAR, IDS_TRANSITION_PROBE, IDS_TESTJET, IDS_OTHER_ASSISTANT_HOLES};

IPad* OwnerPad(IMapPt* pPt) { return dynamic_cast<IPad*>(pPt->GetOwner()); }

void ForEachPad(IPhysicLayer* pLayer, const std::function<void(IPad*)>& fn) {
  for (int i = 0; i < pLayer->GetLogicLayerCount(); ++i) {
    ILogicLayer* pLogic = pLayer->GetLogicLayer(i);
    for (int j = 0; j < pLogic->GetPadCount(); ++j) fn(pLogic->GetPad(j));
  }
}

IProbeList* ProbesOf(IPhysicLayer* pLayer) {
  auto* pIct = dynamic_cast<IIctPhysicLayer*>(pLayer);
  return pIct != nullptr ? pIct->GetProbeList() : nullptr;
}

// A pad that still gives its point a test point of one of the wanted test kinds.
bool KeepsTestPoint(IPad* pPad, IPhysicLayer* pLayer, std::initializer_list<int> kinds, POINT* pTest) {
  // A deleted pad, one that has left the layer or one without a test point fails before its kind
  // is looked at. On true, pTest holds the place the point has to move to.
  if (pPad == nullptr || pPad->IsDeleted() || pLayer->FindFeature(pPad) == -1 || !pPad->GetTestPoint(pTest)) return false;
  return std::find(kinds.begin(), kinds.end(), pPad->GetExtInt()) != kinds.end();
}

// Without a database the test type is taken as 0, and the probe is counted under STALE_OTHER.
int StaleKindOfProbe(IProbeDB* pDatabase, IProbe* pProbe) {
  switch (pDatabase != nullptr ? pDatabase->GetAssistTestType(pProbe->GetType(), pProbe->GetTypeIndex()) : 0) {
    case 1: return STALE_SWITCH;
    case 2: return STALE_EC;
    case 3: return STALE_PRESS_BAR;
    case 4: return STALE_TRANSITION;
    case 5: return STALE_TESTJET;
    default: return STALE_OTHER;
  }
}

// A sub-hole that a map point may stand on: present, excluded by neither side flag, sized.
bool UsableSubHole(const PROBE_TYPE_ENTRY& entry, IProbe* pProbe, int nIndex, POINT* pOffset) {
  int nSize = 0;
  if (!GetProbeSubHole(entry, nIndex, pOffset, &nSize)) return false;
  return !pProbe->GetHoleBak(nIndex) && !pProbe->IsHoleDeleted(nIndex) && nSize > 0;
}

// The marks of the target check: which probes and sub-holes already have their point.
struct PROBE_MARKS {
  // Probes without sub-holes, which carry one point for the whole probe. Probes with sub-holes are
  // marked hole by hole in the set below.
  std::set<IProbe*> whole;
  std::set<std::pair<IProbe*, int>> holes;
};

// Keeps an assistant-hole point on its probe; false when the point has gone stale.
bool KeepAssistPoint(IMapPt* pPt, IProbe* pProbe, IProbeList* pProbes, IProbeDB* pDatabase, PROBE_MARKS* pMarks) {
  if (pProbe->IsDeleted() || pProbes == nullptr || pProbes->FindProbe(pProbe) == -1 || pDatabase == nullptr ||
      !pDatabase->IsJoinMap(pProbe->GetType(), pProbe->GetTypeIndex())) {
    return false;
  }
  POINT ptProbe;
  pProbe->GetPosition(&ptProbe);
  PROBE_TYPE_ENTRY entry;
  const bool bEntry = pDatabase->GetProbeType(pProbe->GetType(), pProbe->GetTypeIndex(), &entry);
  if (bEntry && GetProbeSubHoleCount(entry) > 0) {
    POINT offset;
    // The point's target index names its sub-hole. A point whose hole is gone or excluded is stale
    // even though the probe itself is still there.
    if (!UsableSubHole(entry, pProbe, pPt->GetTargetIndex(), &offset)) return false;
    pPt->MoveTo(MovedPoint(ptProbe, offset.x, offset.y));
    pMarks->holes.insert({pProbe, pPt->GetTargetIndex()});
    return true;
  }
  pPt->MoveTo(ptProbe);
  if (pProbe->GetBak() != 0) return false;
  pMarks->whole.insert(pProbe);
  return true;
}

// Adds the points still missing after the check: a probe with sub-holes gets one for each usable
// hole not in marks.holes, and another probe gets one point with target index -1. With three
// usable holes and hole 1 marked, holes 0 and 2 get new points.
void AddAssistPoints(IMapManager* pMap, IProbeList* pProbes, IProbeDB* pDatabase, const PROBE_MARKS& marks) {
  ICreateGraphicObj* pFactory = GetICreateGraphicObj();
  for (int i = 0; pProbes != nullptr && pDatabase != nullptr && i < pProbes->GetProbe2Count(); ++i) {
    IProbe* pProbe = pProbes->GetProbe2(i);
    if (pProbe->IsDeleted() || pProbe->GetType() != kAssistKind || !pDatabase->IsJoinMap(pProbe->GetType(), pProbe->GetTypeIndex())) continue;
    POINT ptProbe;
    pProbe->GetPosition(&ptProbe);
    PROBE_TYPE_ENTRY entry;
    const bool bEntry = pDatabase->GetProbeType(pProbe->GetType(), pProbe->GetTypeIndex(), &entry);
    const int nHoles = bEntry ? GetProbeSubHoleCount(entry) : 0;
    for (int n = 0; n < nHoles; ++n) {
      POINT offset;
      if (marks.holes.count({pProbe, n}) != 0 || !UsableSubHole(entry, pProbe, n, &offset)) continue;
      IMapPt* pPt = pFactory->CreateMapPt();
      if (pPt == nullptr) continue;
      pPt->SetTarget(pProbe, MovedPoint(ptProbe, offset.x, offset.y), n);
      pMap->AddMapPt(pPt);
    }
    // A probe with sub-holes stops here even if none of them was usable, so it does not also get a
    // point for the whole probe.
    if (nHoles > 0 || pProbe->GetBak() != 0 || marks.whole.count(pProbe) != 0) continue;
    IMapPt* pPt = pFactory->CreateMapPt();
    if (pPt == nullptr) continue;
    pPt->SetTarget(pProbe, ptProbe, -1);
    pMap->AddMapPt(pPt);
  }
}

void ReleaseAt(std::vector<IMapPt*>& points, size_t n) {
  points[n]->Release();
  points.erase(points.begin() + static_cast<std::ptrdiff_t>(n));
}

BOOL AskRemoval(const int counts[STALE_COUNT]) {
  CString sMessage = LoadBoardkeepString(IDS_ASK_REMOVE_MAP_LINES);
  for (int n = 0; n < STALE_COUNT; ++n) {
    if (counts[n] == 0) continue;
    CString sItem;
    sItem.Format(": %s(%d)", static_cast<const char*>(LoadBoardkeepString(kStaleCaptions[n])), counts[n]);
    sMessage += sItem;
  }
  return AfxMessageBox(sMessage, MB_YESNO) == IDYES;
}

}  // namespace

// Brings the map in line with the layer in stages: mark what still has its point, ask, release the
// stale points, add the missing ones, then redo targets, numbers, legends and lines. The values a
// and b are passed on to UpdateRemarks.
BOOL CMapManager::CheckTargets(IPhysicLayer* pLayer, BOOL bAsk, IMapManager* pOther, int a, int b) {
  IProbeList* pProbes = ProbesOf(pLayer);
  IProbeDB* pDatabase = CModuleObjects::GetProbeDB();
  // Item data serves as a mark here: 0 now, 1 once a pad is found to have its point. A mark left
  // from earlier work would keep a pad from getting its point below.
  pLayer->SetItemDataAll(0, -1);
  for (int i = 0; pProbes != nullptr && i < pProbes->GetProbe2Count(); ++i) pProbes->GetProbe2(i)->SetItemData(0);

  PROBE_MARKS marks;
  int counts[STALE_COUNT] = {};
  std::vector<size_t> stale;
  std::vector<size_t> stale2;
  for (size_t n = m_points.size(); n-- > 0;) {
    IMapPt* pPt = m_points[n];
    if (pPt->IsDeleted()) continue;
    POINT pt;
    if (pPt->GetOwner() != nullptr) {
      IPad* pPad = OwnerPad(pPt);
      // The first list serves pads of test kinds 0 and 2. A pad whose kind has changed to 1 loses
      // its point here and is served by the second list instead.
      if (KeepsTestPoint(pPad, pLayer, {0, 2}, &pt)) {
        pPt->MoveTo(pt);
        pPad->SetItemData(1);
        continue;
      }
      ++counts[STALE_TEST];
      stale.push_back(n);
      continue;
    }
    IProbe* pProbe = pPt->GetTarget();
    // Free points, and points on probes of other types, stay as they are.
    if (pProbe == nullptr || pProbe->GetType() != kAssistKind) continue;
    if (KeepAssistPoint(pPt, pProbe, pProbes, pDatabase, &marks)) {
      pProbe->SetItemData(1);
      continue;
    }
    ++counts[StaleKindOfProbe(pDatabase, pProbe)];
    stale.push_back(n);
  }
  for (size_t n = m_points2.size(); n-- > 0;) {
    IMapPt* pPt = m_points2[n];
    if (pPt->IsDeleted()) continue;
    IPad* pPad = OwnerPad(pPt);
    POINT pt;
    // The second list requires a pad of kind 1, so a point with no pad behind it is stale here,
    // unlike in the first list.
    if (pPad != nullptr && KeepsTestPoint(pPad, pLayer, {1}, &pt)) {
      pPt->MoveTo(pt);
      pPad->SetItemData(1);
      continue;
    }
    ++counts[STALE_ASSISTANT_TEST];
    stale2.push_back(n);
  }
  // A refusal returns before a point is released or added. Without bAsk the stale points go
  // without a question.
  if ((!stale.empty() || !stale2.empty()) && bAsk && !AskRemoval(counts)) return FALSE;
  // The indexes were collected from the end, so each removal leaves the others valid.
  for (size_t n : stale) ReleaseAt(m_points, n);
  for (size_t n : stale2) ReleaseAt(m_points2, n);

  ICreateGraphicObj* pFactory = GetICreateGraphicObj();
  auto addPoints = [&](int nKind, bool bSecond) {
    ForEachPad(pLayer, [&](IPad* pPad) {
      POINT pt;
      if (pPad->IsDeleted() || pPad->GetItemData() != 0 || !pPad->GetTestPoint(&pt) || pPad->GetExtInt() != nKind) return;
      IMapPt* pPt = pFactory->CreateMapPt();
      if (pPt == nullptr) return;
      pPt->SetOwner(pPad, pt);
      if (bSecond) {
        AddMapPt2(pPt);
      } else {
        AddMapPt(pPt);
      }
    });
  };
  addPoints(0, false);
  addPoints(2, false);
  addPoints(1, true);
  AddAssistPoints(this, pProbes, pDatabase, marks);

  // The order counts: UpdateRemarks groups points by their targets, so these are set first.
  // RemoveLooseLines looks the ends up in the first list, so it must run after the stale points
  // have left it.
  ReassignTargets(pLayer);
  NumberSecondList(pOther);
  UpdateRemarks(a, b, pOther, nullptr);
  RemoveLooseLines();
  return TRUE;
}

// Goes by pads, not by test points: a live pad of whatever test kind gets a point at its centre in
// the first list. Owned points whose pad is gone are released, and points without an owner stay.
BOOL CMapManager::RebuildMapPts(IPhysicLayer* pLayer, BOOL bAsk) {
  pLayer->SetItemDataAll(0, -1);
  // Starts as true when no question is wanted. Otherwise the first stale point asks, and a yes
  // holds for the rest.
  bool bAsked = !bAsk;
  for (size_t n = m_points.size(); n-- > 0;) {
    IMapPt* pPt = m_points[n];
    if (pPt->GetOwner() == nullptr) continue;
    IPad* pPad = OwnerPad(pPt);
    if (pPad == nullptr || pPad->IsDeleted() || pLayer->FindFeature(pPad) == -1) {
      if (!bAsked) {
        const int counts[STALE_COUNT] = {};
        if (!AskRemoval(counts)) return FALSE;
        bAsked = true;
      }
      ReleaseAt(m_points, n);
      continue;
    }
    POINT ptPad;
    POINT ptPos;
    pPad->GetCenter(&ptPad);
    pPt->GetPosition(&ptPos);
    // The pad may have moved from one end of the range to the other: the step is taken in 64 bits.
    const int64_t dx = int64_t{ptPad.x} - ptPos.x;
    const int64_t dy = int64_t{ptPad.y} - ptPos.y;
    // The inner vertices and a tip rectangle that is not empty follow by the same step as the
    // point: from (100, 200) to (150, 180) they shift by 50 and -20. With four vertices, numbers 1
    // and 2 are shifted here.
    if (dx != 0 || dy != 0) {
      pPt->MoveTo(ptPad);
      for (int i = 1; i < pPt->GetVertexCount() - 1; ++i) {
        POINT pt;
        pPt->GetVertex(&pt, i);
        pPt->SetVertex(i, MovedPoint(pt, dx, dy));
      }
      RECT rc;
      pPt->GetTipRect(&rc);
      if (rc.left != rc.right || rc.top != rc.bottom) {
        SatOffsetRect(rc, dx, dy);
        pPt->SetTipRect(&rc);
      }
    }
    pPad->SetItemData(1);
  }
  // The loop above marked pads from the first list alone, so a pad that had its point in the
  // second list is still unmarked and gets a new one in the first list below.
  for (IMapPt* pPt : m_points2) pPt->Release();
  m_points2.clear();

  ICreateGraphicObj* pFactory = GetICreateGraphicObj();
  IDCodeManager* pApertures = pLayer->GetDCodeManager();
  ForEachPad(pLayer, [&](IPad* pPad) {
    if (pPad->IsDeleted() || pPad->GetItemData() != 0) return;
    IMapPt* pPt = pFactory->CreateMapPt();
    if (pPt == nullptr) return;
    POINT pt;
    pPad->GetCenter(&pt);
    pPt->SetOwner(pPad, pt);
    RECT rc;
    pPad->GetRectByDCode(&rc, pApertures);
    // The smaller side is taken: a pad of 1200 by 800 gives a symbol size of 800. A side of 0
    // falls back to the default of 1000.
    const int nSize = std::min(rc.right - rc.left, rc.bottom - rc.top);
    pPt->SetSymbolSize(nSize != 0 ? nSize : kDefaultSymbolSize);
    AddMapPt(pPt);
  });
  ReassignTargets(pLayer);
  UpdateRemarks(1, 0, nullptr, nullptr);
  RemoveLooseLines();
  return TRUE;
}

// Clears the pads' marks, then turns the probe list into a map from pad to probe, so that a point
// needs one lookup and not a search. An owned point whose pad has no probe ends up without a
// target, even if it had one before.
void CMapManager::ReassignTargets(IPhysicLayer* pLayer) {
  for (auto* pList : {&m_points, &m_points2}) {
    for (IMapPt* pPt : *pList) {
      IProbe* pTarget = pPt->GetTarget();
      if (pTarget != nullptr && pTarget->GetType() != kAssistKind) pPt->SetTargetObject(nullptr);
      if (pPt->GetOwner() != nullptr) pPt->GetOwner()->SetItemData(0);
    }
  }
  std::map<IFeature*, IProbe*> probeOnPad;
  IProbeList* pProbes = ProbesOf(pLayer);
  for (int i = 0; pProbes != nullptr && i < pProbes->GetProbeCount(); ++i) {
    IProbe* pProbe = pProbes->GetProbe(i);
    // If two probes are attached to one pad, the later one in the list wins.
    if (pProbe->GetAttached() != nullptr) probeOnPad[pProbe->GetAttached()] = pProbe;
  }
  for (auto* pList : {&m_points, &m_points2}) {
    for (IMapPt* pPt : *pList) {
      if (pPt->GetOwner() == nullptr) continue;
      auto found = probeOnPad.find(pPt->GetOwner());
      pPt->SetTargetObject(found != probeOnPad.end() ? found->second : nullptr);
    }
  }
}

void CMapManager::RemoveLooseLines() {
  for (size_t n = m_lines.size(); n-- > 0;) {
    IMapLine* pLine = m_lines[n];
    // A null end, a deleted one or one that stands in the second list gives -1 and makes the line
    // loose.
    if (IndexOfMapPt(pLine->GetEnd(TRUE), FALSE) != -1 && IndexOfMapPt(pLine->GetEnd(FALSE), FALSE) != -1) continue;
    if (!pLine->SetDeleted(TRUE)) {
      // No end may keep a link to a line that is released here.
      for (BOOL bFirst : {TRUE, FALSE}) {
        if (pLine->GetEnd(bFirst) != nullptr) pLine->GetEnd(bFirst)->AttachMapLine(pLine, FALSE);
      }
    }
    pLine->Release();
    m_lines.erase(m_lines.begin() + static_cast<std::ptrdiff_t>(n));
  }
}

int CMapManager::FindTestNailNumber(int nNet, int nIndex) {
  for (IMapPt* pPt : m_points) {
    IPad* pPad = OwnerPad(pPt);
    if (pPt->IsDeleted() || pPad == nullptr || pPad->GetExtInt() != 0) continue;
    // The net decides when there is one; the index is compared only when nNet is -1. The first
    // match in list order wins.
    if (nNet != -1 ? pPad->GetNet() == nNet : (nIndex != -1 && pPt->GetIndex() == nIndex)) return pPt->GetNumber();
  }
  return -1;
}

// Takes the number from this map's first list, then from the other map's, and sets -1 when neither
// gives one. The other map is not asked when it is this one, as that search has already failed.
void CMapManager::NumberSecondList(IMapManager* pOther) {
  auto* pOtherMap = dynamic_cast<CMapManager*>(pOther);
  for (IMapPt* pPt : m_points2) {
    IPad* pPad = OwnerPad(pPt);
    const int nNet = pPad != nullptr ? pPad->GetNet() : -1;
    const int nIndex = pPt->GetIndex();
    int nNumber = FindTestNailNumber(nNet, nIndex);
    if (nNumber == -1 && pOtherMap != nullptr && pOtherMap != this) nNumber = pOtherMap->FindTestNailNumber(nNet, nIndex);
    pPt->SetNumber(nNumber);
  }
}

// Counts the live points by probe type or, without a probe, by symbol look, then sorts these
// groups and refills the legends. pOnly refills that one remark, which need not be listed in this
// map. The values a and b weigh this map and the other one.
void CMapManager::UpdateRemarks(int a, int b, IMapManager* pOther, IMapPtRemark* pOnly) {
  if (m_remarks.empty() && pOnly == nullptr) return;
  struct SAMPLE {
    IMapPt* pPt;
    bool bProbe;
    int nThis;
    int nOther;
  };
  std::vector<SAMPLE> samples;
  std::map<std::pair<int, int>, size_t> cells;
  std::map<std::tuple<int, COLORREF, int>, size_t> groups;
  auto count = [&](IMapPt* pPt, bool bThis) {
    if (pPt->IsDeleted()) return;
    IProbe* pProbe = pPt->GetTarget();
    size_t nSample = 0;
    if (pProbe != nullptr) {
      // Points on probe types other than 0 and 1 do not appear in a legend.
      if ((pProbe->GetType() != 0 && pProbe->GetType() != 1) || pProbe->GetTypeIndex() < 0) return;
      auto inserted = cells.insert({{pProbe->GetType(), pProbe->GetTypeIndex()}, samples.size()});
      if (inserted.second) samples.push_back({pPt, true, 0, 0});
      nSample = inserted.first->second;
    } else if (pPt->GetOwner() != nullptr) {
      auto inserted = groups.insert({{pPt->GetSymbolSize(), pPt->GetColor(), pPt->GetSymbolStyle()}, samples.size()});
      if (inserted.second) samples.push_back({pPt, false, 0, 0});
      nSample = inserted.first->second;
    } else {
      return;
    }
    ++(bThis ? samples[nSample].nThis : samples[nSample].nOther);
  };
  for (IMapPt* pPt : m_points) count(pPt, true);
  for (IMapPt* pPt : m_points2) count(pPt, true);
  const bool bWithOther = b != 0 && pOther != nullptr;
  if (bWithOther) {
    for (int i = 0; i < pOther->GetMapPtCount(); ++i) count(pOther->GetMapPt(i), false);
    for (int i = 0; i < pOther->GetMapPt2Count(); ++i) count(pOther->GetMapPt2(i), false);
  }

  IProbeDB* pDatabase = CModuleObjects::GetProbeDB();
  std::vector<COLORREF> colours;
  std::vector<std::pair<ULONGLONG, size_t>> keys;
  for (size_t n = 0; n < samples.size(); ++n) {
    IMapPt* pPt = samples[n].pPt;
    int nSize = pPt->GetSymbolSize();
    COLORREF crColor = pPt->GetColor();
    int nShape = pPt->GetSymbolStyle();
    int nType = 0;
    if (samples[n].bProbe) {
      IProbe* pProbe = pPt->GetTarget();
      PROBE_TYPE_ENTRY entry;
      const bool bEntry = pDatabase != nullptr && pDatabase->GetProbeType(pProbe->GetType(), pProbe->GetTypeIndex(), &entry);
      nSize = bEntry ? entry.nSize : 0;
      crColor = bEntry ? entry.crColor : 0;
      nShape = bEntry ? entry.nShape : 0;
      nType = pProbe->GetType();
    }
    auto found = std::find(colours.begin(), colours.end(), crColor);
    if (found == colours.end()) found = colours.insert(colours.end(), crColor);
    // The sort key holds the size in steps of 100 in its low 16 bits, the colour slot from bit 16
    // and shape with type from bit 21. Size 1250, the second colour, shape 1 and type 0 give 12 +
    // 65536 + 16777216. The limits of 31 and 30000 keep colour and size from running into the next
    // field; colours past the 32nd share a slot.
    const ULONGLONG nColour = std::min<ULONGLONG>(static_cast<ULONGLONG>(found - colours.begin()), 31);
    const ULONGLONG nSizeKey = static_cast<ULONGLONG>(std::clamp(nSize / 100, 0, 30000));
    const ULONGLONG nShapeKey = static_cast<ULONGLONG>(std::max<LONGLONG>(static_cast<LONGLONG>(nShape) * 8 + nType, 0));
    keys.push_back({nSizeKey | (nColour << 16) | (nShapeKey << 21), n});
  }
  // Stable, so groups with equal keys stay in the order they were met; the reversed walk below
  // then hands them out last first, with the largest key in front.
  std::stable_sort(keys.begin(), keys.end(), [](const auto& x, const auto& y) { return x.first < y.first; });

  const int nFactor = a + b;
  std::vector<IMapPtRemark*> targets = m_remarks;
  if (pOnly != nullptr) targets.assign(1, pOnly);
  for (IMapPtRemark* pRemark : targets) {
    pRemark->RemoveAllEntries();
    for (auto it = keys.rbegin(); it != keys.rend(); ++it) {
      const SAMPLE& sample = samples[it->second];
      int nCount = sample.nThis + sample.nOther;
      // With a = 2, b = 1, 5 points here and 3 in the other map, the count is 13; without the
      // other map it is 3 * 5 = 15. Pad groups take the plain sum when a + b is 1 or less.
      if (sample.bProbe || nFactor > 1) nCount = bWithOther ? a * sample.nThis + b * sample.nOther : nFactor * sample.nThis;
      pRemark->AddEntry(sample.pPt, nCount);
    }
  }
}
