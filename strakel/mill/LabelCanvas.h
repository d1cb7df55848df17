// CLabelCanvas: the signed 32-bit raster of the mill geometry. Rows run top-down; board y grows
// upward, so row 0 holds the top of the view. Pixels are drawn with exact values: filled
// polygons (even-odd over all their rings) and one-pixel lines.
#pragma once

#include <base/WinTypes.h>

#include <cstdint>
#include <vector>

class CLabelCanvas {
public:
  /// The largest canvas any mill raster makes, in pixels.
  static constexpr std::int64_t MAX_PIXELS = 16000000;

  /// A zeroed canvas of nColumns x nRows pixels of nResolution board units over the board
  /// rectangle whose top-left corner is (nLeft, nTop). FALSE when the size is out of bounds or
  /// the memory cannot be had.
  BOOL Create(std::int64_t nLeft, std::int64_t nTop, int nResolution, std::int64_t nColumns, std::int64_t nRows);
  /// A zeroed canvas over the board rectangle (l, b)-(r, t), widened by nMargin and five pixels.
  /// *pResolution is adapted to keep the canvas between about one and four million pixels:
  /// above four million the area widens by five pixels more and the resolution doubles (with
  /// bFourfold, above a hundred million by fifteen more and fourfold), below one million it
  /// gets finer (at most 99 times); never above MAX_PIXELS.
  BOOL CreateOver(std::int64_t l, std::int64_t b, std::int64_t r, std::int64_t t, std::int64_t nMargin, bool bFourfold,
                  int* pResolution);
  void Release();
  /// A zeroed canvas of the same size over the same board area.
  BOOL CreateLike(const CLabelCanvas& other) {
    return Create(other.m_nLeft, other.m_nTop, other.m_nResolution, other.m_nWidth, other.m_nHeight);
  }

  int GetWidth() const { return m_nWidth; }
  int GetHeight() const { return m_nHeight; }
  int GetResolution() const { return m_nResolution; }
  bool IsInside(int x, int y) const { return x >= 0 && y >= 0 && x < m_nWidth && y < m_nHeight; }
  std::int32_t Get(int x, int y) const { return m_aPixels[Index(x, y)]; }
  void Set(int x, int y, std::int32_t v) { m_aPixels[Index(x, y)] = v; }

  /// Board point to the pixel that holds it (may lie off the canvas).
  POINT ToPixel(const POINT& p) const;
  /// Pixel to the board point at its centre.
  POINT ToBoard(const POINT& px) const;

  /// Fills with v every pixel whose centre lies inside the rings (even-odd rule).
  void FillRings(const std::vector<const POINT*>& aRings, const std::vector<int>& aCounts, std::int32_t v);
  void FillPolygon(const POINT* pPoints, int nCount, std::int32_t v);
  /// A one-pixel line between two board points, both end pixels included.
  void DrawLine(const POINT& a, const POINT& b, std::int32_t v);
  /// Calls f(x, y) for every pixel of the line between two pixels, the start first, until f
  /// returns false; true when it never did.
  template <class F>
  static bool WalkLine(const POINT& p0, const POINT& p1, F f);
  /// Clears every pixel off the border whose own value and whose four neighbours are all
  /// non-zero, judged on the canvas as it was: only boundary pixels stay. With bKeepLabels the
  /// labels (2 and above) stay in any case.
  void ExtractEdge(bool bKeepLabels);

private:
  size_t Index(int x, int y) const {
    return static_cast<size_t>(y) * static_cast<size_t>(m_nWidth) + static_cast<size_t>(x);
  }

  std::vector<std::int32_t> m_aPixels;
  int m_nWidth = 0;
  int m_nHeight = 0;
  int m_nResolution = 1;
  std::int64_t m_nLeft = 0;
  std::int64_t m_nTop = 0;
};

template <class F>
bool CLabelCanvas::WalkLine(const POINT& p0, const POINT& p1, F f) {
  std::int64_t x = p0.x;
  std::int64_t y = p0.y;
  const std::int64_t dx = x < p1.x ? std::int64_t{p1.x} - x : x - p1.x;
  const std::int64_t dy = -(y < p1.y ? std::int64_t{p1.y} - y : y - p1.y);
  const int sx = x < p1.x ? 1 : -1;
  const int sy = y < p1.y ? 1 : -1;
  std::int64_t err = dx + dy;
  for (;;) {
    if (!f(x, y)) return false;
    if (x == p1.x && y == p1.y) return true;
    const std::int64_t e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y += sy;
    }
  }
}
