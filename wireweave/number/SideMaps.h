// The wiring maps of the board's two sides: the map of the first Top layer and of the first
// Bottom layer, as the numbering commands and the map report take them.
#pragma once

#include <vector>

class IFunctionModuleInfo;
class ILayerList;
class IMapManager;

/// The map of the first layer of the side's type, or null when the board has no such layer.
IMapManager* FirstSideMap(ILayerList* pList, bool bTop);
/// The maps of the first Top and the first Bottom layer, those that exist, top first.
std::vector<IMapManager*> SideMaps(IFunctionModuleInfo* pInfo);
