// The runs of a wiring map numbered from a reference: points sorted by nail number, consecutive
// numbers joined by map lines, tips at both ends of every run and at every n-th number.
#pragma once

#include <base/Collections.h>

#include <vector>

class ICreateGraphicObj;
class IFunctionModuleInfo;
class IMapManager;
class IMapPt;

/// A map point with the nail number it was given.
struct MAP_RUN_POINT {
  IMapPt* pPt = nullptr;
  int nNumber = 0;
};

/// Sorts the points by number (equal numbers keep their order), joins each point whose number
/// follows the previous one by one to it with a new map line of the manager, and appends to
/// tips the points that carry a tip, in sorted order: the first and last point, both ends of
/// every gap, and the points inside a run whose number is a multiple of nStep (none below 1).
void JoinMapRuns(std::vector<MAP_RUN_POINT>& points, int nStep, IMapManager* pMap, ICreateGraphicObj* pFactory,
                 CPtrArray& tips);

/// Places the tips of the points with the shared tip settings, the progress bar shown meanwhile.
void PlaceMapTips(const CPtrArray& tips, IMapManager* pMap, IFunctionModuleInfo* pInfo);
