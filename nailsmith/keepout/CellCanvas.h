// CCellCanvas: an 8-bit raster of placement cells (row 0 at the board's top) with the shapes
// the keep-out rules are painted with: discs given by their bounding square, filled polygons
// and thick closed polylines. A cell is covered when its centre lies in the shape.
#pragma once

#include <base/WinTypes.h>

#include <cstdint>
#include <vector>

class CCellCanvas {
public:
  CCellCanvas(BYTE* pBits, int nWidth, int nHeight, int nStride);

  int Width() const { return m_nWidth; }
  int Height() const { return m_nHeight; }
  BYTE Get(int x, int y) const { return m_pBits[static_cast<int64_t>(y) * m_nStride + x]; }
  void Set(int x, int y, BYTE nValue) { m_pBits[static_cast<int64_t>(y) * m_nStride + x] = nValue; }
  bool Contains(int64_t x, int64_t y) const { return x >= 0 && y >= 0 && x < m_nWidth && y < m_nHeight; }
  void Fill(BYTE nValue);

  /// The disc inscribed in the square from (cx - p, cy - p) to (cx + p, cy + p), right and
  /// bottom edges excluded; p of 0 covers the cell alone.
  void FillDisc(int64_t cx, int64_t cy, int64_t p, BYTE nValue);
  /// Even-odd fill of the rings given in cell coordinates.
  void FillRings(const std::vector<std::vector<POINT>>& rings, BYTE nValue);
  /// Every cell whose centre lies within half of nWidth of an edge of the closed ring.
  void StrokeRing(const std::vector<POINT>& ring, int64_t nWidth, BYTE nValue);
  /// Keeps a cell free (1) only when it and its four edge neighbours are free; the border
  /// rows and columns end blocked.
  void Erode();

private:
  void StrokeSegment(POINT a, POINT b, double fHalf, BYTE nValue);

  BYTE* m_pBits;
  int m_nWidth;
  int m_nHeight;
  int m_nStride;
};
