// Placed points checked against the coordinate range.
#include "framework/PlacedPoint.h"

#include <base/WinTypes.h>
#include <corekit/IMath.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

constexpr int64_t kRangeEnd = std::numeric_limits<LONG>::max();

bool InCoordinateRange(int64_t n) {
  return n >= -kRangeEnd && n <= kRangeEnd;
}

/// The sum as a point when both coordinates lie in the range.
bool SumInRange(int64_t x, int64_t y, POINT& result) {
  if (!InCoordinateRange(x) || !InCoordinateRange(y)) return false;
  result = POINT{static_cast<LONG>(x), static_cast<LONG>(y)};
  return true;
}

/// x rounded to the nearest whole number, halves away from zero, as IMath::Long rounds; x is
/// far inside the 64-bit range (a turned offset).
int64_t RoundedWide(double x) {
  return static_cast<int64_t>(x > 0 ? std::trunc(x + 0.5) : std::trunc(x - 0.5));
}

}  // namespace

bool MoveInRange(POINT pos, POINT offset, POINT& result) {
  return SumInRange(static_cast<int64_t>(pos.x) + offset.x, static_cast<int64_t>(pos.y) + offset.y, result);
}

bool PlaceInRange(POINT offset, double dAngle, bool bMirror, POINT pos, POINT& result) {
  int64_t nX = offset.x;
  int64_t nY = offset.y;
  if (dAngle != 0.0) {
    if (!std::isfinite(dAngle)) return false;
    const double dRad = dAngle * IMath::DEG_TO_RAD;
    const double dCos = std::cos(dRad);
    const double dSin = std::sin(dRad);
    nX = RoundedWide(offset.x * dCos - offset.y * dSin);
    nY = RoundedWide(offset.x * dSin + offset.y * dCos);
  }
  if (bMirror) nX = -nX;
  return SumInRange(nX + pos.x, nY + pos.y, result);
}
