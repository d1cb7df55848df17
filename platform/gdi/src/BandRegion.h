// CBandRegion: a set of pixels kept as horizontal bands, each with sorted, disjoint x intervals.
// Clip regions and HRGN objects use it; boolean combinations walk the bands of both operands.
#pragma once

#include <base/WinTypes.h>

#include <vector>

class CBandRegion {
public:
  struct Band {
    int y1;                // first row
    int y2;                // row after the last
    std::vector<int> xs;   // pairs [x1, x2), sorted, disjoint, not touching
  };

  CBandRegion() = default;
  static CBandRegion FromRect(int l, int t, int r, int b);

  bool IsEmpty() const { return m_bands.empty(); }
  // NULLREGION, SIMPLEREGION or COMPLEXREGION.
  int Kind() const;
  RECT Bounds() const;
  bool Contains(int x, int y) const;
  bool Equals(const CBandRegion& o) const;
  void Offset(int dx, int dy);
  // Combines with RGN_AND, RGN_OR, RGN_XOR or RGN_DIFF.
  CBandRegion Combine(const CBandRegion& o, int mode) const;
  // The band that holds row y, or null.
  const Band* FindBand(int y) const;
  std::vector<RECT> Rects() const;

  // Appends one row of intervals (sorted, disjoint) below everything added so far; equal
  // neighbouring rows merge into one band.
  void AppendRow(int y, const std::vector<int>& xs);
  void AppendBand(int y1, int y2, const std::vector<int>& xs);

  const std::vector<Band>& Bands() const { return m_bands; }

private:
  std::vector<Band> m_bands;
};
