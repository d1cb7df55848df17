// The group matcher as offered by the service.
#include "fit/FeatureGeometry.h"
#include "pattern/GroupMatcher.h"
#include "pattern/LayerPads.h"
#include "service/TrackfoldImpl.h"

#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/IFeature.h>
#include <boardkeep/IPhysicLayer.h>

namespace {

bool AllPads(const CPtrArray& pattern) {
  for (INT_PTR i = 0; i < pattern.GetSize(); ++i) {
    if (FeatureAt(pattern, i)->GetTypeCode() != OBJ_PAD) return false;
  }
  return true;
}

}  // namespace

int CTrackfoldImpl::ConvertGroupsWithCallback(void*, IPhysicLayer* pPatternLayer, CPtrArray* pPattern,
                                              IPhysicLayer* pSearchedLayer, int x, int y,
                                              FEATURE_GROUP_CALLBACK pfnCallback, void* pUserData, int nTolerance,
                                              int bCompareDCode) {
  if (pPatternLayer == nullptr || pPattern == nullptr || pSearchedLayer == nullptr) return 0;
  CGroupMatcher matcher(nTolerance, bCompareDCode);
  matcher.Bind(pSearchedLayer);
  const POINT pos = {x, y};
  const CGroupMatcher::GroupFn call = [&](CPtrArray* pGroup, POINT* pPos, int nLogicLayer) {
    if (pfnCallback != nullptr) pfnCallback(pGroup, pPos, nLogicLayer, pUserData);
  };
  // A pattern of pads from another layer is searched over the pads this object keeps of the
  // searched layer: a command searching one layer for many patterns reads and indexes it once.
  if (pPatternLayer == pSearchedLayer || !AllPads(*pPattern))
    return matcher.Search(*pPattern, pPatternLayer->GetDCodeManager(), pos, call);
  std::unique_ptr<CLayerPads>& pads = m_searchedPads[pSearchedLayer];
  if (!pads) pads = std::make_unique<CLayerPads>();
  if (!pads->Fits(pSearchedLayer)) pads->Read(pSearchedLayer);
  return matcher.SearchPads(*pPattern, pPatternLayer->GetDCodeManager(), pos, pads.get(), call);
}

BOOL CTrackfoldImpl::ContainsFeatureGroup(CPtrArray* pPattern, CPtrArray* pFeatures, IDCodeManager* pDCodes,
                                          int nTolerance, int bCompareDCode) {
  if (pPattern == nullptr || pFeatures == nullptr) return FALSE;
  CGroupMatcher matcher(nTolerance, bCompareDCode);
  return matcher.Contains(*pPattern, *pFeatures, pDCodes);
}
