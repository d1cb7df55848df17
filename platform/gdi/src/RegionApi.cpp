// Region objects: construction from rectangles, ellipses and polygons, combination, queries,
// and painting a region on a DC.
#include "DeviceContext.h"

#include <gdi/GdiApi.h>

#include <cmath>

namespace {

// Builds band regions, keeps them behind registered handles, and combines, queries and paints
// them. The creating functions turn a shape into a CBandRegion, straight from a rectangle or
// through a CRegionSink that gathers filled spans, and pass it to NewRegion. The functions that
// take a region handle look it up with gdi::Rgn first and give ERROR or FALSE when that yields
// nothing. Painting goes through PaintRegion, which cuts the region to the DC's effective clip and
// fills what is left span by span.
HRGN NewRegion(CBandRegion rgn) {
  auto* r = new HRGN__;
  r->rgn = std::move(rgn);
  return gdi::Register(r);
}

// Only WINDING selects the winding rule; a different mode value is filled as ALTERNATE, without an
// error.
CBandRegion PolygonRegion(const POINT* pts, const INT* counts, int nPolys, int mode) {
  gdi::CRegionSink sink;
  gdi::FillPolygons(pts, counts, nPolys, mode == WINDING, gdi::NoClip(), sink);
  return sink.Finish();
}

// Paints a region (logical coordinates of the DC's mapping are not applied: regions are in
// device units, as in Win32) through a brush and a raster operation.
BOOL PaintRegion(HDC hdc, const CBandRegion& rgn, HBRUSH hBrush, int rop) {
  HDC__* dc = gdi::Dc(hdc);
  if (!dc) return FALSE;
  CBandRegion clipped = dc->EffectiveClip().Combine(rgn, RGN_AND);
  gdi::CSpanPainter painter(dc->Surface(), clipped);
  gdi::CPatternTile tile;
  const int saved = dc->s.nRop2;
  // The raster operation reaches SetupBrush through the DC's own nRop2, so it is swapped in for
  // that call alone and put back before either return.
  dc->s.nRop2 = rop;
  const bool ok = gdi::SetupBrush(dc, hBrush, painter, tile);
  dc->s.nRop2 = saved;
  if (!ok) return TRUE;
  // xs holds start and end pairs and y2 is left out: a band from 2 to 4 with xs {1, 5, 8, 9} gives
  // the spans 1 to 5 and 8 to 9 on rows 2 and 3.
  for (const CBandRegion::Band& b : clipped.Bands())
    for (int y = b.y1; y < b.y2; ++y)
      for (size_t i = 0; i < b.xs.size(); i += 2) painter.Span(y, b.xs[i], b.xs[i + 1]);
  return TRUE;
}

}  // namespace

HRGN CreateRectRgn(int l, int t, int r, int b) { return NewRegion(CBandRegion::FromRect(l, t, r, b)); }

HRGN CreateRectRgnIndirect(const RECT* p) { return p ? CreateRectRgn(p->left, p->top, p->right, p->bottom) : nullptr; }

HRGN CreateEllipticRgn(int l, int t, int r, int b) {
  gdi::CRegionSink sink;
  gdi::FillEllipse(std::min(l, r), std::min(t, b), std::max(l, r), std::max(t, b), gdi::NoClip(), sink);
  return NewRegion(sink.Finish());
}

HRGN CreateEllipticRgnIndirect(const RECT* p) {
  return p ? CreateEllipticRgn(p->left, p->top, p->right, p->bottom) : nullptr;
}

HRGN CreateRoundRectRgn(int l, int t, int r, int b, int w, int h) {
  const std::vector<gdi::DPoint> pts =
      gdi::RoundRectPoints(std::min(l, r), std::min(t, b), std::max(l, r) + 1, std::max(t, b) + 1, w, h);
  std::vector<POINT> ip;
  for (const gdi::DPoint& p : pts) ip.push_back(POINT{LONG(std::lround(p.x)), LONG(std::lround(p.y))});
  const INT n = INT(ip.size());
  return NewRegion(PolygonRegion(ip.data(), &n, 1, ALTERNATE));
}

HRGN CreatePolygonRgn(const POINT* pPoints, int nCount, int nFillMode) {
  if (!pPoints || nCount < 2) return nullptr;
  return NewRegion(PolygonRegion(pPoints, &nCount, 1, nFillMode));
}

HRGN CreatePolyPolygonRgn(const POINT* pPoints, const INT* pCounts, int nPolys, int nFillMode) {
  if (!pPoints || !pCounts || nPolys <= 0) return nullptr;
  // A count of zero passes; pPoints must hold as many points as the counts add up to.
  for (int i = 0; i < nPolys; ++i)
    if (pCounts[i] < 0) return nullptr;
  return NewRegion(PolygonRegion(pPoints, pCounts, nPolys, nFillMode));
}

int CombineRgn(HRGN hDest, HRGN hSrc1, HRGN hSrc2, int nMode) {
  HRGN__* d = gdi::Rgn(hDest);
  HRGN__* a = gdi::Rgn(hSrc1);
  if (!d || !a) return ERROR;
  // A copy is settled before hSrc2 is looked up, so that handle may be null here, while hDest must
  // already be a region.
  if (nMode == RGN_COPY) {
    d->rgn = a->rgn;
    return d->rgn.Kind();
  }
  HRGN__* b = gdi::Rgn(hSrc2);
  if (!b || nMode < RGN_AND || nMode > RGN_DIFF) return ERROR;
  d->rgn = a->rgn.Combine(b->rgn, nMode);
  return d->rgn.Kind();
}

BOOL EqualRgn(HRGN h1, HRGN h2) {
  HRGN__* a = gdi::Rgn(h1);
  HRGN__* b = gdi::Rgn(h2);
  return a && b && a->rgn.Equals(b->rgn);
}

int OffsetRgn(HRGN hRgn, int dx, int dy) {
  HRGN__* r = gdi::Rgn(hRgn);
  if (!r) return ERROR;
  r->rgn.Offset(dx, dy);
  return r->rgn.Kind();
}

int GetRgnBox(HRGN hRgn, RECT* pRect) {
  HRGN__* r = gdi::Rgn(hRgn);
  if (!r || !pRect) return ERROR;
  *pRect = r->rgn.Bounds();
  return r->rgn.Kind();
}

BOOL SetRectRgn(HRGN hRgn, int l, int t, int r, int b) {
  HRGN__* rg = gdi::Rgn(hRgn);
  if (!rg) return FALSE;
  rg->rgn = CBandRegion::FromRect(l, t, r, b);
  return TRUE;
}

BOOL PtInRegion(HRGN hRgn, int x, int y) {
  HRGN__* r = gdi::Rgn(hRgn);
  return r && r->rgn.Contains(x, y);
}

BOOL RectInRegion(HRGN hRgn, const RECT* p) {
  HRGN__* r = gdi::Rgn(hRgn);
  if (!r || !p) return FALSE;
  return !r->rgn.Combine(CBandRegion::FromRect(p->left, p->top, p->right, p->bottom), RGN_AND).IsEmpty();
}

BOOL FillRgn(HDC hdc, HRGN hRgn, HBRUSH hBrush) {
  HRGN__* r = gdi::Rgn(hRgn);
  return r ? PaintRegion(hdc, r->rgn, hBrush, R2_COPYPEN) : FALSE;
}

BOOL PaintRgn(HDC hdc, HRGN hRgn) {
  HDC__* dc = gdi::Dc(hdc);
  HRGN__* r = gdi::Rgn(hRgn);
  return dc && r ? PaintRegion(hdc, r->rgn, dc->s.hBrush, dc->s.nRop2) : FALSE;
}

BOOL InvertRgn(HDC hdc, HRGN hRgn) {
  HRGN__* r = gdi::Rgn(hRgn);
  // R2_NOT inverts the destination whatever the brush colour, so the black brush only serves to
  // get spans painted.
  return r ? PaintRegion(hdc, r->rgn, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)), R2_NOT) : FALSE;
}

BOOL FrameRgn(HDC hdc, HRGN hRgn, HBRUSH hBrush, int w, int h) {
  HRGN__* r = gdi::Rgn(hRgn);
  if (!r || w <= 0 || h <= 0) return FALSE;
  // The frame: the region less the region shrunk by w and h (the intersection of its shifts).
  CBandRegion inner = r->rgn;
  // With w = 2, a region from 0 to 10 is cut to 2 to 8, leaving a frame of 0 to 2 and 8 to 10. One
  // only 3 wide shares nothing with both shifts, so it is painted whole.
  for (int dx : {-w, w}) {
    CBandRegion s = r->rgn;
    s.Offset(dx, 0);
    inner = inner.Combine(s, RGN_AND);
  }
  for (int dy : {-h, h}) {
    CBandRegion s = r->rgn;
    s.Offset(0, dy);
    inner = inner.Combine(s, RGN_AND);
  }
  return PaintRegion(hdc, r->rgn.Combine(inner, RGN_DIFF), hBrush, R2_COPYPEN);
}
