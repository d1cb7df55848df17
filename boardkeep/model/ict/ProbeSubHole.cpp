// The sub-holes of an assistant probe, read from its type's special-hole drill layer.
#include "model/ict/ProbeSubHole.h"

#include <boardkeep/IDrlFeature.h>
#include <boardkeep/IDrlLayer.h>
#include <boardkeep/IProbeDB.h>

namespace {

// Finds the drill layer behind a probe type, for both the count and the lookup of single holes; a
// missing pattern, a missing layer or an object that is no IDrlLayer ends as null and so as no
// holes.
IDrlLayer* PatternLayer(const PROBE_TYPE_ENTRY& entry) {
  if (!entry.pSpecialHole || !entry.pSpecialHole->pDrlLayer) return nullptr;
  return dynamic_cast<IDrlLayer*>(entry.pSpecialHole->pDrlLayer.Get());
}

}  // namespace

int GetProbeSubHoleCount(const PROBE_TYPE_ENTRY& entry) {
  IDrlLayer* pLayer = PatternLayer(entry);
  return pLayer != nullptr ? pLayer->GetFeatureCount() : 0;
}

BOOL GetProbeSubHole(const PROBE_TYPE_ENTRY& entry, int nIndex, POINT* pOffset, int* pSize) {
  IDrlLayer* pLayer = PatternLayer(entry);
  // With three features, index 3 is refused, and neither output is written.
  if (pLayer == nullptr || nIndex < 0 || nIndex >= pLayer->GetFeatureCount()) return FALSE;
  IDrlFeature* pHole = pLayer->GetFeature(nIndex);
  if (pHole == nullptr) return FALSE;
  // Either output may be null.
  if (pOffset != nullptr) pHole->GetCenter(pOffset);
  if (pSize != nullptr) *pSize = pLayer->GetToolSize(pHole->GetTool());
  return TRUE;
}
