// What the graphic-layer and mill-layer editors share: carrying points through a step unit and
// moving a whole layer through the factory's edit object.
#pragma once

#include <base/WinTypes.h>

#include <vector>

class ICreateGraphicObj;
class ILayer;
class IUnit;

/// The points carried from the unit's coordinates to the board's.
std::vector<POINT> TransformedByUnit(const POINT* pPoints, int nCount, IUnit* pUnit);
/// Moves every feature of the layer; nothing when the factory gives no edit object.
void MoveLayerBy(ICreateGraphicObj* pFactory, ILayer* pLayer, const POINT* pOffset);
