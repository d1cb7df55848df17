// Assistant-hole types in use.
#include "command/AssistHoleTypes.h"

#include "common/SideLayer.h"
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/IProbe.h>
#include <boardkeep/IProbeList.h>

namespace {

// Finds the types in use by marking them in an array with one flag per type, first for the top
// side and then for the bottom, and reading the flags back in index order. The result is therefore
// ascending and free of repeats: types 4 and 1 on top and 4 on the bottom give 1, 4.
void MarkSide(ILayerList* pList, int nType, std::vector<bool>& used) {
  IIctPhysicLayer* pLayer = SideLayer(pList, nType);
  IProbeList* pProbes = pLayer != nullptr ? pLayer->GetProbeList() : nullptr;
  if (pProbes == nullptr) return;
  for (int i = 0; i < pProbes->GetProbe2Count(); ++i) {
    IProbe* pProbe = pProbes->GetProbe2(i);
    if (pProbe == nullptr || pProbe->IsDeleted() || pProbe->GetType() != ASSIST_HOLE_KIND) continue;
    const int nTypeIndex = pProbe->GetTypeIndex();
    // The bound protects the array from a type index the caller's count does not cover.
    if (nTypeIndex >= 0 && nTypeIndex < static_cast<int>(used.size())) used[static_cast<size_t>(nTypeIndex)] = true;
  }
}

}  // namespace

// A missing layer list or a count of 0 or less gives an empty result.
std::vector<int> AssistHoleTypesInUse(ILayerList* pList, int nTypeCount) {
  std::vector<int> types;
  if (pList == nullptr || nTypeCount <= 0) return types;
  std::vector<bool> used(static_cast<size_t>(nTypeCount), false);
  MarkSide(pList, LAYER_TYPE_TOP, used);
  MarkSide(pList, LAYER_TYPE_BOTTOM, used);
  for (int i = 0; i < nTypeCount; ++i) {
    if (used[static_cast<size_t>(i)]) types.push_back(i);
  }
  return types;
}
