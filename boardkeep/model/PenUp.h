// The pen-up mark that separates strokes in a point list.
#pragma once

#include <corekit/IMath.h>

inline bool IsPenUp(const POINT& p) {
  return p.x == IMath::PEN_UP && p.y == IMath::PEN_UP;
}
