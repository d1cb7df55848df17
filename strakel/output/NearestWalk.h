// The nearest-neighbour walk of the drill writers, found through a k-d tree of the points so that
// large tools order quickly, with exactly the order of the plain search over every point.
#pragma once

#include <base/WinTypes.h>

#include <vector>

/// The visiting order from point 0: next is the unvisited point at the strictly smallest
/// distance (sqrt((dx*0.0001)^2 + (dy*0.0001)^2) * 10000 in doubles), the first in list order
/// on ties.
std::vector<int> NearestWalkOrder(const std::vector<POINT>& points);

/// The same order by the plain search over every unvisited point (quadratic); the reference.
std::vector<int> NearestWalkOrderPlain(const std::vector<POINT>& points);
