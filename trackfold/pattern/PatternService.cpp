// The group matcher as offered by the service.
#include "pattern/GroupMatcher.h"
#include "service/TrackfoldImpl.h"

#include <boardkeep/IPhysicLayer.h>

int CTrackfoldImpl::ConvertGroupsWithCallback(void*, IPhysicLayer* pPatternLayer, CPtrArray* pPattern,
                                              IPhysicLayer* pSearchedLayer, int x, int y,
                                              FEATURE_GROUP_CALLBACK pfnCallback, void* pUserData, int nTolerance,
                                              int bCompareDCode) {
  if (pPatternLayer == nullptr || pPattern == nullptr || pSearchedLayer == nullptr) return 0;
  CGroupMatcher matcher(nTolerance, bCompareDCode);
  matcher.Bind(pSearchedLayer);
  const POINT pos = {x, y};
  return matcher.Search(*pPattern, pPatternLayer->GetDCodeManager(), pos,
                        [&](CPtrArray* pGroup, POINT* pPos, int nLogicLayer) {
                          if (pfnCallback != nullptr) pfnCallback(pGroup, pPos, nLogicLayer, pUserData);
                        });
}

BOOL CTrackfoldImpl::ContainsFeatureGroup(CPtrArray* pPattern, CPtrArray* pFeatures, IDCodeManager* pDCodes,
                                          int nTolerance, int bCompareDCode) {
  if (pPattern == nullptr || pFeatures == nullptr) return FALSE;
  CGroupMatcher matcher(nTolerance, bCompareDCode);
  return matcher.Contains(*pPattern, *pFeatures, pDCodes);
}
