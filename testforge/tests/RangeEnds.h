// The origins of a small job moved to each side and corner of the coordinate range, for tests
// that compare a writer's output there with the centred job's.
#pragma once

#include <base/WinTypes.h>

#include <array>
#include <limits>
#include <string>

namespace tftest {

/// The eight origins a job reaching nReach past its origin and nBefore before it can take at the
/// ends of the range, one unit inside them: each side, then each corner.
inline std::array<POINT, 8> RangeEndOrigins(LONG nReach, LONG nBefore = 1000) {
  const LONG nLow = std::numeric_limits<LONG>::min() + 1 + nBefore;
  const LONG nHigh = std::numeric_limits<LONG>::max() - nReach - 1;
  return {{{nLow, 0}, {nHigh, 0}, {0, nLow}, {0, nHigh}, {nLow, nLow}, {nHigh, nLow}, {nLow, nHigh}, {nHigh, nHigh}}};
}

inline std::string OriginText(POINT o) {
  return std::to_string(o.x) + ", " + std::to_string(o.y);
}

}  // namespace tftest
