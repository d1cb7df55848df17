// Ordering the nails of a hand-drawn chain.
#include "lines/MapPointOrder.h"

#include <common/Saturate.h>

#include <algorithm>
#include <cstdint>

namespace {

// Points this far apart across the walk lie in different columns (rows).
constexpr int64_t kLineSplit = 2000;
// The first column's reference lies this far past its first point.
constexpr int64_t kFirstColumnBias = 10;

// Member pointers let one sort and one split serve both walks: a column walk has along = x and
// across = y, a row walk the reverse.
struct AXES {
  LONG POINT::*along;   // the axis the lines are split on
  LONG POINT::*across;  // the axis each line is sorted on
};

// Only the indices move, the points stay where they are. std::sort is not stable, so points equal
// on the axis may come out in either order.
void SortBy(std::vector<int>& indices, const std::vector<POINT>& points, LONG POINT::*axis, bool bAscending) {
  std::sort(indices.begin(), indices.end(), [&](int a, int b) {
    const LONG va = points[static_cast<size_t>(a)].*axis;
    const LONG vb = points[static_cast<size_t>(b)].*axis;
    return bAscending ? va < vb : va > vb;
  });
}

// Expects indices already sorted on the along axis. The reference stays put while points join a
// line, so small steps add up. With a bias of 10 and x values 0, 2009 and 2010, the reference is
// 10: 2009 lies 1999 away and joins, 2010 lies 2000 away and opens a line with 2010 as its
// reference.
std::vector<std::vector<int>> SplitLines(const std::vector<int>& sorted, const std::vector<POINT>& points,
                                         LONG POINT::*along, int64_t nFirstBias) {
  std::vector<std::vector<int>> lines;
  int64_t nReference = 0;
  for (int i : sorted) {
    const int64_t v = points[static_cast<size_t>(i)].*along;
    if (lines.empty()) {
      nReference = v + nFirstBias;
      lines.emplace_back();
    } else if (v - nReference >= kLineSplit || nReference - v >= kLineSplit) {
      nReference = v;
      lines.emplace_back();
    }
    lines.back().push_back(i);
  }
  return lines;
}

}  // namespace

MAP_ORDER ProposeOrder(const std::vector<POINT>& points, POINT ptStart) {
  MAP_ORDER order;
  if (points.empty()) return order;
  int64_t left = points[0].x - 1;
  int64_t right = points[0].x + 1;
  int64_t bottom = points[0].y - 1;
  int64_t top = points[0].y + 1;
  for (const POINT& pt : points) {
    left = std::min<int64_t>(left, pt.x - 1);
    right = std::max<int64_t>(right, pt.x + 1);
    bottom = std::min<int64_t>(bottom, pt.y - 1);
    top = std::max<int64_t>(top, pt.y + 1);
  }
  order.bColumns = (top - bottom) >= (right - left);
  // The middle of the box decides the direction; a start level with the middle counts as
  // ascending.
  order.bXAscending = (left + right) / 2 >= ptStart.x;
  order.bYAscending = (bottom + top) / 2 >= ptStart.y;
  order.bSame = FALSE;
  return order;
}

std::vector<int> OrderMapPoints(const std::vector<POINT>& points, const MAP_ORDER& order) {
  std::vector<int> indices(points.size());
  for (size_t i = 0; i < points.size(); ++i) indices[i] = static_cast<int>(i);
  if (points.size() <= 1) return indices;
  const AXES axes = order.bColumns ? AXES{&POINT::x, &POINT::y} : AXES{&POINT::y, &POINT::x};
  const bool bAlongAscending = (order.bColumns ? order.bXAscending : order.bYAscending) != FALSE;
  const bool bAcrossAscending = (order.bColumns ? order.bYAscending : order.bXAscending) != FALSE;
  SortBy(indices, points, axes.along, bAlongAscending);
  const int64_t nBias = order.bColumns ? kFirstColumnBias : 0;
  std::vector<std::vector<int>> lines = SplitLines(indices, points, axes.along, nBias);
  bool bSorted = false;
  bool bFirstDirection = bAcrossAscending;
  const POINT* pPrevLast = nullptr;
  for (std::vector<int>& line : lines) {
    if (line.size() >= 2) {
      bool bAscending = bAcrossAscending;
      if (bSorted && order.bSame) bAscending = bFirstDirection;
      if (bSorted && !order.bSame) {
        // Snaking needs the extent of this line across the walk, since the line is not yet sorted
        // on that axis.
        LONG lo = points[static_cast<size_t>(line[0])].*axes.across;
        LONG hi = lo;
        for (int i : line) {
          lo = std::min(lo, points[static_cast<size_t>(i)].*axes.across);
          hi = std::max(hi, points[static_cast<size_t>(i)].*axes.across);
        }
        // The line begins at the end nearer to where the last one stopped. After a stop at 9000, a
        // line from 0 to 10000 has its middle at 5000, so it runs descending from 10000. The
        // pointer is set here because bSorted implies an earlier line.
        bAscending = pPrevLast->*axes.across < Midpoint(lo, hi);
      }
      SortBy(line, points, axes.across, bAscending);
      if (!bSorted) bFirstDirection = bAscending;
      bSorted = true;
    }
    // Taken after the sort, and for single-point lines too, so the next snaking line starts from
    // the true last nail. SplitLines makes no empty line, so back() is valid.
    pPrevLast = &points[static_cast<size_t>(line.back())];
  }
  std::vector<int> result;
  result.reserve(points.size());
  for (const std::vector<int>& line : lines) result.insert(result.end(), line.begin(), line.end());
  return result;
}
