// The automatic wiring command: its settings, the group and range loop, collecting a group's
// nails and replacing its chain.
#include <wireweave/AutoMap.h>

#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <IProgressBar.h>
#include <IUndoWnd.h>
#include <base/Prompt.h>
#include <base/Registry.h>
#include <base/ResourceScope.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/ILayer.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/IMapLine.h>
#include <boardkeep/IMapManager.h>
#include <boardkeep/IMapPt.h>
#include <boardkeep/IProbe.h>
#include <corekit/IReg.h>
#include <corekit/OptionValues.h>

#include <new>
#include <unordered_set>

#include "command/AutoMapDlg.h"
#include "engine/AutoMapEngine.h"
#include "map/MapLayerEditor.h"
#include "map/MapUndo.h"
#include "res/WireweaveResource.h"

namespace {

// Loading and storing both use this path; with another text the choices already stored would no
// longer be found.
constexpr char kAutoMapRegPath[] = "Vexa-ICT\\Wireweave\\AutoMap";

// The groups in the order they are wired: test points, EC, switch, press bars, transition.
constexpr int kGroupOrder[5] = {MAP_NUMBER_TEST, MAP_NUMBER_EC, MAP_NUMBER_SWITCH, MAP_NUMBER_PRESS_BAR,
                                MAP_NUMBER_TRANSITION};

// Ties a registry value name to the member it is kept in, so that loading and storing walk the
// same table and cannot disagree.
struct SETTING {
  const char* pszName;
  int CFunction_AutoMap::*pMember;
};

// A new switch needs only a line here to be loaded and stored. The strings are the stored names,
// so changing one loses the value saved under it.
constexpr SETTING kSettings[] = {
    {"m_bHorz", &CFunction_AutoMap::m_bHorz},     {"m_bZ", &CFunction_AutoMap::m_bZ},
    {"m_bNormal", &CFunction_AutoMap::m_bNormal}, {"m_bEc", &CFunction_AutoMap::m_bEc},
    {"m_bSw", &CFunction_AutoMap::m_bSw},         {"m_bPress", &CFunction_AutoMap::m_bPress},
    {"m_bTurn", &CFunction_AutoMap::m_bTurn},
};

// Both ends belong to the range, so 5 to 9 takes 5 and 9. A first number of -1 means no limit, and
// nLast is then ignored.
bool InRange(int nNumber, int nFirst, int nLast) {
  return nFirst == -1 || (nNumber >= nFirst && nNumber <= nLast);
}

bool IsOfGroup(IMapPt* pPt, int nGroup) {
  return pPt != nullptr && pPt->GetNumberKind() == nGroup;
}

// A missing point is outside every range, also the unlimited one.
bool NumberedWithin(IMapPt* pPt, int nFirst, int nLast) {
  return pPt != nullptr && InRange(pPt->GetNumber(), nFirst, nLast);
}

// A line marked as deleted can still be attached to its point, so finding a line is not enough;
// its mark has to be looked at too.
bool HasLiveLine(IMapPt* pPt) {
  for (BOOL bFirst : {TRUE, FALSE}) {
    IMapLine* pLine = pPt->GetMapLine(bFirst);
    if (pLine != nullptr && !pLine->IsDeleted()) return true;
  }
  return false;
}

bool IsFreeNode(IMapPt* pPt) {
  return pPt->GetOwner() == nullptr && pPt->GetTarget() == nullptr;
}

// Marks lines as deleted instead of removing them, which keeps the indexes of the loop valid, and
// records each in the undo step. One end in the group is enough, and likewise one end's number in
// the range: with 10 to 20, the line between points 20 and 21 goes too.
void DeleteGroupLines(IMapManager* pMap, int nGroup, int nFirst, int nLast, CMapUndo* pUndo) {
  for (int i = 0; i < pMap->GetMapLineCount(); ++i) {
    IMapLine* pLine = pMap->GetMapLine(i);
    if (pLine->IsDeleted()) continue;
    IMapPt* pA = pLine->GetEnd(TRUE);
    IMapPt* pB = pLine->GetEnd(FALSE);
    if (!IsOfGroup(pA, nGroup) && !IsOfGroup(pB, nGroup)) continue;
    if (nFirst != -1 && !NumberedWithin(pA, nFirst, nLast) && !NumberedWithin(pB, nFirst, nLast)) continue;
    pLine->SetDeleted(TRUE);
    pUndo->AddMapLine(pLine);
  }
}

// The points about to be chained stay, also a free node that carries a number kind of its own.
void DeleteOrphanFreeNodes(IMapManager* pMap, const std::unordered_set<IMapPt*>& chained, CMapUndo* pUndo) {
  // Has to run after DeleteGroupLines, since a free node becomes an orphan only once its lines are
  // marked. The points in chained may have no line at this moment either, but they are about to
  // get new ones.
  for (int i = 0; i < pMap->GetMapPtCount(); ++i) {
    IMapPt* pPt = pMap->GetMapPt(i);
    if (pPt->IsDeleted() || !IsFreeNode(pPt) || HasLiveLine(pPt) || chained.count(pPt) != 0) continue;
    pPt->SetDeleted(TRUE);
    pUndo->AddMapPt(pPt);
  }
}

}  // namespace

// Without a stored key the members keep their initial values.
CFunction_AutoMap::CFunction_AutoMap() {
  if (HKEY hKey = IReg::GetRegLoadKey(kAutoMapRegPath); hKey != nullptr) {
    for (const SETTING& setting : kSettings) IReg::RegLoadInt(hKey, setting.pszName, this->*setting.pMember);
    RegCloseKey(hKey);
  }
  // Taken after loading, so that later stores compare with what the registry gave and not with the
  // initial values.
  m_startOptions = Options();
}

CFunction_AutoMap::~CFunction_AutoMap() {
  Options().StoreChanged(m_startOptions);
}

COptionValues CFunction_AutoMap::Options() const {
  COptionValues options(kAutoMapRegPath);
  for (const SETTING& setting : kSettings) options.DWord(setting.pszName, static_cast<DWORD>(this->*setting.pMember));
  return options;
}

// All flags are cleared first, so the caller's earlier values do not matter. Deleted points do not
// count, and a kind outside the five is ignored.
void CFunction_AutoMap::FindKinds(IMapManager* pMap, BOOL& bNormal, BOOL& bEc, BOOL& bSw, BOOL& bPress, BOOL& bTurn) {
  bNormal = bEc = bSw = bPress = bTurn = FALSE;
  for (int i = 0; i < pMap->GetMapPtCount(); ++i) {
    IMapPt* pPt = pMap->GetMapPt(i);
    if (pPt->IsDeleted()) continue;
    switch (pPt->GetNumberKind()) {
      case MAP_NUMBER_TEST: bNormal = TRUE; break;
      case MAP_NUMBER_EC: bEc = TRUE; break;
      case MAP_NUMBER_SWITCH: bSw = TRUE; break;
      case MAP_NUMBER_PRESS_BAR: bPress = TRUE; break;
      case MAP_NUMBER_TRANSITION: bTurn = TRUE; break;
      default: break;
    }
  }
}

// Appends to both arrays in step, so one index means the same point in points and positions; the
// order computed from the positions is later used to index the points. The arrays are not cleared
// here, and the result is their full size, so the caller passes them empty.
int CFunction_AutoMap::CollectGroup(IMapManager* pMap, int nGroup, CArray<IMapPt*, IMapPt*>& points,
                                    CArray<POINT, POINT&>& positions, BOOL bUnitsOnly, int nFirst, int nLast) {
  for (int i = 0; i < pMap->GetMapPtCount(); ++i) {
    IMapPt* pPt = pMap->GetMapPt(i);
    if (pPt->IsDeleted() || pPt->GetNumberKind() != nGroup) continue;
    IProbe* pTarget = pPt->GetTarget();
    // With bUnitsOnly a point is left out when its target lies in no unit; a point without a
    // target stays.
    if (bUnitsOnly && pTarget != nullptr && !pTarget->GetInUnit()) continue;
    if (!InRange(pPt->GetNumber(), nFirst, nLast)) continue;
    POINT pt = {0, 0};
    pPt->GetPosition(&pt);
    points.Add(pPt);
    positions.Add(pt);
  }
  return static_cast<int>(points.GetSize());
}

CMapUndo* CFunction_AutoMap::BuildMapLines(IFunctionModuleInfo* pInfo, IMapManager* pMap, int nGroup,
                                           const CArray<IMapPt*, IMapPt*>& points, const CArray<int, int>& order,
                                           int nFirst, int nLast) {
  auto* pUndo = new CMapUndo(IDS_WIREWEAVE_UNDO_AUTO_MAP);
  DeleteGroupLines(pMap, nGroup, nFirst, nLast, pUndo);
  std::unordered_set<IMapPt*> chained;
  for (INT_PTR i = 0; i < points.GetSize(); ++i) chained.insert(points[i]);
  DeleteOrphanFreeNodes(pMap, chained, pUndo);
  ICreateGraphicObj* pFactory = pInfo->GetCreateGraphicObj();
  const RECT rcEmpty = {0, 0, 0, 0};
  IMapPt* pPrevious = nullptr;
  for (INT_PTR i = 0; i < order.GetSize(); ++i) {
    IMapPt* pPt = points[order[i]];
    RECT rcTip;
    pPt->GetTipRect(&rcTip);
    if (!::IsRectEmpty(&rcTip)) {
      // The old rectangle has to be saved before it is emptied, or undo would have nothing to
      // bring back.
      pUndo->SaveTip(pPt);
      pPt->SetTipRect(&rcEmpty);
    }
    // The first point has no predecessor and gets no line, so order[i - 1] below is read only from
    // the second point on.
    IMapLine* pLine = pPrevious != nullptr && pFactory != nullptr ? pFactory->CreateMapLine() : nullptr;
    pPrevious = pPt;
    if (pLine == nullptr) continue;
    pLine->SetEnds(points[order[i - 1]], pPt);
    pMap->AddMapLine(pLine);
    pUndo->AddMapLine(pLine);
  }
  return pUndo;
}

// FALSE means that the engine did not finish; the map is then untouched, because lines are deleted
// and built only after a complete run. An empty group counts as success and keeps its existing
// lines.
BOOL CFunction_AutoMap::MapGroup(IFunctionModuleInfo* pInfo, IMapManager* pMap, int nGroup, IIctGraphicData* pData,
                                 BOOL bHorz, BOOL bZ, int nFirst, int nLast) {
  // As soon as the job has units, points whose target is outside them are not wired.
  const BOOL bUnitsOnly = pData->GetLayerList()->GetUnitCount(FALSE) > 0;
  CArray<IMapPt*, IMapPt*> points;
  CArray<POINT, POINT&> positions;
  if (CollectGroup(pMap, nGroup, points, positions, bUnitsOnly, nFirst, nLast) == 0) return TRUE;
  IProgressBar* pBar = pInfo->GetProgressBar();
  if (pBar != nullptr) pBar->Show(TRUE);
  CArray<int, int> order;
  order.SetSize(points.GetSize());
  const ICT_PARA* pPara = pData->GetIctPara();
  const CRect area(pPara->rcMapRegion);
  CAutoMapEngine engine(pBar);
  const BOOL bDone = engine.Run(positions, order, pPara->nRegionCountX, pPara->nRegionCountY,
                                static_cast<signed char>(pPara->bLeftToRight),
                                static_cast<signed char>(pPara->bBottomToTop), bHorz, bZ, area);
  if (bDone) {
    // The reference holds the new undo step until Detach hands it to the undo window. If there is
    // no window or the step is empty, it is released at the end of the block.
    CQvRef<CMapUndo> undo(BuildMapLines(pInfo, pMap, nGroup, points, order, nFirst, nLast));
    IUndoWnd* pUndoWnd = pInfo->GetUndoWnd();
    if (pUndoWnd != nullptr && !undo->IsEmpty()) pUndoWnd->Add(undo.Detach());
    IGraphicWnd* pWnd = pInfo->GetGraphicWnd();
    if (pWnd != nullptr) {
      pWnd->Invalidate(nullptr, TRUE);
      pWnd->SetModifiedFlag(TRUE);
    }
  }
  if (pBar != nullptr) pBar->Show(FALSE);
  return bDone;
}

void CFunction_AutoMap::OnCommand(IFunctionModuleInfo* pInfo) {
  auto* pData = dynamic_cast<IIctGraphicData*>(pInfo->GetGraphicData());
  ILayerList* pList = pData != nullptr ? pData->GetLayerList() : nullptr;
  // Missing graphic data or a missing layer list also ends as -1, so past the next check both
  // pointers are known to be set.
  const int nCurrent = pList != nullptr ? pList->GetCurrentLayerIndex() : -1;
  if (nCurrent < 0) {
    AfxMessageBox(WireweaveString(IDS_WIREWEAVE_SELECT_WORK_LAYER), MB_OK | MB_ICONINFORMATION);
    return;
  }
  if (!IsMapLayer(pList->GetLayer(nCurrent))) {
    AfxMessageBox(WireweaveString(IDS_WIREWEAVE_SELECT_MAP_LAYER), MB_OK | MB_ICONINFORMATION);
    return;
  }
  IMapManager* pMap = CMapLayerEditor().GetWorkMapManager(pInfo);
  const ICT_PARA* pPara = pData->GetIctPara();
  // Counts below 1 come only from older jobs; the engine cannot lay such a grid.
  if (pPara->nRegionCountX < 1 || pPara->nRegionCountY < 1) {
    AfxMessageBox(WireweaveString(IDS_WIREWEAVE_JOB_COUNT_BELOW_ONE), MB_OK | MB_ICONWARNING);
    return;
  }
  CResourceScope scope(WireweaveResources());
  CAutoMapDlg dlg;
  dlg.m_bNormal = m_bNormal;
  dlg.m_bEc = m_bEc;
  dlg.m_bSw = m_bSw;
  dlg.m_bPress = m_bPress;
  dlg.m_bTurn = m_bTurn;
  dlg.m_bHorz = m_bHorz;
  dlg.m_bZ = m_bZ;
  dlg.m_bLeftStart = static_cast<signed char>(pPara->bLeftToRight) != 0;
  dlg.m_bBottomStart = static_cast<signed char>(pPara->bBottomToTop) != 0;
  IGraphicWnd* pWnd = pInfo->GetGraphicWnd();
  dlg.m_pDraw = pWnd != nullptr ? pWnd->GetDraw() : nullptr;
  // Indexed by the MAP_NUMBER_ constants, which therefore have to stay within 0 to 4.
  BOOL present[5] = {FALSE, FALSE, FALSE, FALSE, FALSE};
  if (pMap != nullptr)
    FindKinds(pMap, present[MAP_NUMBER_TEST], present[MAP_NUMBER_EC], present[MAP_NUMBER_SWITCH],
              present[MAP_NUMBER_PRESS_BAR], present[MAP_NUMBER_TRANSITION]);
  for (int i = 0; i < 5; ++i) dlg.m_bPresent[i] = present[i];
  // The members are assigned only after OK, so a cancelled dialog changes no setting.
  if (dlg.DoModal() != IDOK) return;
  m_bNormal = dlg.m_bNormal;
  m_bEc = dlg.m_bEc;
  m_bSw = dlg.m_bSw;
  m_bPress = dlg.m_bPress;
  m_bTurn = dlg.m_bTurn;
  m_bHorz = dlg.m_bHorz;
  m_bZ = dlg.m_bZ;
  // Stored before the wiring starts, so the confirmed choices do not depend on how it ends.
  Options().StoreConfirmed(m_startOptions);
  bool bFailed = false;
  if (pMap != nullptr) {
    // Listed in the sequence of kGroupOrder and therefore indexed by k, whereas present is indexed
    // by the group's number. A change to one of the two lists needs the same change in the other.
    const int chosen[5] = {m_bNormal, m_bEc, m_bSw, m_bPress, m_bTurn};
    for (int k = 0; k < 5; ++k) {
      const int nGroup = kGroupOrder[k];
      if (!chosen[k] || !present[nGroup]) continue;
      if (nGroup == MAP_NUMBER_TEST && !dlg.m_ranges.IsEmpty()) {
        // The ranges are pairs of first and last number, each wired as a chain of its own: 1, 50,
        // 60, 80 gives one chain for 1 to 50 and another for 60 to 80, with no line between them
        // and a separate undo step for each. A last number without a partner is ignored.
        for (INT_PTR r = 0; r + 1 < dlg.m_ranges.GetSize(); r += 2) {
          if (!MapGroup(pInfo, pMap, nGroup, pData, m_bHorz, m_bZ, dlg.m_ranges[r], dlg.m_ranges[r + 1]))
            bFailed = true;
        }
        continue;
      }
      // A failed group does not stop the ones after it; it only suppresses the closing message.
      if (!MapGroup(pInfo, pMap, nGroup, pData, m_bHorz, m_bZ, -1, -1)) bFailed = true;
    }
  }
  if (!bFailed) AfxMessageBox(WireweaveString(IDS_WIREWEAVE_DONE), MB_OK | MB_ICONINFORMATION);
}

// Gives null when there is no memory for the object; otherwise the caller receives a new module.
IFunctionModule* CreateFunction_AutoMap() {
  return new (std::nothrow) CFunction_AutoMap;
}
