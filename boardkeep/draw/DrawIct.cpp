// CDraw: how the ICT objects of a side layer join the layer's point query, selection and
// extent: probes, then the wiring map, the fixture region, the features and the components.
#include <boardkeep/IGraphicData.h>
#include <boardkeep/ILayer.h>
#include <boardkeep/ILayerList.h>

#include "Draw.h"
#include "DrawTools.h"

#include <climits>

BOOL CDraw::IsSideLayer(ILayer* pLayer) {
  const int nType = pLayer->GetLayerType();
  return pLayer->GetLayerKind() == LAYER_KIND_GRAPHIC &&
         (nType == LAYER_TYPE_TOP || nType == LAYER_TYPE_BOTTOM);
}

BOOL CDraw::PtInLayer(ILayer* pLayer, IGraphicData* pData, POINT* pPt, PT_OBJ_INFO* pInfo) {
  if (pLayer->GetLayerKind() == LAYER_KIND_GRAPHIC) {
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
  if (bFeatures) return CDrawBase::GetLayerDrawRect(pLayer, pData, pRect, TRUE);
  if (Shared().nBrowseMode != 0) return FALSE;
  RECT total = {INT_MAX, INT_MAX, INT_MIN, INT_MIN};
  BOOL bAny = FALSE;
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

BOOL CDraw::QueryMapObjects(ILayer*, IGraphicData*, int, POINT*, PT_OBJ_INFO*) { return FALSE; }

BOOL CDraw::QueryFixtureRegion(ILayer*, IGraphicData*, int, POINT*, PT_OBJ_INFO*) {
  return FALSE;
}

BOOL CDraw::SelectMapObjects(ILayer*, int, RECT*) { return FALSE; }

BOOL CDraw::MapRect(ILayer*, IGraphicData*, RECT*) { return FALSE; }
