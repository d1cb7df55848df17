// CPolyRaster: the offset of a polygon with voids through labelled edge bands, and its fill path.
#include "PolyRaster.h"

#include <corekit/IMath.h>

#include <algorithm>
#include <cstdlib>
#include <cmath>
#include <vector>

namespace {

// The round ends of the bands: one sixth of the system's pi.
constexpr double kBandArcStep = 0.5235987755833333;

bool ContourBounds(const CContourList& contours, std::int64_t& l, std::int64_t& b, std::int64_t& r, std::int64_t& t) {
  bool bAny = false;
  for (INT_PTR i = 0; i < contours.GetSize(); ++i) {
    const auto& c = *static_cast<const CPointList*>(contours[i]);
    for (INT_PTR k = 0; k < c.GetSize(); ++k) {
      if (!bAny) {
        l = r = c[k].x;
        b = t = c[k].y;
        bAny = true;
      }
      l = std::min<std::int64_t>(l, c[k].x);
      r = std::max<std::int64_t>(r, c[k].x);
      b = std::min<std::int64_t>(b, c[k].y);
      t = std::max<std::int64_t>(t, c[k].y);
    }
  }
  return bAny;
}

// Point count of a contour without a repeated first point at its end.
int OpenCount(const CPointList& c) {
  INT_PTR n = c.GetSize();
  // A closed triangle stored as four points counts as three. Left in, the repeated point would
  // give GetEdgeBands an edge of zero length.
  if (n > 1 && c[0].x == c[n - 1].x && c[0].y == c[n - 1].y) --n;
  return static_cast<int>(n);
}

}  // namespace

CPolyRaster::~CPolyRaster() {
  Release();
}

void CPolyRaster::Release() {
  m_canvas.Release();
}

BOOL CPolyRaster::Create(const CContourList& contours, LONG nDistance, int* pResolution) {
  Release();
  std::int64_t l = 0, b = 0, r = 0, t = 0;
  if (!ContourBounds(contours, l, b, r, t) || *pResolution < 1) return FALSE;
  // Growing reaches past the outline, so the margin is twice the distance: 500 gives 1000 units.
  // Shrinking stays within the outline and gets none.
  return m_canvas.CreateOver(l, b, r, t, nDistance > 0 ? 2 * std::int64_t{nDistance} : 0, true, pResolution);
}

void CPolyRaster::GetEdgeBands(const CContourList& contours, LONG nDistance, CPtrArray& aBands) {
  // Absolute value and doubling run in 64 bits: a distance of -1500000000 gives 3000000000, which
  // is cut to the largest 32-bit value instead of wrapping to a negative width.
  const LONG nWidth = static_cast<LONG>(std::min<std::int64_t>(2 * std::llabs(std::int64_t{nDistance}), 0x7FFFFFFF));
  for (INT_PTR i = 0; i < contours.GetSize(); ++i) {
    const auto& c = *static_cast<const CPointList*>(contours[i]);
    const int n = OpenCount(c);
    for (int k = 0; k < n; ++k) {
      auto* pBand = new CPointList;
      IMath::LineToPolygon(c[k], c[(k + 1) % n], nWidth, kBandArcStep, *pBand);
      aBands.Add(pBand);
    }
  }
}

void CPolyRaster::GetEdge(int nLabel, const CPtrArray& bands, POINT& a, POINT& b) {
  const auto& band = *static_cast<const CPointList*>(bands[nLabel >> 8]);
  // Label 770 is 3 * 256 + 2, so it names band 3, side 0, from point 0 to point 1. The last side
  // ends at point 0 again.
  const INT_PTR e = (nLabel & 255) - 2;
  a = band[e];
  b = band[e + 1 < band.GetSize() ? e + 1 : 0];
}

void CPolyRaster::FillContours(const CContourList& contours, std::int32_t v) {
  std::vector<const POINT*> aRings;
  std::vector<int> aCounts;
  for (INT_PTR i = 0; i < contours.GetSize(); ++i) {
    const auto& c = *static_cast<const CPointList*>(contours[i]);
    aRings.push_back(c.GetData());
    aCounts.push_back(OpenCount(c));
  }
  m_canvas.FillRings(aRings, aCounts, v);
}

void CPolyRaster::DrawBands(const CPtrArray& bands, LONG nDistance) {
  // The fills must all come before the first label, or a band filled later would wipe the labels
  // of its neighbours. Growing joins the bands to the region with 1, shrinking cuts them out with
  // 0.
  for (INT_PTR i = 0; i < bands.GetSize(); ++i) {
    const auto& band = *static_cast<const CPointList*>(bands[i]);
    m_canvas.FillPolygon(band.GetData(), static_cast<int>(band.GetSize()), nDistance >= 1 ? 1 : 0);
  }
  for (INT_PTR i = 0; i < bands.GetSize(); ++i) {
    const auto& band = *static_cast<const CPointList*>(bands[i]);
    const int m = static_cast<int>(band.GetSize());
    const std::int32_t nBase = static_cast<std::int32_t>(i << 8);
    for (int k = 1; k <= m; ++k) m_canvas.DrawLine(band[k - 1], band[k % m], nBase | (k + 1));
    // The band's two straight sides win over the pixels of its rounded ends.
    const int nHalf = std::max(1, m / 2);
    for (int j = 0; j < m; j += nHalf) m_canvas.DrawLine(band[j], band[(j + 1) % m], nBase | (j + 2));
  }
}

// Clearing in place does not disturb later tests: they look for neighbours holding 1, and this
// pass changes only pixels holding 2 or more. A label that touches the region just at a corner is
// cleared too.
void CPolyRaster::KeepBandsNextToRegion() {
  const int w = m_canvas.GetWidth();
  const int h = m_canvas.GetHeight();
  auto isRegion = [&](int x, int y) { return m_canvas.IsInside(x, y) && m_canvas.Get(x, y) == 1; };
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (m_canvas.Get(x, y) >= 2 && !isRegion(x - 1, y) && !isRegion(x + 1, y) && !isRegion(x, y - 1) &&
          !isRegion(x, y + 1))
        m_canvas.Set(x, y, 0);
}

BOOL CPolyRaster::Offset(const CContourList& contours, LONG nDistance, int nResolution, CPtrArray& aPolygons,
                         CPointList* pFillPath, int nPitch) {
  if (contours.IsEmpty() || OpenCount(*static_cast<const CPointList*>(contours[0])) < 3) return FALSE;
  int res = nResolution;
  if (!Create(contours, nDistance, &res)) return FALSE;
  CPtrArray bands;
  GetEdgeBands(contours, nDistance, bands);
  if (bands.GetSize() > MAX_BANDS) {
    FreeContours(bands);
    Release();
    return FALSE;
  }
  FillContours(contours, 1);
  DrawBands(bands, nDistance);
  // The order matters: labels are kept by their contact with pixels holding 1, and the fill path
  // turns those pixels into -1. The path must also come before tracing, which clears the canvas.
  if (nDistance < 0) {
    KeepBandsNextToRegion();
    if (pFillPath) MakeFillPath(*pFillPath, nPitch);
  }
  // When shrinking, the labels left are those next to the region: each is on the boundary even
  // where other bands' edges crowd the cut-out side.
  m_canvas.ExtractEdge(nDistance < 0);
  // Create may have changed res, so the tolerance is two pixels of the size in use. The bands are
  // freed only afterwards because GetEdge reads them during the trace.
  TraceContours(bands, m_canvas, 2 * res, aPolygons);
  FreeContours(bands);
  Release();
  return !aPolygons.IsEmpty();
}

// Each FillRegion call turns at least its seed into -1, so the search ends once no pixel holds 1.
// A pitch of 1050 at 100 units per pixel gives n = 10 rows.
void CPolyRaster::MakeFillPath(CPointList& fillPath, int nPitch) {
  // A pitch below one pixel would never mark a row done: one pixel at least.
  const int n = std::max(1, nPitch / m_canvas.GetResolution());
  POINT from{0, 0};
  POINT seed{0, 0};
  while (FindSeed(seed, n, from)) FillRegion(seed, n, fillPath);
}

bool CPolyRaster::FindSeed(POINT& seed, int n, POINT& from) {
  const int w = m_canvas.GetWidth();
  const int h = m_canvas.GetHeight();
  for (int y = from.y; y < h; ++y)
    for (int x = y == from.y ? from.x : 0; x < w; ++x) {
      if (m_canvas.Get(x, y) != 1) continue;
      // The next search resumes here and not at the seed, which may lie rows below. Pixels before
      // this one hold no 1, and nothing sets them back to it.
      from = POINT{x, y};
      seed = from;
      int nBest = 0;
      // The stroke may start up to n - 1 rows lower, on the widest run crossing column x.
      // FillRegion still takes the first pixel from there, as it marks n rows upward across the
      // whole run.
      for (int row = y + 1; row < std::min(y + n, h) && m_canvas.Get(x, row) == 1; ++row) {
        int l = x;
        int r = x;
        while (l > 0 && m_canvas.Get(l - 1, row) == 1) --l;
        while (r + 1 < w && m_canvas.Get(r + 1, row) == 1) ++r;
        if (r - l > nBest) {
          nBest = r - l;
          seed = POINT{l, row};
        }
      }
      return true;
    }
  return false;
}

void CPolyRaster::FillRegion(const POINT& seed, int n, CPointList& fillPath) {
  const int w = m_canvas.GetWidth();
  const int h = m_canvas.GetHeight();
  auto isSpan = [&](int x, int y) {
    // Pixels already marked -1 count as span, so a stroke runs on to the edge of the area instead
    // of stopping at an earlier stroke. Labels and 0 end it.
    const std::int32_t v = m_canvas.Get(x, y);
    return v == 1 || v == -1;
  };
  std::vector<POINT> aStack;
  aStack.reserve(10000);
  aStack.push_back(seed);
  while (!aStack.empty()) {
    const POINT p = aStack.back();
    aStack.pop_back();
    // A pixel taken by an earlier span would only repeat that stroke.
    if (m_canvas.Get(p.x, p.y) != 1) continue;
    int r = p.x;
    while (r < w && isSpan(r, p.y)) ++r;
    int l = p.x - 1;
    while (l >= 0 && isSpan(l, p.y)) --l;
    ++l;
    --r;
    const int y0 = std::max(p.y - n, 0);
    const int y1 = std::min(p.y + n, h);
    for (int x = l; x <= r; ++x)
      for (int y = y0; y < y1; ++y)
        if (m_canvas.Get(x, y) == 1) m_canvas.Set(x, y, -1);
    fillPath.Add(m_canvas.ToBoard(POINT{l, p.y}));
    fillPath.Add(m_canvas.ToBoard(POINT{r, p.y}));
    for (const int row : {y0, p.y + n}) {
      if (row >= h) continue;
      // Each run of 1s is pushed once, by its right end: a run from 5 to 9 pushes only 9. The
      // popped pixel is widened to both sides again.
      for (int x = l; x <= r; ++x)
        if (m_canvas.Get(x, row) == 1 && (x == r || m_canvas.Get(x + 1, row) != 1)) aStack.push_back(POINT{x, row});
    }
  }
}
