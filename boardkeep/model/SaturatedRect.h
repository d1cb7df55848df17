// Feature rectangles held in the 32-bit range: the far coordinates and huge sizes a damaged job
// may hold must not wrap a rectangle round, or the feature would be culled and missed.
#pragma once

#include <base/WinTypes.h>
#include <corekit/IMath.h>

/// The rectangle of the sides given in floating point, each held in the 32-bit range.
inline RECT SaturatedRect(double fLeft, double fTop, double fRight, double fBottom) {
  return {IMath::Long(fLeft), IMath::Long(fTop), IMath::Long(fRight), IMath::Long(fBottom)};
}

/// The rectangle of a centre and a half size, held in the 32-bit range.
inline RECT SaturatedRect(const POINT& c, double fHalf) {
  return SaturatedRect(c.x - fHalf, c.y - fHalf, c.x + fHalf, c.y + fHalf);
}
