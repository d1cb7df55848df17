// Scan conversion of the engine's shapes into spans: polygons with the top-left rule (sample
// points at integer coordinates, left and top edges in, right and bottom edges out), ellipses
// and elliptic rings sampled at pixel centres, wide strokes as unions of convex pieces, and
// cosmetic lines stepped with Bresenham's rule with the end point left out.
#pragma once

#include <base/WinTypes.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace gdi {

class CCoverageMask;

class ISpanSink {
public:
  virtual ~ISpanSink() = default;
  // Paints the pixels [x1, x2) of row y.
  virtual void Span(int y, int x1, int x2) = 0;
};

struct DPoint {
  double x;
  double y;
};

// The work of one polygon fill: the steps of edges from row to row (a start counts as one), and
// the comparisons that keep them in order.
struct FillWork {
  int64_t nSteps = 0;
  int64_t nComparisons = 0;
};

// Fills one or more closed polygons together (holes by ALTERNATE or WINDING), clipped to rows
// and columns of the clip box. A row costs the edges crossing it; pWork, when given, receives
// the work done.
void FillPolygons(const POINT* pts, const int* counts, int nPolys, bool winding, const RECT& clip, ISpanSink& sink,
                  FillWork* pWork = nullptr);

class CRowSpans;

// A surface's outline and its voids: polygons one after another, with their point counts. The
// voids lie over the outline in their order, each over the ones before it: an island (pIslands[k]
// non-zero) is painted, a cut-out cut out; without pIslands every void is a cut-out.
struct CutOutShape {
  const POINT* pOutline;
  const int* pOutlineCounts;
  int nOutlines;
  const POINT* pVoids;
  const int* pVoidCounts;
  int nVoids;
  const unsigned char* pIslands = nullptr;
};

// Rows [y1, y2).
struct RowRange {
  int y1;
  int y2;
};

// Fills a surface with voids in one pass over its rows, within the clip box. The outline's polygons
// are counted together by the fill rule and each void on its own, by the same rule, as the edges
// cross a row in order. A void holds the pixels inside it and those of its one-pixel edge, given in
// voidEdges tagged 1 + its number (all tagged 0 where every void is a cut-out); the outline holds
// those inside it and those of its edge, outlineEdge. A pixel goes by the last void that holds it:
// an island paints it, a cut-out leaves it; one that no void holds is painted where the outline
// holds it. fillSink takes the painted pixels off the edge of what decides them, edgeSink those on
// it; each pixel is given once, and where both are one sink, each run of pixels in one span. The
// edge sets are finished here. Only the rows of the ranges are painted, every row where there are
// none (ordered, apart); the rows between cost nothing, and each row a range starts is worked out
// afresh from the edges crossing it. A row costs the edges crossing it and its edge spans.
void FillCutOut(const CutOutShape& shape, bool winding, CRowSpans& outlineEdge, CRowSpans& voidEdges,
                const RECT& clip, const std::vector<RowRange>& rows, ISpanSink& fillSink, ISpanSink& edgeSink,
                FillWork* pWork = nullptr);

// Fills the ellipse inscribed in the box (l, t, r, b): pixels whose centre lies inside.
void FillEllipse(double l, double t, double r, double b, const RECT& clip, ISpanSink& sink);
// The same spans marked in a coverage mask, without a call for each.
void FillEllipse(double l, double t, double r, double b, const RECT& clip, CCoverageMask& mask);
// Fills the pixels inside the outer ellipse and outside the inner one (both given by centre and
// radii). Rings centred on the half-pixel grid take their rows from the thread's last shapes.
void FillEllipseRing(double cx, double cy, double orx, double ory, double irx, double iry,
                     const RECT& clip, ISpanSink& sink);
void FillEllipseRing(double cx, double cy, double orx, double ory, double irx, double iry,
                     const RECT& clip, CCoverageMask& mask);
// The same spans with every row worked out on its own.
void FillEllipseRingRows(double cx, double cy, double orx, double ory, double irx, double iry,
                         const RECT& clip, ISpanSink& sink);

// The points of one polyline or polygon of a path.
struct DFigure {
  const DPoint* pts;
  size_t n;
};

// Strokes the figures of a path with a wide pen: end caps and joins from the PS_ENDCAP_* and
// PS_JOIN_* bits, joins only within a figure, every pixel painted once even where pieces or
// figures overlap.
void StrokeWide(const DFigure* figures, size_t nFigures, bool closed, int width, unsigned capJoin,
                const RECT& clip, ISpanSink& sink);
inline void StrokeWide(const std::vector<DPoint>& pts, bool closed, int width, unsigned capJoin,
                       const RECT& clip, ISpanSink& sink) {
  const DFigure figure{pts.data(), pts.size()};
  StrokeWide(&figure, 1, closed, width, capJoin, clip, sink);
}

inline int64_t FloorDiv(int64_t a, int64_t b) {
  int64_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}
inline int64_t CeilDiv(int64_t a, int64_t b) { return -FloorDiv(-a, b); }

// Steps a one-pixel line from (x0, y0) towards (x1, y1), leaving the end point out; calls
// plot(x, y, i) for the steps i that fall inside the clip box, i counting from the start. Where
// the ideal line passes exactly half-way between two pixels, an x-major line takes the upper one
// and a y-major line the right one, so a line covers the same pixels drawn either way.
template <class F>
void WalkLine(int x0, int y0, int x1, int y1, const RECT& clip, F&& plot) {
  const int64_t adx = x1 >= x0 ? int64_t(x1) - x0 : int64_t(x0) - x1;
  const int64_t ady = y1 >= y0 ? int64_t(y1) - y0 : int64_t(y0) - y1;
  const int sx = x1 >= x0 ? 1 : -1, sy = y1 >= y0 ? 1 : -1;
  const bool xMajor = adx >= ady;
  const int64_t major = xMajor ? adx : ady, minor = xMajor ? ady : adx;
  if (major == 0) return;
  // Main axis: the step range inside the clip box.
  const int64_t m0 = xMajor ? x0 : y0, n0 = xMajor ? y0 : x0;
  const int ms = xMajor ? sx : sy, ns = xMajor ? sy : sx;
  const int64_t mLo = xMajor ? clip.left : clip.top, mHi = (xMajor ? clip.right : clip.bottom) - 1;
  const int64_t nLo = xMajor ? clip.top : clip.left, nHi = (xMajor ? clip.bottom : clip.right) - 1;
  int64_t ia = 0, ib = major - 1;
  if (ms > 0) { ia = std::max(ia, mLo - m0); ib = std::min(ib, mHi - m0); }
  else { ia = std::max(ia, m0 - mHi); ib = std::min(ib, m0 - mLo); }
  // Cross axis: k(i) = floor((2 i minor + major - tie) / (2 major)) must stay in [kMin, kMax];
  // tie = 1 sends exact ties back towards the start (down-going x-major, left-going y-major).
  const int64_t tie = (xMajor ? ns > 0 : ns < 0) ? 1 : 0;
  const int64_t kMin = ns > 0 ? nLo - n0 : n0 - nHi, kMax = ns > 0 ? nHi - n0 : n0 - nLo;
  if (minor == 0) {
    if (kMin > 0 || kMax < 0) return;
  } else {
    ia = std::max(ia, CeilDiv(2 * kMin * major - major + tie, 2 * minor));
    ib = std::min(ib, CeilDiv(2 * (kMax + 1) * major - major + tie, 2 * minor) - 1);
  }
  if (ia > ib) return;
  const int64_t den = 2 * major;
  int64_t num = 2 * ia * minor + major - tie;
  int64_t k = num / den;
  int64_t rem = num % den;
  for (int64_t i = ia; i <= ib; ++i) {
    const int64_t m = m0 + ms * i, n = n0 + ns * k;
    if (xMajor) plot(int(m), int(n), int(i));
    else plot(int(n), int(m), int(i));
    rem += 2 * minor;
    if (rem >= den) { rem -= den; ++k; }
  }
}

}  // namespace gdi
