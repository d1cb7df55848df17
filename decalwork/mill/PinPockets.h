// The pockets of the DIP pin mill: the hole centres of one side of a component grouped by the
// pin distance, each group's rectangle grown by the inflate, rectangles inside others dropped,
// and the outline of each remaining pocket (a 24-point circle for a lone pin when asked).
#pragma once

#include <base/WinTypes.h>

#include <vector>

struct PIN_POCKET {
  RECT rc;
  /// The group held exactly one pin.
  bool bSingle;
};

/// Groups in order of creation: a point joins every group holding a point within nDist (the
/// first receives it and absorbs the others); fewer than two points or a distance of 0 make one
/// group.
std::vector<std::vector<POINT>> GroupPins(const std::vector<POINT>& points, LONG nDist);

/// The groups' rectangles grown by nInflate on every side (held in the board range), without
/// those that lie in another one (of two equal ones the earlier stays).
std::vector<PIN_POCKET> PinPockets(const std::vector<std::vector<POINT>>& groups, LONG nInflate);

/// The pocket's outline: with bCircle and a lone pin 24 points about the middle, radius half
/// the width, the first at angle 0; else the four corners.
std::vector<POINT> PocketOutline(const PIN_POCKET& pocket, BOOL bCircle);
