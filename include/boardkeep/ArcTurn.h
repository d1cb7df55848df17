// The one rule for an arc that goes round a turn or more, kept by its drawing and by every writer
// of arcs: it is the circle it covers, once, from its start.
#pragma once

#include <cmath>

/// Whether an arc of this sweep (degrees, either direction) is its whole circle: a sweep of a
/// turn or more covers the circle, however far past the turn it claims to go. NaN is no turn.
inline bool IsWholeTurn(double fSweep) {
  return std::fabs(fSweep) >= 360.0;
}
