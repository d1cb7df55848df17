// CDraw: how the ICT objects of a side layer join the layer's point query, selection and
// extent: probes, then the wiring map, the fixture region, the features and the components.
#include <boardkeep/IColorLine.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/ILayer.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/IMapManager.h>
#include <boardkeep/IMapPt.h>
#include <boardkeep/IMapPtRemark.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <boardkeep/IProbe.h>
#include <boardkeep/IProbeList.h>
#include <boardkeep/IText.h>

#include <climits>

#include "Draw.h"
#include "DrawTools.h"

// Selection and extent consult components and probes only for layers that pass this test, whereas
// maps are looked up on other layers too.
BOOL CDraw::IsSideLayer(ILayer* pLayer) {
  const int nType = pLayer->GetLayerType();
  return pLayer->GetLayerKind() == LAYER_KIND_GRAPHIC &&
         (nType == LAYER_TYPE_TOP || nType == LAYER_TYPE_BOTTOM);
}

// The first query that hits ends the search, so the order of the calls is the priority among
// overlapping objects: probes win over map objects, and components come last, after the base
// class's features. Layers of other kinds skip the first three queries.
BOOL CDraw::PtInLayer(ILayer* pLayer, IGraphicData* pData, POINT* pPt, PT_OBJ_INFO* pInfo) {
  if (pLayer->GetLayerKind() == LAYER_KIND_GRAPHIC) {
    // Without data or a layer list the index is -1, and the queries still run.
    const int nLayer = pData != nullptr && pData->GetLayerList() != nullptr
                           ? pData->GetLayerList()->IndexOf(pLayer)
                           : -1;
    if (QueryProbes(pLayer, nLayer, pPt, pInfo)) return TRUE;
    if (QueryMapObjects(pLayer, pData, nLayer, pPt, pInfo)) return TRUE;
    if (QueryFixtureRegion(pLayer, pData, nLayer, pPt, pInfo)) return TRUE;
  }
  if (CDrawBase::PtInLayer(pLayer, pData, pPt, pInfo)) return TRUE;
  return QueryComponents(pLayer, pData, pPt, pInfo);
}

// Every step that applies runs whatever the earlier ones returned, so one operation can reach
// features, map objects, components and probes together; the result tells whether any of them
// reported something.
BOOL CDraw::SelectGraphicLayer(ILayer* pLayer, int nOperation, RECT* pDirty) {
  BOOL bAny = CDrawBase::SelectGraphicLayer(pLayer, nOperation, pDirty);
  if (SelectMapObjects(pLayer, nOperation, pDirty)) bAny = TRUE;
  if (!IsSideLayer(pLayer)) return bAny;
  if (SelectComponents(pLayer, nOperation, pDirty)) bAny = TRUE;
  if (SelectProbes(pLayer, nOperation, pDirty)) bAny = TRUE;
  return bAny;
}

BOOL CDraw::GetLayerDrawRect(ILayer* pLayer, IGraphicData* pData, RECT* pRect,
                             BOOL bFeatures) {
  // The two extents are kept apart: with bFeatures the base class answers alone, without it only
  // the ICT objects count.
  if (bFeatures) return CDrawBase::GetLayerDrawRect(pLayer, pData, pRect, TRUE);
  if (Shared().nBrowseMode != 0) return FALSE;
  // The rectangle starts inside out so that the first one joined sets all four edges. It is copied
  // to pRect only when something was found.
  RECT total = {INT_MAX, INT_MAX, INT_MIN, INT_MIN};
  BOOL bAny = FALSE;
  // The rectangle has to be taken by reference: the call that fills r is an argument of the same
  // join, and a copy might be made before it has run. When nothing was found, r is not read.
  auto join = [&](BOOL bFound, const RECT& r) {
    if (!bFound) return;
    JoinRect(&total, r);
    bAny = TRUE;
  };
  RECT r;
  if (IsSideLayer(pLayer)) {
    join(ComponentsRect(pLayer, pData, &r), r);
    join(ProbesRect(pLayer, &r), r);
  }
  join(MapRect(pLayer, pData, &r), r);
  if (bAny) *pRect = total;
  return bAny;
}

void CDraw::UpdateLayerSelection(ILayer* pLayer) {
  CDrawBase::UpdateLayerSelection(pLayer);
  // The flag is only ever raised here, after the base class has updated it, and the scan is spared
  // when it is already set.
  if (pLayer->GetLayerKind() != LAYER_KIND_GRAPHIC || pLayer->HasSelection()) return;
  if (IctObjectSelected(pLayer)) pLayer->SetHasSelection(TRUE);
}

BOOL CDraw::IctObjectSelected(ILayer* pLayer) {
  // Deleted objects can still be in the lists, so a selected mark on one of them does not count.
  auto picked = [](IFeature* p) { return !p->IsDeleted() && p->IsSelected(); };
  if (IMapManager* pMap = MapOf(pLayer)) {
    for (int i = 0; i < pMap->GetMapPtCount(); i++) {
      if (picked(pMap->GetMapPt(i))) return TRUE;
    }
    for (int i = 0; i < pMap->GetMapPt2Count(); i++) {
      if (picked(pMap->GetMapPt2(i))) return TRUE;
    }
    for (int i = 0; i < pMap->GetStepTextCount(); i++) {
      if (picked(pMap->GetStepText(i))) return TRUE;
    }
    for (int i = 0; i < pMap->GetColorLineCount(); i++) {
      if (picked(pMap->GetColorLine(i))) return TRUE;
    }
    for (int i = 0; i < pMap->GetRemarkCount(); i++) {
      if (picked(pMap->GetRemark(i))) return TRUE;
    }
  }
  if (!IsSideLayer(pLayer)) return FALSE;
  if (auto* pSide = dynamic_cast<IIctPhysicLayer*>(pLayer)) {
    IProbeList* pProbes = pSide->GetProbeList();
    // The null test sits in the loop condition, so a side without a probe list goes straight on to
    // the components.
    for (int i = 0; pProbes != nullptr && i < pProbes->GetProbeCount(); i++) {
      if (picked(pProbes->GetProbe(i))) return TRUE;
    }
    for (int i = 0; pProbes != nullptr && i < pProbes->GetProbe2Count(); i++) {
      if (picked(pProbes->GetProbe2(i))) return TRUE;
    }
  }
  // Components are listed for the whole board, not by layer, so they come from the current
  // selection data and are filtered by side. That data has to be the one the layer belongs to.
  IPartManager* pParts = PartsOf(m_pSelectData);
  for (int i = 0; pParts != nullptr && i < pParts->GetPartCount(); i++) {
    IPart* pPart = pParts->GetPart(i);
    if (pPart->IsOnLayer(pLayer) && picked(pPart)) return TRUE;
  }
  return FALSE;
}
