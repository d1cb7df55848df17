// Finding the two sides' wiring maps.
#include "number/SideMaps.h"

#include <IFunctionModuleInfo.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/ILayerList.h>

// Finds the wiring map of the first Top or Bottom layer, giving null when the list, the layer or
// the graphic layer kind is missing, and gathers the maps found in a list of at most two.
IMapManager* FirstSideMap(ILayerList* pList, bool bTop) {
  if (pList == nullptr) return nullptr;
  const int nIndex = pList->FindLayerByType(bTop ? LAYER_TYPE_TOP : LAYER_TYPE_BOTTOM);
  ILayer* pLayer = nIndex < 0 ? nullptr : pList->GetLayer(nIndex);
  if (pLayer == nullptr || pLayer->GetLayerKind() != LAYER_KIND_GRAPHIC) return nullptr;
  return static_cast<IIctPhysicLayer*>(pLayer)->GetMapManager();
}

std::vector<IMapManager*> SideMaps(IFunctionModuleInfo* pInfo) {
  std::vector<IMapManager*> maps;
  IGraphicData* pData = pInfo->GetGraphicData();
  ILayerList* pList = pData != nullptr ? pData->GetLayerList() : nullptr;
  // A missing map is skipped, so a single entry does not tell which side it came from.
  for (bool bTop : {true, false})
    if (IMapManager* pMap = FirstSideMap(pList, bTop)) maps.push_back(pMap);
  return maps;
}
