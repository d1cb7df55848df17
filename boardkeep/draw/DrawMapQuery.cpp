// CDraw: how the wiring map and the fixture region take part in the point query, the selection
// and the extent of a layer: map points of both lists, step texts, colour lines and remarks,
// each under the editable flag of its kind.
#include <base/Geometry.h>
#include <boardkeep/IColorLine.h>
#include <boardkeep/IDrlLayer.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/IMapManager.h>
#include <boardkeep/IMapPt.h>
#include <boardkeep/IMapPtRemark.h>
#include <boardkeep/IText.h>

#include <climits>

#include "Draw.h"
#include "DrawShared.h"

namespace {

// Editable flags of the map's object kinds.
constexpr int EDIT_MAP_POINTS = 3;
constexpr int EDIT_MAP_LINES = 5;
constexpr int EDIT_MAP_TEXTS = 6;

}  // namespace

BOOL CDraw::QueryMapObjects(ILayer* pLayer, IGraphicData*, int nLayer, POINT* pPt,
                            PT_OBJ_INFO* pInfo) {
  IMapManager* pMap = ShownMapOf(pLayer);
  if (pMap == nullptr || Shared().nBrowseMode != 0 || pInfo->nDistance == 0) return FALSE;
  // The first object that is hit, is better than what was found before and passes the
  // caller's filter is taken.
  auto take = [&](IFeature* pObject, int nDistance) {
    return ConsiderHit(pObject, nDistance, nLayer, pInfo);
  };
  if (m_ict.byEditable[EDIT_MAP_POINTS]) {
    for (BOOL bSecond : {FALSE, TRUE}) {
      const int nCount = bSecond ? pMap->GetMapPt2Count() : pMap->GetMapPtCount();
      for (int i = 0; i < nCount; i++) {
        IMapPt* p = bSecond ? pMap->GetMapPt2(i) : pMap->GetMapPt(i);
        if (p->IsDeleted() || !IsProbeShown(p, FALSE)) continue;
        if (take(p, PtInFeatureRect(pPt, p))) return TRUE;
      }
    }
  }
  if (m_ict.byEditable[EDIT_MAP_TEXTS]) {
    for (int i = 0; i < pMap->GetStepTextCount(); i++) {
      IText* p = pMap->GetStepText(i);
      if (!p->IsDeleted() && take(p, PtInText(pPt, p))) return TRUE;
    }
  }
  if (m_ict.byEditable[EDIT_MAP_LINES]) {
    for (int i = 0; i < pMap->GetColorLineCount(); i++) {
      IColorLine* p = pMap->GetColorLine(i);
      if (!p->IsDeleted() && take(p, PtInColorLine(pPt, p))) return TRUE;
    }
  }
  if (m_ict.byEditable[EDIT_MAP_TEXTS]) {
    for (int i = 0; i < pMap->GetRemarkCount(); i++) {
      IMapPtRemark* p = pMap->GetRemark(i);
      if (!p->IsDeleted() && take(p, PtInFeatureRect(pPt, p))) return TRUE;
    }
  }
  return FALSE;
}

BOOL CDraw::QueryFixtureRegion(ILayer* pLayer, IGraphicData* pData, int nLayer, POINT* pPt,
                               PT_OBJ_INFO* pInfo) {
  if (!m_ict.byFixtureHolesVisible || m_pUnit != nullptr || Shared().nBrowseMode != 0 ||
      pInfo->nDistance == 0) {
    return FALSE;
  }
  IDrlLayer* pHoles = nullptr;
  RECT plate;
  POINT shift;
  if (!FixtureRegionOf(pData, pLayer, &pHoles, &plate, &shift) || pHoles == nullptr) {
    return FALSE;
  }
  // The holes are drawn moved by the user's shift: the point is moved back onto them.
  POINT local = {pPt->x - shift.x, pPt->y - shift.y};
  return QueryDrlLayer(pHoles, nLayer, &local, pInfo);
}

BOOL CDraw::SelectMapObjects(ILayer* pLayer, int nOperation, RECT* pDirty) {
  // Clearing and collecting reach every map object; the other operations only those of a map
  // that is shown, not while browsing, by the editable flag of their kind.
  const BOOL bAll = nOperation == OP_CLEAR || nOperation == OP_COLLECT;
  if (!bAll && Shared().nBrowseMode != 0) return FALSE;
  IMapManager* pMap = bAll ? MapOf(pLayer) : ShownMapOf(pLayer);
  if (pMap == nullptr) return FALSE;
  // Map points, colour lines and remarks have neither nets nor D-codes.
  const BOOL bCoded = nOperation == OP_NET || nOperation == OP_DCODE;
  BOOL bAny = FALSE;
  auto visit = [&](IFeature* pObject, int nEditable) {
    if (!bAll && (bCoded || !m_ict.byEditable[nEditable])) return;
    if (SelectFeature(pObject, -1, -1, pLayer, nOperation, pDirty)) bAny = TRUE;
  };
  for (int i = 0; i < pMap->GetMapPtCount(); i++) {
    IMapPt* p = pMap->GetMapPt(i);
    if (bAll || IsProbeShown(p, FALSE)) visit(p, EDIT_MAP_POINTS);
  }
  for (int i = 0; i < pMap->GetMapPt2Count(); i++) {
    IMapPt* p = pMap->GetMapPt2(i);
    if (bAll || IsProbeShown(p, FALSE)) visit(p, EDIT_MAP_POINTS);
  }
  if (bAll || m_ict.byEditable[EDIT_MAP_TEXTS]) {
    for (int i = 0; i < pMap->GetStepTextCount(); i++) {
      IText* p = pMap->GetStepText(i);
      if (SelectFeature(p, p->GetNet(), p->GetDCode(), pLayer, nOperation, pDirty)) bAny = TRUE;
    }
  }
  for (int i = 0; i < pMap->GetColorLineCount(); i++) visit(pMap->GetColorLine(i), EDIT_MAP_LINES);
  for (int i = 0; i < pMap->GetRemarkCount(); i++) visit(pMap->GetRemark(i), EDIT_MAP_TEXTS);
  return bAny;
}

BOOL CDraw::MapRect(ILayer* pLayer, IGraphicData* pData, RECT* pRect) {
  RECT total = {INT_MAX, INT_MAX, INT_MIN, INT_MIN};
  RECT r;
  if (IMapManager* pMap = ShownMapOf(pLayer)) {
    auto* pSide = dynamic_cast<IIctPhysicLayer*>(pLayer);
    IProbeList* pProbes = pSide != nullptr ? pSide->GetProbeList() : nullptr;
    // The objects in the units and those outside them together make the whole map.
    for (BOOL bInUnit : {FALSE, TRUE}) {
      if (pMap->CalcRect(pProbes, &r, bInUnit)) JoinRect(&total, r);
    }
  }
  IDrlLayer* pHoles = nullptr;
  RECT plate;
  POINT shift;
  if (m_ict.byFixtureHolesVisible && FixtureRegionOf(pData, pLayer, &pHoles, &plate, &shift)) {
    if (pHoles != nullptr && pHoles->GetRect(&r, FALSE, nullptr, TRUE, TRUE)) {
      ::OffsetRect(&r, shift.x, shift.y);
      JoinRect(&total, r);
    }
    if (plate.right > plate.left && plate.bottom > plate.top) {
      ::OffsetRect(&plate, shift.x, shift.y);
      JoinRect(&total, plate);
    }
  }
  if (IsEmptyExtent(total)) return FALSE;
  *pRect = total;
  return TRUE;
}
