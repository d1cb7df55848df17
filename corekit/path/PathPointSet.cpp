// Loading the points of a path optimisation.
#include "PathPointSet.h"

#include <common/BoardUnits.h>

#include <new>

// Interleaves the points as x, y pairs of floats scaled to inches; the loaded flag is cleared
// first and set last, so after a failed call IsLoaded() is false.
bool CPathPointSet::Load(const POINT* pPoints, int n) {
  m_bLoaded = false;
  if (!pPoints || n < 1) return false;
  try {
    // Widening n before doubling keeps 2 * n from overflowing an int.
    m_xy.resize(2 * static_cast<std::size_t>(n));
  } catch (const std::bad_alloc&) {
    return false;
  }
  for (int i = 0; i < n; ++i) {
    m_xy[2 * static_cast<std::size_t>(i)] = static_cast<float>(pPoints[i].x * INCH_PER_UNIT);
    m_xy[2 * static_cast<std::size_t>(i) + 1] = static_cast<float>(pPoints[i].y * INCH_PER_UNIT);
  }
  m_nCount = n;
  m_bLoaded = true;
  return true;
}
