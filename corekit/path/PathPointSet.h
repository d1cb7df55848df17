// CPathPointSet: the points of one path optimisation, copied into single-precision inches.
#pragma once

#include <base/WinTypes.h>

#include <cmath>
#include <vector>

class CPathPointSet {
public:
  /// Copies and scales the points (board units to inches); false when they cannot be held.
  bool Load(const POINT* pPoints, int n);
  bool IsLoaded() const { return m_bLoaded; }
  int GetCount() const { return m_nCount; }
  float X(int p) const { return m_xy[2 * static_cast<std::size_t>(p)]; }
  float Y(int p) const { return m_xy[2 * static_cast<std::size_t>(p) + 1]; }
  /// Distance between two points, in double precision from the float coordinates.
  double Dist(int p, int q) const {
    const double dx = static_cast<double>(X(p)) - X(q);
    const double dy = static_cast<double>(Y(p)) - Y(q);
    return std::sqrt(dx * dx + dy * dy);
  }

protected:
  int m_nCount = 0;
  bool m_bLoaded = false;
  std::vector<float> m_xy;
};
