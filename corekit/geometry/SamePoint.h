// Whether two board points coincide: the equality the geometry engines share.
#pragma once

#include <base/WinTypes.h>

inline bool SamePoint(const POINT& a, const POINT& b) {
  return a.x == b.x && a.y == b.y;
}
