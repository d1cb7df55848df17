// The point cleaning shared by the polygon engines.
#include "WorkPolygon.h"

#include <corekit/IMath.h>

#include <algorithm>
#include <cstdint>

#include "SamePoint.h"

namespace {

// Whether v lies on the closed segment a-b: inside its bounding box and, for a slanted segment,
// with the segment's x at v's height rounding to v's x.
bool OnSegment(const POINT& v, const POINT& a, const POINT& b) {
  if (v.x < std::min(a.x, b.x) || v.x > std::max(a.x, b.x) || v.y < std::min(a.y, b.y) ||
      v.y > std::max(a.y, b.y))
    return false;
  if (a.x == b.x || a.y == b.y) return true;
  const double x = a.x + static_cast<double>(static_cast<std::int64_t>(b.x) - a.x) *
                             (static_cast<std::int64_t>(v.y) - a.y) /
                             static_cast<double>(static_cast<std::int64_t>(b.y) - a.y);
  return IMath::Long(x) == v.x;
}

}  // namespace

CWorkPolygon::CWorkPolygon(const POINT* pPoints, int n) {
  for (int i = 0; i < n; ++i) Add(pPoints[i], 0, -1);
}

void CWorkPolygon::Clear() {
  m_points.clear();
  m_flags.clear();
  m_edges.clear();
}

void CWorkPolygon::Add(const POINT& p, BYTE bReversed, int nEdge) {
  m_points.push_back(p);
  m_flags.push_back(bReversed);
  m_edges.push_back(nEdge);
}

void CWorkPolygon::RemoveAt(std::size_t i) {
  m_points.erase(m_points.begin() + static_cast<std::ptrdiff_t>(i));
  m_flags.erase(m_flags.begin() + static_cast<std::ptrdiff_t>(i));
  m_edges.erase(m_edges.begin() + static_cast<std::ptrdiff_t>(i));
}

void CWorkPolygon::RemoveDuplicates() {
  for (std::size_t i = Size(); i-- > 1;)
    if (SamePoint(m_points[i], m_points[i - 1])) RemoveAt(i);
  if (Size() >= 2 && SamePoint(m_points.back(), m_points.front())) RemoveAt(Size() - 1);
}

void CWorkPolygon::RemoveCollinear() {
  // One pass, compacting in place: each point is judged against the last point kept (or the last
  // point of all while none is kept) and the next point not yet judged, so that removals cost
  // nothing on outlines of many thousands of points. Two points always stay.
  const std::size_t n = Size();
  std::size_t nKept = 0;
  std::size_t i = 0;
  for (; i < n && nKept + (n - i) > 2; ++i) {
    const POINT prev = nKept ? m_points[nKept - 1] : m_points[n - 1];
    const POINT next = i + 1 < n ? m_points[i + 1] : m_points[0];
    const POINT v = m_points[i];
    if (SamePoint(v, prev) || SamePoint(v, next) || OnSegment(v, prev, next)) continue;
    m_points[nKept] = v;
    m_flags[nKept] = m_flags[i];
    m_edges[nKept] = m_edges[i];
    ++nKept;
  }
  for (; i < n; ++i, ++nKept) {
    m_points[nKept] = m_points[i];
    m_flags[nKept] = m_flags[i];
    m_edges[nKept] = m_edges[i];
  }
  m_points.resize(nKept);
  m_flags.resize(nKept);
  m_edges.resize(nKept);
}
