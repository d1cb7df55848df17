// Where a point of a shape lands when the shape is placed: a pin's offset turned and mirrored
// with its part and moved to the part's place. A placement near the coordinate range's ends can
// put a pin beyond the range although each value the file writes lies in it; these checks find
// it, so that the reader refuses the part by name instead of holding the pin at the range's end.
#pragma once

#include <base/WinTypes.h>

/// pos moved by offset; false, result untouched, when a coordinate lands beyond the coordinate
/// range (either sign's largest LONG, as the range check of a file's values takes it).
bool MoveInRange(POINT pos, POINT offset, POINT& result);

/// offset turned by dAngle degrees (rounded as IMath::Rotate rounds, but not held in the range),
/// its x negated when bMirror, then moved to pos; false, result untouched, when a coordinate
/// lands beyond the coordinate range.
bool PlaceInRange(POINT offset, double dAngle, bool bMirror, POINT pos, POINT& result);
