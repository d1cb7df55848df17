// The parts of one side by the boxes of their outlines, for finding the part whose outline covers
// a pad without going through every part of the board for each pad.
#pragma once

#include <base/WinTypes.h>

#include <vector>

#include "textreport/SpatialGrid.h"

class IDraw;
class IPad;
class IPart;
class IPartManager;
class IPhysicLayer;

class CCoveringParts {
public:
  /// The live parts on the side that have an outline of at least three points, in part-list order.
  CCoveringParts(IPartManager* pParts, IPhysicLayer* pSide);

  /// The first of those parts whose outline holds pt and that does not own the pad; null for none.
  IPart* Find(IPad* pPad, POINT pt, IDraw* pDraw) const;

private:
  std::vector<IPart*> m_parts;
  CSpatialGrid m_grid;
};
