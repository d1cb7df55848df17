// Rectangles and points grown by a window, a margin or half a width: the sums are taken in 64 bits
// and each side is held in the 32-bit range, so that a feature at one of the range's ends grows up
// to that end instead of wrapping round to the other.
#pragma once

#include <base/WinTypes.h>
#include <common/Saturate.h>

#include <cstdint>
#include <limits>

/// rc grown by dx on the left and right and by dy on the top and bottom (shrunk where negative),
/// each side held in the 32-bit range.
inline RECT GrownRect(const RECT& rc, int64_t dx, int64_t dy) {
  return {SatLong(rc.left - dx), SatLong(rc.top - dy), SatLong(rc.right + dx), SatLong(rc.bottom + dy)};
}

/// rc grown by d on every side, each side held in the 32-bit range.
inline RECT GrownRect(const RECT& rc, int64_t d) {
  return GrownRect(rc, d, d);
}

/// The rectangle reaching dx left and right of c and dy above and below it, held in the range.
inline RECT RectAround(const POINT& c, int64_t dx, int64_t dy) {
  return GrownRect(RECT{c.x, c.y, c.x, c.y}, dx, dy);
}

/// The rectangle spanned by a and b grown by dx and dy, held in the range.
inline RECT SpanGrownBy(const POINT& a, const POINT& b, int64_t dx, int64_t dy) {
  const RECT span = {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.x < b.x ? b.x : a.x, a.y < b.y ? b.y : a.y};
  return GrownRect(span, dx, dy);
}

/// p moved by (dx, dy), each coordinate held in the 32-bit range.
inline POINT MovedPoint(const POINT& p, int64_t dx, int64_t dy) {
  return {SatLong(p.x + dx), SatLong(p.y + dy)};
}

/// The start of a window nLength long (at most the range's width) that starts at nStart where it
/// can: moved back where it would pass the range's end, so that it always ends inside the range
/// and keeps its length.
inline LONG WindowStart(int64_t nStart, int64_t nLength) {
  const int64_t nLast = std::numeric_limits<LONG>::max() - nLength;
  return SatLong(nStart > nLast ? nLast : nStart);
}

/// The pixels at nScale units a pixel that lie wholly in the 32-bit range: the longest grid
/// FitGridInRange places.
inline long long RangePixels(long long nScale) {
  return std::numeric_limits<LONG>::max() / nScale - std::numeric_limits<LONG>::min() / nScale;
}

/// Moves the first pixel *pFirst of a grid nPixels long, at nScale units a pixel, inwards where a
/// pixel's units would leave the 32-bit range: back from the high end, on from the low end. False
/// when the grid is longer than the range.
inline bool FitGridInRange(long long* pFirst, long long nPixels, long long nScale) {
  if (nPixels > RangePixels(nScale)) return false;
  const long long nLow = std::numeric_limits<LONG>::min() / nScale;
  const long long nHigh = std::numeric_limits<LONG>::max() / nScale - nPixels;
  *pFirst = *pFirst < nLow ? nLow : *pFirst > nHigh ? nHigh : *pFirst;
  return true;
}
