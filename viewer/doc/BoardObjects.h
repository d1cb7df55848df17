// The objects of a board that a person can pick in the view or select, listed in a fixed order:
// a board read back from its own archive lists its objects again in the same order, so that a
// place in one list names the same object in the other.
#pragma once

#include <vector>

class IFeature;
class IGraphicData;

/// The board's objects that are not deleted: each layer's features, in list order (a graphic
/// layer's logic layers, then a side layer's probes and map objects; a mill layer's polygons and
/// remarks; a test layer's pads, parts and probes), then the components and the step units.
std::vector<IFeature*> BoardObjects(IGraphicData* pData);
