// The custom rule of the recognition engine: one row or column from a start corner, two rows
// (turned by 90 degrees when they stand upright) passed alternately or row after row, and four
// rows taken in pairs or interleaved in a custom order.
#include <decalwork/CustomPackageSetting.h>
#include <decalwork/PackagePatternMatcher.h>

#include <common/Saturate.h>

#include <algorithm>
#include <limits>

#include "recognize/PatternPoints.h"

using namespace patternpoints;

namespace {

using CRowIndexes = PackagePatternMatcher::CIndexes;
using CRowPoints = PackagePatternMatcher::CPoints;

// The same physical corner once the points are turned by 90 degrees counter-clockwise.
constexpr int kTurnedCorner[4] = {1, 3, 0, 2};

CRowIndexes AllIndexes(size_t n) {
  CRowIndexes all(n);
  for (size_t i = 0; i < n; ++i) all[i] = static_cast<int>(i);
  return all;
}

// The smallest x distance between neighbours of a sorted row; "none" for fewer than two pads.
LONGLONG SmallestGap(const CRowPoints& points, const CRowIndexes& row) {
  LONGLONG nGap = std::numeric_limits<LONG>::max();
  for (size_t k = 0; k + 1 < row.size(); ++k)
    nGap = std::min(nGap, Distance(points[static_cast<size_t>(row[k + 1])].x, points[static_cast<size_t>(row[k])].x));
  return nGap;
}

// Merges two rows walked in the same direction by their x: a pad of the second row goes first
// only when it lies clearly before the first row's next pad; pads closer than the limit count as
// level and the first row wins.
CRowIndexes MergeByPosition(const CRowPoints& points, const CRowIndexes& first, const CRowIndexes& second,
                            BOOL bAscending) {
  const LONGLONG nGap = std::min(SmallestGap(points, first), SmallestGap(points, second));
  const LONGLONG nLimit = std::max<LONGLONG>(nGap / 2 - 100, 100);
  CRowIndexes merged;
  size_t i = 0;
  size_t j = 0;
  while (i < first.size() && j < second.size()) {
    const LONG xFirst = points[static_cast<size_t>(first[i])].x;
    const LONG xSecond = points[static_cast<size_t>(second[j])].x;
    const BOOL bBefore = bAscending ? xSecond < xFirst : xSecond > xFirst;
    if (bBefore && Distance(xSecond, xFirst) >= nLimit)
      merged.push_back(second[j++]);
    else
      merged.push_back(first[i++]);
  }
  merged.insert(merged.end(), first.begin() + static_cast<std::ptrdiff_t>(i), first.end());
  merged.insert(merged.end(), second.begin() + static_cast<std::ptrdiff_t>(j), second.end());
  return merged;
}

void Append(CRowIndexes* pOrder, const CRowIndexes& row) {
  pOrder->insert(pOrder->end(), row.begin(), row.end());
}

// Position 0 of each row, then position 1 of each, and so on, skipping shorter rows.
CRowIndexes Interleave(const CRowIndexes* rows[4]) {
  CRowIndexes order;
  size_t nLongest = 0;
  for (int r = 0; r < 4; ++r) nLongest = std::max(nLongest, rows[r]->size());
  for (size_t k = 0; k < nLongest; ++k)
    for (int r = 0; r < 4; ++r)
      if (k < rows[r]->size()) order.push_back((*rows[r])[k]);
  return order;
}

BOOL ValidRows(const int nRows[], int nCount) {
  for (int k = 0; k < nCount; ++k)
    if (nRows[k] < 0 || nRows[k] > 3) return FALSE;
  return TRUE;
}

void Reverse(CRowIndexes* pRow) {
  std::reverse(pRow->begin(), pRow->end());
}

// A pair numbered right to left walks both its rows backwards.
void ReverseBoth(BOOL bAscending, CRowIndexes* pA, CRowIndexes* pB) {
  if (bAscending) return;
  Reverse(pA);
  Reverse(pB);
}

}  // namespace

BOOL PackagePatternMatcher::MatchCustom(const CRowPoints& points, const RECT& rect, const CustomPackageSetting& setting,
                                        CRowIndexes* pOrder) const {
  if (setting.m_bOneOrTwoRows != 0) return MatchOneOrTwoRows(points, rect, setting, pOrder);
  return MatchFourRows(points, rect, setting, pOrder);
}

BOOL PackagePatternMatcher::MatchOneOrTwoRows(const CRowPoints& points, const RECT& rect,
                                              const CustomPackageSetting& setting, CRowIndexes* pOrder) const {
  const int nCorner = setting.m_nStartCorner;
  if (nCorner < 0 || nCorner > 3) return FALSE;
  CRowIndexes all = AllIndexes(points.size());
  if (IsAligned(points, all, FALSE)) {
    *pOrder = all;
    return SortIndexes(points, pOrder, TRUE, nCorner % 2 == 0);
  }
  if (IsAligned(points, all, TRUE)) {
    *pOrder = all;
    return SortIndexes(points, pOrder, FALSE, nCorner < 2);
  }
  return MatchTwoRows(points, rect, setting, pOrder);
}

BOOL PackagePatternMatcher::MatchTwoRows(CRowPoints points, RECT rect, const CustomPackageSetting& setting,
                                         CRowIndexes* pOrder) const {
  const int nOrient = setting.m_nOrient;
  if (nOrient < 0 || nOrient > 2) return FALSE;
  int c = setting.m_nStartCorner;
  CRowIndexes high;
  CRowIndexes low;
  SplitByMiddle(points, rect, &high, &low);
  if (!IsAligned(points, high, FALSE) || !IsAligned(points, low, FALSE)) {
    for (POINT& pt : points) pt = {SatNeg(pt.y), pt.x};
    rect = BoundingRect(points);
    SplitByMiddle(points, rect, &high, &low);
    if (!IsAligned(points, high, FALSE) || !IsAligned(points, low, FALSE)) return FALSE;
    c = kTurnedCorner[c];
  }
  const BOOL bEven = c % 2 == 0;
  const BOOL bStartLow = c < 2;
  const BOOL bLowAscending = nOrient == 2 && !bStartLow ? !bEven : bEven;
  const BOOL bHighAscending = nOrient == 2 && bStartLow ? !bEven : bEven;
  if (!SortIndexes(points, &low, TRUE, bLowAscending) || !SortIndexes(points, &high, TRUE, bHighAscending))
    return FALSE;
  const CRowIndexes& first = bStartLow ? low : high;
  const CRowIndexes& second = bStartLow ? high : low;
  pOrder->clear();
  if (nOrient != 0) {
    Append(pOrder, first);
    Append(pOrder, second);
  } else if (first.size() == second.size()) {
    for (size_t k = 0; k < first.size(); ++k) {
      pOrder->push_back(first[k]);
      pOrder->push_back(second[k]);
    }
  } else {
    *pOrder = MergeByPosition(points, first, second, bEven);
  }
  return TRUE;
}

BOOL PackagePatternMatcher::MatchFourRows(const CRowPoints& points, const RECT& rect,
                                          const CustomPackageSetting& setting, CRowIndexes* pOrder) const {
  const BOOL bCustomOrder = setting.m_nPairMode[0] == 3;
  if (!ValidRows(setting.m_nRowPair, 4)) return FALSE;
  const LONGLONG h = (static_cast<LONGLONG>(rect.bottom) - rect.top) / 6;
  const LONGLONG nMiddle = Midpoint(rect.top, rect.bottom);
  CRowIndexes rows[4];
  for (size_t i = 0; i < points.size(); ++i) {
    const LONGLONG y = points[i].y;
    const int r = y > rect.bottom - h ? 0 : y > nMiddle ? 1 : y > rect.top + h ? 2 : 3;
    rows[r].push_back(static_cast<int>(i));
  }
  for (CRowIndexes& row : rows)
    if (!IsAligned(points, row, FALSE) || !SortIndexes(points, &row, TRUE, TRUE)) return FALSE;
  pOrder->clear();
  if (bCustomOrder) {
    if (setting.m_bPairAscending[0] == 0)
      for (CRowIndexes& row : rows) Reverse(&row);
    const CRowIndexes* ordered[4];
    for (int k = 0; k < 4; ++k) ordered[k] = &rows[setting.m_nRowPair[k]];
    *pOrder = Interleave(ordered);
    return TRUE;
  }
  for (int p = 0; p < 2; ++p) {
    CRowIndexes a = rows[setting.m_nRowPair[2 * p]];
    CRowIndexes b = rows[setting.m_nRowPair[2 * p + 1]];
    const BOOL bAscending = setting.m_bPairAscending[p] != 0;
    switch (setting.m_nPairMode[p]) {
      case 0:
        ReverseBoth(bAscending, &a, &b);
        Append(pOrder, MergeByPosition(points, a, b, bAscending));
        break;
      case 1:
        ReverseBoth(bAscending, &a, &b);
        Append(pOrder, a);
        Append(pOrder, b);
        break;
      case 2:
        Reverse(bAscending ? &b : &a);
        Append(pOrder, a);
        Append(pOrder, b);
        break;
      default: return FALSE;
    }
  }
  return TRUE;
}
