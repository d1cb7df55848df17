// Lines, curves, filled shapes and single pixels.
#include "CoverageMask.h"
#include "DeviceContext.h"
#include "RowSpans.h"

#include <gdi/GdiApi.h>

#include <algorithm>
#include <cmath>
#include <numbers>

using gdi::Dc;
using gdi::DPoint;

namespace {

constexpr double kPi = std::numbers::pi;

struct PenSpec {
  bool bNull = true;
  bool bCosmetic = true;
  int nWidth = 1;  // device pixels
  UINT nStyle = PS_SOLID;
};

PenSpec PenOf(HDC__* dc) {
  PenSpec spec;
  HPEN__* pen = dc->s.hPen;
  if (!pen || pen->IsNull()) return spec;
  spec.bNull = false;
  spec.nStyle = pen->nStyle;
  const bool geometric = (pen->nStyle & PS_TYPE_MASK) == PS_GEOMETRIC || pen->nWidth > 1;
  if (geometric) spec.nWidth = std::max(1, int(std::lround(pen->nWidth * std::fabs(dc->ScaleX()))));
  spec.bCosmetic = spec.nWidth <= 1;
  return spec;
}

// Cosmetic dash patterns: on and off runs in pixels.
std::vector<bool> DashMask(UINT style) {
  std::vector<int> runs;
  switch (style & PS_STYLE_MASK) {
    case PS_DASH: runs = {18, 6}; break;
    case PS_DOT: runs = {3, 3}; break;
    case PS_DASHDOT: runs = {9, 6, 3, 6}; break;
    case PS_DASHDOTDOT: runs = {9, 3, 3, 3, 3, 3}; break;
    case PS_ALTERNATE: runs = {1, 1}; break;
    default: return {};
  }
  std::vector<bool> mask;
  for (size_t i = 0; i < runs.size(); ++i) mask.insert(mask.end(), runs[i], i % 2 == 0);
  return mask;
}

// Geometric dash patterns in pen widths.
std::vector<double> GeometricDashes(UINT style) {
  switch (style & PS_STYLE_MASK) {
    case PS_DASH: return {3, 1};
    case PS_DOT: return {1, 1};
    case PS_DASHDOT: return {3, 1, 1, 1};
    case PS_DASHDOTDOT: return {3, 1, 1, 1, 1, 1};
    case PS_ALTERNATE: return {1, 1};
  }
  return {};
}

// Segments longer than this (device pixels) are cut to the part near the clip box.
constexpr double kLongSegment = 1024.0;

// Narrows [t0, t1], the distances along a line p + t * u, to where the coordinate lies in
// [lo, hi]; false when nothing is left.
bool ClipParameter(double p, double u, double lo, double hi, double& t0, double& t1) {
  if (std::fabs(u) < 1e-12) return p >= lo && p <= hi;
  double ta = (lo - p) / u, tb = (hi - p) / u;
  if (ta > tb) std::swap(ta, tb);
  t0 = std::max(t0, ta);
  t1 = std::min(t1, tb);
  return t0 < t1;
}

// std::lround without a library call where the value has a fraction: halves away from zero.
long RoundHalfAway(double v) {
  if (!(std::fabs(v) < 4503599627370496.0)) return std::lround(v);  // 2^52 and beyond are whole
  const long t = static_cast<long>(v);
  const double f = v - double(t);  // exact below 2^52
  return t + (f >= 0.5 ? 1 : 0) - (f <= -0.5 ? 1 : 0);
}

POINT RoundPt(const DPoint& p) { return POINT{LONG(RoundHalfAway(p.x)), LONG(RoundHalfAway(p.y))}; }

// Cuts a figure into its dashes, each a polyline of its own. Round and square ends reach half a
// width past a dash, so capped dashes are first shortened by that much. A figure of no length
// lies in the pattern's first dash: it is one dash of no length, which its caps draw.
void CutDashes(const gdi::DFigure& fig, bool closed, const PenSpec& spec, const RECT& box,
               std::vector<std::vector<DPoint>>& out) {
  const std::vector<double> dashes = GeometricDashes(spec.nStyle);
  std::vector<DPoint> path(fig.pts, fig.pts + fig.n);
  if (closed) path.push_back(path.front());
  const bool capped = (spec.nStyle & PS_ENDCAP_MASK) != PS_ENDCAP_FLAT;
  double total = 0;
  for (double d : dashes) total += d * spec.nWidth;
  double phase = 0;
  std::vector<DPoint> piece;
  auto flush = [&] {
    if (piece.size() >= 1) {
      if (capped && piece.size() >= 2) {
        const double shrink = spec.nWidth / 2.0;
        auto pull = [shrink](DPoint& a, const DPoint& b) {
          const double len = std::hypot(b.x - a.x, b.y - a.y);
          const double k = len > 0 ? std::min(shrink, len / 2) / len : 0;
          a.x += (b.x - a.x) * k;
          a.y += (b.y - a.y) * k;
        };
        pull(piece.front(), piece[1]);
        pull(piece.back(), piece[piece.size() - 2]);
      }
      out.push_back(piece);
    }
    piece.clear();
  };
  auto dashAt = [&](double pos, double& remain) {
    double acc = 0;
    for (size_t i = 0;; i = (i + 1) % dashes.size()) {
      const double len = dashes[i] * spec.nWidth;
      if (pos < acc + len) {
        remain = acc + len - pos;
        return i % 2 == 0;
      }
      acc += len;
    }
  };
  for (size_t i = 0; i + 1 < path.size(); ++i) {
    DPoint a = path[i];
    const DPoint b = path[i + 1];
    double segLen = std::hypot(b.x - a.x, b.y - a.y);
    const double ux = segLen > 0 ? (b.x - a.x) / segLen : 0, uy = segLen > 0 ? (b.y - a.y) / segLen : 0;
    // Segments are walked only where they near the clip box; the dash phase still advances
    // over the rest, so the pattern stays where it was.
    if (segLen <= 1e-9) continue;
    double tail = 0;
    const double margin = 4.0 * spec.nWidth + 4;
    double t0 = 0, t1 = segLen;
    if (!ClipParameter(a.x, ux, box.left - margin, box.right + margin, t0, t1) ||
        !ClipParameter(a.y, uy, box.top - margin, box.bottom + margin, t0, t1)) {
      flush();
      phase += segLen;
      continue;
    }
    if (segLen > kLongSegment) {
      if (t0 > 0) flush();
      a = DPoint{a.x + ux * t0, a.y + uy * t0};
      phase += t0;
      tail = segLen - t1;
      segLen = t1 - t0;
    }
    while (segLen > 1e-9) {
      double remain;
      const bool on = dashAt(std::fmod(phase, total), remain);
      const double step = std::min(remain, segLen);
      const DPoint c{a.x + ux * step, a.y + uy * step};
      if (on) {
        if (piece.empty()) piece.push_back(a);
        piece.push_back(c);
      } else {
        flush();
      }
      if (on && step >= remain - 1e-9) flush();
      a = c;
      segLen -= step;
      phase += step;
    }
    if (tail > 0) {
      flush();
      phase += tail;
    }
  }
  flush();
  if (phase == 0 && fig.n > 0) out.push_back({fig.pts[0]});
}

// Strokes a figure with a one-pixel pen, by Bresenham's rule: an open figure leaves its last
// point out. The dash pattern goes on from where the DC's last line left it; bk paints the gaps
// when paintGaps is set.
void StrokeCosmetic(HDC__* dc, const gdi::DFigure& fig, bool closed, const std::vector<bool>& dash,
                    gdi::CSpanPainter& pen, gdi::CSpanPainter& bk, bool paintGaps) {
  const RECT box = pen.ClipBox();
  std::vector<POINT> ip;
  for (size_t i = 0; i < fig.n; ++i) ip.push_back(RoundPt(fig.pts[i]));
  if (closed) ip.push_back(ip.front());
  if (ip.size() == 1) ip.push_back(ip.front());
  int& pos = dc->s.nDashPos;
  for (size_t i = 0; i + 1 < ip.size(); ++i) {
    const POINT a = ip[i], b = ip[i + 1];
    if (dash.empty()) {
      gdi::WalkLine(a.x, a.y, b.x, b.y, box, [&](int x, int y, int) { pen.Pixel(x, y); });
    } else {
      const int n = int(dash.size());
      const int base = pos;
      gdi::WalkLine(a.x, a.y, b.x, b.y, box, [&](int x, int y, int k) {
        if (dash[size_t((base + k) % n)]) pen.Pixel(x, y);
        else if (paintGaps) bk.Pixel(x, y);
      });
      pos = int((int64_t(pos) + std::max(std::llabs(int64_t(b.x) - a.x), std::llabs(int64_t(b.y) - a.y))) % n);
    }
  }
}

// Strokes figures with a wide pen as one path, each pixel painted once. Only a raster operation
// that reads the canvas tells a pixel painted twice from one painted once: under a plain copy the
// figures are stroked one by one, which lets each single segment take the quick way.
void StrokeWidePath(HDC__* dc, const gdi::DFigure* figs, size_t nFigs, bool closed, const PenSpec& spec,
                    const RECT& box, gdi::ISpanSink& sink) {
  if (dc->s.nRop2 != R2_COPYPEN) {
    gdi::StrokeWide(figs, nFigs, closed, spec.nWidth, spec.nStyle, box, sink);
    return;
  }
  for (size_t f = 0; f < nFigs; ++f) gdi::StrokeWide(figs + f, 1, closed, spec.nWidth, spec.nStyle, box, sink);
}

// Strokes device-space figures with the DC's pen as one path. A wide pen paints the union of
// all figures once; with a one-pixel pen each figure after the first starts its dash pattern
// afresh.
void StrokeFigures(HDC__* dc, const gdi::DFigure* figs, size_t nFigs, bool closed) {
  const PenSpec spec = PenOf(dc);
  if (spec.bNull || nFigs == 0) return;
  const CBandRegion& clip = dc->EffectiveClip();
  gdi::CSpanPainter pen(dc->Surface(), clip);
  gdi::CPatternTile penTile;
  if (!gdi::SetupPen(dc, pen, &penTile)) return;
  const RECT box = pen.ClipBox();
  if (!spec.bCosmetic) {
    gdi::CPainterSink sink(pen);
    if (GeometricDashes(spec.nStyle).empty()) {
      StrokeWidePath(dc, figs, nFigs, closed, spec, box, sink);
      return;
    }
    std::vector<std::vector<DPoint>> dashes;
    for (size_t f = 0; f < nFigs; ++f)
      if (figs[f].n > 0) CutDashes(figs[f], closed, spec, box, dashes);
    std::vector<gdi::DFigure> dashFigs;
    for (const std::vector<DPoint>& d : dashes) dashFigs.push_back({d.data(), d.size()});
    StrokeWidePath(dc, dashFigs.data(), dashFigs.size(), false, spec, box, sink);
    return;
  }
  const std::vector<bool> dash = DashMask(spec.nStyle);
  gdi::CSpanPainter bk(dc->Surface(), clip);
  const bool paintGaps = !dash.empty() && dc->s.nBkMode == OPAQUE;
  if (paintGaps) bk.SetSolid(gdi::DrawColor(dc, dc->s.crBk), dc->s.nRop2);
  for (size_t f = 0; f < nFigs; ++f) {
    if (figs[f].n == 0) continue;
    if (f > 0) dc->s.nDashPos = 0;
    StrokeCosmetic(dc, figs[f], closed, dash, pen, bk, paintGaps);
  }
}

void StrokeDevice(HDC__* dc, const std::vector<DPoint>& pts, bool closed) {
  const gdi::DFigure fig{pts.data(), pts.size()};
  StrokeFigures(dc, &fig, 1, closed);
}

std::vector<DPoint> ToDevice(HDC__* dc, const POINT* p, int n) {
  std::vector<DPoint> out(size_t(std::max(n, 0)));
  for (int i = 0; i < n; ++i) out[size_t(i)] = dc->ToDeviceD(p[i].x, p[i].y);
  return out;
}

// The figures of a path whose points lie one figure after another.
template <class Count>
std::vector<gdi::DFigure> Figures(const std::vector<DPoint>& pts, const Count* counts, size_t n) {
  std::vector<gdi::DFigure> figs(n);
  size_t at = 0;
  for (size_t i = 0; i < n; ++i) {
    figs[i] = {pts.data() + at, size_t(counts[i])};
    at += size_t(counts[i]);
  }
  return figs;
}

// Fills polygons given in device coordinates with the selected brush.
void FillDevicePolygons(HDC__* dc, const std::vector<DPoint>& pts, const std::vector<int>& counts, int fillMode) {
  gdi::CSpanPainter painter(dc->Surface(), dc->EffectiveClip());
  gdi::CPatternTile tile;
  if (!gdi::SetupBrush(dc, dc->s.hBrush, painter, tile)) return;
  std::vector<POINT> ip;
  ip.reserve(pts.size());
  for (const DPoint& p : pts) ip.push_back(RoundPt(p));
  gdi::CPainterSink sink(painter);
  gdi::FillPolygons(ip.data(), counts.data(), int(counts.size()), fillMode == WINDING, painter.ClipBox(), sink);
}

void FillAndStroke(HDC__* dc, const std::vector<DPoint>& pts) {
  FillDevicePolygons(dc, pts, {int(pts.size())}, dc->s.nPolyFill);
  StrokeDevice(dc, pts, true);
}

struct DeviceBox {
  double l, t, r, b;
};

DeviceBox BoxOf(HDC__* dc, int l, int t, int r, int b) {
  const POINT a = dc->ToDevice(l, t), c = dc->ToDevice(r, b);
  return DeviceBox{double(std::min(a.x, c.x)), double(std::min(a.y, c.y)), double(std::max(a.x, c.x)),
                   double(std::max(a.y, c.y))};
}

// An inside-frame pen draws within the box: the box shrinks by half the pen width.
DeviceBox InsideFrame(HDC__* dc, DeviceBox box) {
  const PenSpec spec = PenOf(dc);
  if (spec.bNull || (spec.nStyle & PS_STYLE_MASK) != PS_INSIDEFRAME || spec.nWidth <= 1) return box;
  const double d = spec.nWidth / 2;
  return DeviceBox{box.l + d, box.t + d, box.r - d, box.b - d};
}

void FillBox(HDC__* dc, int l, int t, int r, int b) {
  if (l >= r || t >= b) return;
  gdi::CSpanPainter painter(dc->Surface(), dc->EffectiveClip());
  gdi::CPatternTile tile;
  if (!gdi::SetupBrush(dc, dc->s.hBrush, painter, tile)) return;
  painter.Rect(l, t, r, b);
}

// The parts of an ellipse each painter paints: the inside of a box without an outline, the
// inside within a pen's outline, outline and inside together, and the outline alone.
enum class EllipsePart { Inside, InsidePen, Whole, Outline };

template <class Sink>
void EllipseSpans(const DeviceBox& box, const PenSpec& spec, EllipsePart part, const RECT& clip, Sink& sink) {
  if (part == EllipsePart::Inside) {
    gdi::FillEllipse(box.l, box.t, box.r - 1, box.b - 1, clip, sink);
    return;
  }
  const double cx = (box.l + box.r) / 2, cy = (box.t + box.b) / 2, rx = (box.r - box.l) / 2, ry = (box.b - box.t) / 2;
  const double grow = (spec.nWidth - 1) / 2.0, shrink = (spec.nWidth + 1) / 2.0;
  if (part == EllipsePart::InsidePen) {
    gdi::FillEllipseRing(cx, cy, rx - shrink, ry - shrink, 0, 0, clip, sink);
  } else if (part == EllipsePart::Whole) {
    // The outline's hole is exactly the inside's rows: together they are the outer ellipse.
    gdi::FillEllipseRing(cx, cy, rx + grow, ry + grow, 0, 0, clip, sink);
  } else {
    gdi::FillEllipseRing(cx, cy, rx + grow, ry + grow, rx - shrink, ry - shrink, clip, sink);
  }
}

// The one painter that ellipses of the DC's pen and brush paint with (the brush's or the pen's,
// given when set up), and the part it paints; null when they paint with both in two ways, or
// with a dashed outline, or nothing at all.
gdi::CSpanPainter* OnePainter(const PenSpec& spec, bool dashed, gdi::CSpanPainter* pFill, gdi::CSpanPainter* pPen,
                              EllipsePart& part) {
  if (spec.bNull) {
    part = EllipsePart::Inside;
    return pFill;
  }
  if (dashed) return nullptr;
  if (pFill && pPen) {
    part = EllipsePart::Whole;
    return pFill->PaintsLike(*pPen) ? pFill : nullptr;
  }
  part = pFill ? EllipsePart::InsidePen : EllipsePart::Outline;
  return pFill ? pFill : pPen;
}

DPoint ArcEndPoint(HDC__* dc, int x, int y) { return dc->ToDeviceD(x, y); }

BOOL ArcCommon(HDC hdc, int l, int t, int r, int b, int x3, int y3, int x4, int y4, int kind) {
  HDC__* dc = Dc(hdc);
  if (!dc) return FALSE;
  const DeviceBox box = InsideFrame(dc, BoxOf(dc, l, t, r, b));
  std::vector<DPoint> pts =
      gdi::ArcPoints(box.l, box.t, box.r, box.b, ArcEndPoint(dc, x3, y3), ArcEndPoint(dc, x4, y4));
  if (kind == 0 || kind == 3) {
    if (kind == 3) {
      std::vector<DPoint> path{dc->ToDeviceD(dc->s.ptCur.x, dc->s.ptCur.y)};
      path.insert(path.end(), pts.begin(), pts.end());
      pts.swap(path);
      dc->s.ptCur = dc->ToLogical(int(std::lround(pts.back().x)), int(std::lround(pts.back().y)));
    }
    StrokeDevice(dc, pts, false);
    return TRUE;
  }
  if (kind == 1) pts.push_back(DPoint{(box.l + box.r - 1) / 2, (box.t + box.b - 1) / 2});
  FillAndStroke(dc, pts);
  return TRUE;
}

}  // namespace

namespace gdi {

std::vector<DPoint> ArcPoints(double l, double t, double r, double b, DPoint start, DPoint end) {
  const double cx = (l + r - 1) / 2, cy = (t + b - 1) / 2;
  const double a = std::max(0.0, (r - l - 1) / 2), bb = std::max(0.0, (b - t - 1) / 2);
  const double t0 = std::atan2(-(start.y - cy) * a, (start.x - cx) * bb);
  double t1 = std::atan2(-(end.y - cy) * a, (end.x - cx) * bb);
  while (t1 <= t0 + 1e-12) t1 += 2 * kPi;
  const double sweep = t1 - t0;
  const int n = std::clamp(int(std::ceil(sweep * std::max(a, bb) / 2)), 4, 4000);
  std::vector<DPoint> pts;
  for (int i = 0; i <= n; ++i) {
    const double th = t0 + sweep * i / n;
    pts.push_back(DPoint{cx + a * std::cos(th), cy - bb * std::sin(th)});
  }
  return pts;
}

std::vector<DPoint> RoundRectPoints(double l, double t, double r, double b, double w, double h) {
  const double rw = std::min(std::fabs(w), r - l) / 2, rh = std::min(std::fabs(h), b - t) / 2;
  const double L = l, T = t, R = r - 1, B = b - 1;
  const int n = std::clamp(int(std::ceil(std::max(rw, rh))), 2, 1000);
  struct Corner { double cx, cy, a0; };
  const Corner corners[4] = {{R - rw, T + rh, 0}, {L + rw, T + rh, kPi / 2}, {L + rw, B - rh, kPi}, {R - rw, B - rh, 3 * kPi / 2}};
  std::vector<DPoint> pts;
  for (const Corner& c : corners)
    for (int i = 0; i <= n; ++i) {
      const double th = c.a0 + (kPi / 2) * i / n;
      pts.push_back(DPoint{c.cx + rw * std::cos(th), c.cy - rh * std::sin(th)});
    }
  return pts;
}

}  // namespace gdi

BOOL MoveToEx(HDC hdc, int x, int y, POINT* pOld) {
  HDC__* dc = Dc(hdc);
  if (!dc) return FALSE;
  if (pOld) *pOld = dc->s.ptCur;
  dc->s.ptCur = POINT{x, y};
  dc->s.nDashPos = 0;
  return TRUE;
}

BOOL GetCurrentPositionEx(HDC hdc, POINT* pPoint) {
  HDC__* dc = Dc(hdc);
  if (!dc || !pPoint) return FALSE;
  *pPoint = dc->s.ptCur;
  return TRUE;
}

BOOL LineTo(HDC hdc, int x, int y) {
  HDC__* dc = Dc(hdc);
  if (!dc) return FALSE;
  StrokeDevice(dc, {dc->ToDeviceD(dc->s.ptCur.x, dc->s.ptCur.y), dc->ToDeviceD(x, y)}, false);
  dc->s.ptCur = POINT{x, y};
  return TRUE;
}

BOOL Polyline(HDC hdc, const POINT* pPoints, int nCount) {
  HDC__* dc = Dc(hdc);
  if (!dc || !pPoints || nCount < 2) return FALSE;
  dc->s.nDashPos = 0;
  StrokeDevice(dc, ToDevice(dc, pPoints, nCount), false);
  return TRUE;
}

BOOL PolylineTo(HDC hdc, const POINT* pPoints, DWORD nCount) {
  HDC__* dc = Dc(hdc);
  if (!dc || !pPoints || nCount == 0) return FALSE;
  std::vector<DPoint> pts{dc->ToDeviceD(dc->s.ptCur.x, dc->s.ptCur.y)};
  for (DWORD i = 0; i < nCount; ++i) pts.push_back(dc->ToDeviceD(pPoints[i].x, pPoints[i].y));
  StrokeDevice(dc, pts, false);
  dc->s.ptCur = pPoints[nCount - 1];
  return TRUE;
}

BOOL PolyPolyline(HDC hdc, const POINT* pPoints, const DWORD* pCounts, DWORD nPolys) {
  HDC__* dc = Dc(hdc);
  if (!dc || !pPoints || !pCounts) return FALSE;
  size_t total = 0;
  for (DWORD i = 0; i < nPolys; ++i) {
    if (pCounts[i] < 2) return FALSE;
    total += pCounts[i];
  }
  const std::vector<DPoint> pts = ToDevice(dc, pPoints, int(total));
  dc->s.nDashPos = 0;
  StrokeFigures(dc, Figures(pts, pCounts, nPolys).data(), nPolys, false);
  return TRUE;
}

BOOL Polygon(HDC hdc, const POINT* pPoints, int nCount) {
  HDC__* dc = Dc(hdc);
  if (!dc || !pPoints || nCount < 2) return FALSE;
  dc->s.nDashPos = 0;
  FillAndStroke(dc, ToDevice(dc, pPoints, nCount));
  return TRUE;
}

BOOL PolyPolygon(HDC hdc, const POINT* pPoints, const INT* pCounts, int nPolys) {
  HDC__* dc = Dc(hdc);
  if (!dc || !pPoints || !pCounts || nPolys <= 0) return FALSE;
  int total = 0;
  for (int i = 0; i < nPolys; ++i) {
    if (pCounts[i] < 2) return FALSE;
    total += pCounts[i];
  }
  const std::vector<DPoint> pts = ToDevice(dc, pPoints, total);
  FillDevicePolygons(dc, pts, std::vector<int>(pCounts, pCounts + nPolys), dc->s.nPolyFill);
  dc->s.nDashPos = 0;
  StrokeFigures(dc, Figures(pts, pCounts, nPolys).data(), size_t(nPolys), true);
  return TRUE;
}

BOOL Rectangle(HDC hdc, int l, int t, int r, int b) {
  HDC__* dc = Dc(hdc);
  if (!dc) return FALSE;
  const DeviceBox box = InsideFrame(dc, BoxOf(dc, l, t, r, b));
  const int L = int(std::lround(box.l)), T = int(std::lround(box.t)), R = int(std::lround(box.r)), B = int(std::lround(box.b));
  const PenSpec spec = PenOf(dc);
  if (spec.bNull) {
    FillBox(dc, L, T, R - 1, B - 1);
    return TRUE;
  }
  FillBox(dc, L + 1, T + 1, R - 1, B - 1);
  // A frame needs a side longer than its one pixel: a 1 x 1 box has none.
  if (R - L < 1 || B - T < 1 || (R - L == 1 && B - T == 1)) return TRUE;
  dc->s.nDashPos = 0;
  if (spec.bCosmetic && DashMask(spec.nStyle).empty()) {
    // The one-pixel frame as spans, each pixel once.
    gdi::CSpanPainter pen(dc->Surface(), dc->EffectiveClip());
    if (!gdi::SetupPen(dc, pen)) return TRUE;
    pen.Span(T, L, R);
    if (B - 1 > T) pen.Span(B - 1, L, R);
    // The sides only where they can meet the clip box: a frame may be far taller than the canvas.
    const RECT& c = pen.ClipBox();
    for (int y = std::max(T + 1, int(c.top)); y < std::min(B - 1, int(c.bottom)); ++y) {
      pen.Span(y, L, L + 1);
      if (R - 1 > L) pen.Span(y, R - 1, R);
    }
    return TRUE;
  }
  // Patterned frames start at the top-right corner and run anticlockwise.
  StrokeDevice(dc, {{box.r - 1, box.t}, {box.l, box.t}, {box.l, box.b - 1}, {box.r - 1, box.b - 1}}, true);
  return TRUE;
}

BOOL Ellipse(HDC hdc, int l, int t, int r, int b) {
  HDC__* dc = Dc(hdc);
  if (!dc) return FALSE;
  const DeviceBox box = InsideFrame(dc, BoxOf(dc, l, t, r, b));
  const PenSpec spec = PenOf(dc);
  gdi::CSpanPainter fill(dc->Surface(), dc->EffectiveClip());
  gdi::CPatternTile tile;
  const bool hasBrush = gdi::SetupBrush(dc, dc->s.hBrush, fill, tile);
  gdi::CPainterSink fillSink(fill);
  if (spec.bNull) {
    if (hasBrush) EllipseSpans(box, spec, EllipsePart::Inside, fill.ClipBox(), fillSink);
    return TRUE;
  }
  const bool dashed = !DashMask(spec.nStyle).empty();
  gdi::CSpanPainter pen(dc->Surface(), dc->EffectiveClip());
  gdi::CPatternTile penTile;
  const bool hasPen = !dashed && gdi::SetupPen(dc, pen, &penTile);
  if (hasBrush && hasPen && fill.PaintsLike(pen)) {
    EllipseSpans(box, spec, EllipsePart::Whole, fill.ClipBox(), fillSink);
    return TRUE;
  }
  if (hasBrush) EllipseSpans(box, spec, EllipsePart::InsidePen, fill.ClipBox(), fillSink);
  if (dashed) {
    const double cy = (box.t + box.b) / 2;
    StrokeDevice(dc, gdi::ArcPoints(box.l, box.t, box.r, box.b, {box.r, cy}, {box.r, cy}), true);
    return TRUE;
  }
  if (!hasPen) return TRUE;
  gdi::CPainterSink penSink(pen);
  EllipseSpans(box, spec, EllipsePart::Outline, pen.ClipBox(), penSink);
  return TRUE;
}

BOOL vx::FillEllipses(HDC hdc, const RECT* pBoxes, int nCount) {
  HDC__* dc = Dc(hdc);
  if (!dc || nCount < 0 || (nCount > 0 && !pBoxes)) return FALSE;
  const PenSpec spec = PenOf(dc);
  gdi::CSpanPainter fill(dc->Surface(), dc->EffectiveClip()), pen(dc->Surface(), dc->EffectiveClip());
  gdi::CPatternTile tile, penTile;
  const bool hasBrush = gdi::SetupBrush(dc, dc->s.hBrush, fill, tile);
  const bool dashed = !spec.bNull && !DashMask(spec.nStyle).empty();
  const bool hasPen = !spec.bNull && !dashed && gdi::SetupPen(dc, pen, &penTile);
  EllipsePart part = EllipsePart::Inside;
  gdi::CSpanPainter* pPainter = OnePainter(spec, dashed, hasBrush ? &fill : nullptr, hasPen ? &pen : nullptr, part);
  gdi::CCoverageMask& mask = gdi::CCoverageMask::OfThread();
  if (!pPainter || !pPainter->SolidCopy() || !mask.Reset(pPainter->ClipBox())) {
    for (int i = 0; i < nCount; ++i) Ellipse(hdc, pBoxes[i].left, pBoxes[i].top, pBoxes[i].right, pBoxes[i].bottom);
    return TRUE;
  }
  const RECT& clip = pPainter->ClipBox();
  for (int i = 0; i < nCount; ++i) {
    const RECT& b = pBoxes[i];
    EllipseSpans(InsideFrame(dc, BoxOf(dc, b.left, b.top, b.right, b.bottom)), spec, part, clip, mask);
  }
  gdi::CPainterSink sink(*pPainter);
  mask.Flush(sink);
  return TRUE;
}

namespace {

// Whether a list of figures holds as many points as its counts say, each count at least nLeast.
bool FiguresValid(const vx::FIGURES& figures, int nLeast, int& nPoints) {
  nPoints = 0;
  if (figures.nCount < 0 || (figures.nCount > 0 && (!figures.pPoints || !figures.pCounts))) return false;
  for (int i = 0; i < figures.nCount; ++i) {
    if (figures.pCounts[i] < nLeast) return false;
    nPoints += figures.pCounts[i];
  }
  return true;
}

// The figures' points on the device, rounded to pixels as the fill takes them.
std::vector<POINT> DevicePixels(HDC__* dc, const vx::FIGURES& figures, int nPoints) {
  std::vector<POINT> out;
  out.reserve(size_t(nPoints));
  for (const DPoint& p : ToDevice(dc, figures.pPoints, nPoints)) out.push_back(RoundPt(p));
  return out;
}

// The rows a clip of several bands holds, runs of touching bands joined; none for a clip of one
// band, all of whose rows it holds.
std::vector<gdi::RowRange> ClipRows(const CBandRegion& clip) {
  std::vector<gdi::RowRange> rows;
  if (clip.Bands().size() <= 1) return rows;
  for (const CBandRegion::Band& band : clip.Bands()) {
    if (!rows.empty() && rows.back().y2 == band.y1) {
      rows.back().y2 = band.y2;
      continue;
    }
    rows.push_back({band.y1, band.y2});
  }
  return rows;
}

// The pixels a solid one-pixel pen steps through along the figures, as StrokeCosmetic paints them,
// within the box and the rows given (every row of it where none are); with bTagged each figure's
// tagged 1 + its number.
void CosmeticPixels(const std::vector<POINT>& pts, const INT* counts, int nFigures, bool closed, const RECT& box,
                    const std::vector<gdi::RowRange>& rows, gdi::CRowSpans& out, bool bTagged = false) {
  std::vector<RECT> boxes;
  for (const gdi::RowRange& r : rows) {
    const RECT part = {box.left, std::max(box.top, LONG(r.y1)), box.right, std::min(box.bottom, LONG(r.y2))};
    if (part.top < part.bottom) boxes.push_back(part);
  }
  if (rows.empty()) boxes.push_back(box);
  size_t at = 0;
  for (int f = 0; f < nFigures; ++f) {
    const size_t n = size_t(counts[f]);
    const size_t nSegments = closed ? n : n - 1;
    if (bTagged) out.SetTag(f + 1);
    for (size_t i = 0; i < nSegments && n > 0; ++i) {
      const POINT& a = pts[at + i];
      const POINT& b = pts[at + (i + 1 < n ? i + 1 : 0)];
      for (const RECT& part : boxes)
        gdi::WalkLine(a.x, a.y, b.x, b.y, part, [&out](int x, int y, int) { out.Span(y, x, x + 1); });
    }
    at += n;
  }
}

// The pixels the DC's pen, taken as solid, strokes along the edge, a one-pixel pen's within the rows.
void PenPixels(HDC__* dc, const vx::FIGURES& edge, int nPoints, bool closed, const RECT& box,
               const std::vector<gdi::RowRange>& rows, gdi::CRowSpans& out) {
  const PenSpec spec = PenOf(dc);
  if (spec.bNull || edge.nCount == 0) return;
  if (spec.bCosmetic) {
    CosmeticPixels(DevicePixels(dc, edge, nPoints), edge.pCounts, edge.nCount, closed, box, rows, out);
    return;
  }
  const std::vector<DPoint> pts = ToDevice(dc, edge.pPoints, nPoints);
  const std::vector<gdi::DFigure> figs = Figures(pts, edge.pCounts, size_t(edge.nCount));
  gdi::StrokeWide(figs.data(), figs.size(), closed, spec.nWidth, spec.nStyle, box, out);
}

// A sink that paints nothing.
class CNoSpans final : public gdi::ISpanSink {
public:
  void Span(int, int, int) override {}
};

}  // namespace

BOOL vx::FillCutOut(HDC hdc, const FIGURES& outline, const FIGURES& edge, BOOL bClosedEdge, const FIGURES& voids,
                    const BYTE* pIslands) {
  HDC__* dc = Dc(hdc);
  int nOutline = 0;
  int nEdge = 0;
  int nVoids = 0;
  if (!dc || !FiguresValid(outline, 2, nOutline) || !FiguresValid(edge, 1, nEdge) || !FiguresValid(voids, 2, nVoids))
    return FALSE;
  gdi::CSpanPainter fill(dc->Surface(), dc->EffectiveClip()), pen(dc->Surface(), dc->EffectiveClip());
  gdi::CPatternTile tile, penTile;
  const bool hasBrush = gdi::SetupBrush(dc, dc->s.hBrush, fill, tile);
  const bool hasPen = gdi::SetupPen(dc, pen, &penTile);
  if (!hasBrush && !hasPen) return TRUE;
  const RECT box = (hasBrush ? fill : pen).ClipBox();
  // The thread's span sets, kept from one surface to the next.
  thread_local gdi::CRowSpans outlineEdge, voidEdges;
  outlineEdge.Clear();
  voidEdges.Clear();
  const std::vector<gdi::RowRange> rows = ClipRows(dc->EffectiveClip());
  if (hasPen) PenPixels(dc, edge, nEdge, bClosedEdge != FALSE, box, rows, outlineEdge);
  const bool bIslands = pIslands != nullptr && std::any_of(pIslands, pIslands + voids.nCount, [](BYTE b) { return b != 0; });
  const std::vector<POINT> voidPoints = DevicePixels(dc, voids, nVoids);
  CosmeticPixels(voidPoints, voids.pCounts, voids.nCount, true, box, rows, voidEdges, bIslands);
  const std::vector<POINT> pts = hasBrush ? DevicePixels(dc, outline, nOutline) : std::vector<POINT>{};
  const gdi::CutOutShape shape{pts.data(),        outline.pCounts, hasBrush ? outline.nCount : 0,
                               voidPoints.data(), voids.pCounts,   voids.nCount,
                               bIslands ? pIslands : nullptr};
  gdi::CPainterSink fillSink(fill), penSink(pen);
  CNoSpans none;
  gdi::ISpanSink& brushSpans = hasBrush ? static_cast<gdi::ISpanSink&>(fillSink) : none;
  // A pen and a brush that paint alike paint as one.
  gdi::ISpanSink& penSpans = !hasPen ? static_cast<gdi::ISpanSink&>(none) : hasBrush && fill.PaintsLike(pen) ? brushSpans : penSink;
  gdi::FillCutOut(shape, dc->s.nPolyFill == WINDING, outlineEdge, voidEdges, box, rows, brushSpans, penSpans);
  return TRUE;
}

BOOL RoundRect(HDC hdc, int l, int t, int r, int b, int w, int h) {
  HDC__* dc = Dc(hdc);
  if (!dc) return FALSE;
  const DeviceBox box = InsideFrame(dc, BoxOf(dc, l, t, r, b));
  const double sx = std::fabs(dc->ScaleX()), sy = std::fabs(dc->ScaleY());
  dc->s.nDashPos = 0;
  FillAndStroke(dc, gdi::RoundRectPoints(box.l, box.t, box.r, box.b, w * sx, h * sy));
  return TRUE;
}

BOOL Arc(HDC hdc, int l, int t, int r, int b, int x3, int y3, int x4, int y4) {
  return ArcCommon(hdc, l, t, r, b, x3, y3, x4, y4, 0);
}
BOOL Pie(HDC hdc, int l, int t, int r, int b, int x3, int y3, int x4, int y4) {
  return ArcCommon(hdc, l, t, r, b, x3, y3, x4, y4, 1);
}
BOOL Chord(HDC hdc, int l, int t, int r, int b, int x3, int y3, int x4, int y4) {
  return ArcCommon(hdc, l, t, r, b, x3, y3, x4, y4, 2);
}
BOOL ArcTo(HDC hdc, int l, int t, int r, int b, int x3, int y3, int x4, int y4) {
  return ArcCommon(hdc, l, t, r, b, x3, y3, x4, y4, 3);
}

namespace {

// The points of an arc stroked as chords: point i (0 to n) at the angle start + sweep * i / n, on
// the device.
class CArcChords {
public:
  CArcChords(HDC__* dc, int x, int y, double rad, FLOAT startAngle, FLOAT sweepAngle, int n)
      : m_dc(dc), m_x(x), m_y(y), m_rad(rad), m_start(startAngle), m_sweep(sweepAngle), m_n(n) {}

  int Count() const { return m_n; }
  double Angle(int i) const { return (m_start + m_sweep * i / m_n) * kPi / 180; }
  DPoint At(int i) const {
    const double th = Angle(i);
    return m_dc->ToDeviceD(m_x + m_rad * std::cos(th), m_y - m_rad * std::sin(th));
  }
  // The device box of the arc from point i0 to point i1, which holds its chords.
  DeviceBox BoxOf(int i0, int i1) const;

private:
  HDC__* m_dc;
  double m_x, m_y, m_rad;
  double m_start, m_sweep;
  int m_n;
};

DeviceBox CArcChords::BoxOf(int i0, int i1) const {
  const double a0 = std::min(Angle(i0), Angle(i1));
  const double a1 = std::max(Angle(i0), Angle(i1));
  double cosLo = std::min(std::cos(a0), std::cos(a1)), cosHi = std::max(std::cos(a0), std::cos(a1));
  double sinLo = std::min(std::sin(a0), std::sin(a1)), sinHi = std::max(std::sin(a0), std::sin(a1));
  // The quarter turns inside the span reach the circle's extremes.
  for (double q = std::ceil(a0 / (kPi / 2)) * (kPi / 2); q <= a1; q += kPi / 2) {
    const double c = std::cos(q), sn = std::sin(q);
    cosLo = std::min(cosLo, c);
    cosHi = std::max(cosHi, c);
    sinLo = std::min(sinLo, sn);
    sinHi = std::max(sinHi, sn);
  }
  const DPoint p = m_dc->ToDeviceD(m_x + m_rad * cosLo, m_y - m_rad * sinLo);
  const DPoint q = m_dc->ToDeviceD(m_x + m_rad * cosHi, m_y - m_rad * sinHi);
  return DeviceBox{std::min(p.x, q.x), std::min(p.y, q.y), std::max(p.x, q.x), std::max(p.y, q.y)};
}

bool BoxMeets(const DeviceBox& a, const DeviceBox& b) {
  return a.l <= b.r && a.r >= b.l && a.t <= b.b && a.b >= b.t;
}

DeviceBox SegmentBox(const DPoint& a, const DPoint& b) {
  return DeviceBox{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// Marks the chords from point i0 to point i1 whose box meets the reach (the clip grown by what a
// pen paints beyond its line), halving the arc where its box meets it.
void MarkChordsNear(const CArcChords& arc, int i0, int i1, const DeviceBox& reach, std::vector<char>& marks,
                    long long& nWork) {
  ++nWork;
  if (!BoxMeets(arc.BoxOf(i0, i1), reach)) return;
  constexpr int kFewChords = 4;
  if (i1 - i0 > kFewChords) {
    const int iMid = i0 + (i1 - i0) / 2;
    MarkChordsNear(arc, i0, iMid, reach, marks, nWork);
    MarkChordsNear(arc, iMid, i1, reach, marks, nWork);
    return;
  }
  for (int i = i0; i < i1; ++i) marks[size_t(i)] = BoxMeets(SegmentBox(arc.At(i), arc.At(i + 1)), reach) ? 1 : 0;
}

// Strokes the runs of marked chords, and the lead from the current point to the arc where it
// reaches the clip, as the figures of one path: a round solid pen paints each segment and a disc at
// each end, so a segment whose box misses the clip by more than the pen's half width paints
// nothing there, in the whole figure as in the runs.
void StrokeChordsNear(HDC__* dc, const DPoint& from, const CArcChords& arc, const PenSpec& spec, long long& nWork) {
  const RECT clip = dc->EffectiveClip().Bounds();
  const double margin = spec.nWidth / 2.0 + 2;
  const DeviceBox reach{clip.left - margin, clip.top - margin, clip.right + margin, clip.bottom + margin};
  // Segment 0 is the lead, segment i + 1 chord i.
  std::vector<char> marks(size_t(arc.Count()) + 1, 0);
  MarkChordsNear(arc, 0, arc.Count(), reach, marks, nWork);
  marks.insert(marks.begin(), BoxMeets(SegmentBox(from, arc.At(0)), reach) ? 1 : 0);
  marks.pop_back();
  const auto point = [&](size_t j) { return j == 0 ? from : arc.At(int(j) - 1); };
  std::vector<DPoint> pts;
  std::vector<size_t> counts;
  for (size_t j = 0; j < marks.size(); ++j) {
    if (!marks[j]) continue;
    if (j == 0 || !marks[j - 1]) {
      counts.push_back(1);
      pts.push_back(point(j));
    }
    pts.push_back(point(j + 1));
    ++counts.back();
  }
  nWork += (long long)(pts.size() - counts.size());
  std::vector<gdi::DFigure> figs;
  size_t at = 0;
  for (size_t c : counts) {
    figs.push_back({pts.data() + at, c});
    at += c;
  }
  StrokeFigures(dc, figs.data(), figs.size(), false);
}

}  // namespace

BOOL vx::StrokeAngleArc(HDC hdc, int x, int y, DWORD r, FLOAT startAngle, FLOAT sweepAngle, long long* pWork) {
  HDC__* dc = Dc(hdc);
  if (!dc || r > (1u << 30)) return FALSE;
  const double rad = double(r);
  const int n = std::clamp(int(std::ceil(std::fabs(sweepAngle) / 360.0 * 2 * kPi * rad * std::fabs(dc->ScaleX()) / 2)), 2, 4000);
  const CArcChords arc(dc, x, y, rad, startAngle, sweepAngle, n);
  const DPoint from = dc->ToDeviceD(dc->s.ptCur.x, dc->s.ptCur.y);
  const double th = arc.Angle(n);
  const double ex = x + rad * std::cos(th), ey = y - rad * std::sin(th);
  const PenSpec spec = PenOf(dc);
  long long nWork = 0;
  const bool bRound = (spec.nStyle & (PS_STYLE_MASK | PS_ENDCAP_MASK | PS_JOIN_MASK)) == 0;
  if (!spec.bNull && bRound) {
    StrokeChordsNear(dc, from, arc, spec, nWork);
  } else if (!spec.bNull) {
    std::vector<DPoint> pts{from};
    for (int i = 0; i <= n; ++i) pts.push_back(arc.At(i));
    StrokeDevice(dc, pts, false);
    nWork += n;
  }
  if (pWork != nullptr) *pWork += nWork;
  dc->s.ptCur = POINT{LONG(std::lround(ex)), LONG(std::lround(ey))};
  return TRUE;
}

BOOL AngleArc(HDC hdc, int x, int y, DWORD r, FLOAT startAngle, FLOAT sweepAngle) {
  return vx::StrokeAngleArc(hdc, x, y, r, startAngle, sweepAngle, nullptr);
}

COLORREF SetPixel(HDC hdc, int x, int y, COLORREF crColor) {
  HDC__* dc = Dc(hdc);
  if (!dc || !dc->Surface()) return CLR_INVALID;
  const POINT p = dc->ToDevice(x, y);
  if (!dc->EffectiveClip().Contains(p.x, p.y)) return CLR_INVALID;
  HBITMAP__* s = dc->Surface();
  const DWORD v = gdi::DrawColor(dc, crColor);
  gdi::SetRaw(s, p.x, p.y, v);
  return gdi::PixelToColor(s, v);
}

BOOL SetPixelV(HDC hdc, int x, int y, COLORREF crColor) { return SetPixel(hdc, x, y, crColor) != CLR_INVALID; }

COLORREF GetPixel(HDC hdc, int x, int y) {
  HDC__* dc = Dc(hdc);
  if (!dc || !dc->Surface()) return CLR_INVALID;
  const POINT p = dc->ToDevice(x, y);
  if (!dc->EffectiveClip().Contains(p.x, p.y)) return CLR_INVALID;
  return gdi::PixelToColor(dc->Surface(), gdi::GetRaw(dc->Surface(), p.x, p.y));
}

namespace {

// Paints a device rectangle with a brush (or the DC's brush) and a fixed raster operation.
void PaintDeviceRect(HDC__* dc, HBRUSH hBrush, int rop, const RECT& rc) {
  gdi::CSpanPainter painter(dc->Surface(), dc->EffectiveClip());
  gdi::CPatternTile tile;
  const int saved = dc->s.nRop2;
  dc->s.nRop2 = rop;
  const bool ok = gdi::SetupBrush(dc, hBrush, painter, tile);
  dc->s.nRop2 = saved;
  if (!ok) return;
  painter.Rect(rc.left, rc.top, rc.right, rc.bottom);
}

RECT DeviceBounds(HDC__* dc, const RECT* p) {
  const POINT a = dc->ToDevice(p->left, p->top), c = dc->ToDevice(p->right, p->bottom);
  return RECT{std::min(a.x, c.x), std::min(a.y, c.y), std::max(a.x, c.x), std::max(a.y, c.y)};
}

}  // namespace

namespace gdi {

void PaintRect(HDC__* dc, HBRUSH hBrush, int rop, const RECT& deviceRect) { PaintDeviceRect(dc, hBrush, rop, deviceRect); }

}  // namespace gdi

int FillRect(HDC hdc, const RECT* pRect, HBRUSH hBrush) {
  HDC__* dc = Dc(hdc);
  if (!dc || !pRect) return 0;
  if (reinterpret_cast<uintptr_t>(hBrush) <= 31) hBrush = GetSysColorBrush(int(reinterpret_cast<uintptr_t>(hBrush)) - 1);
  PaintDeviceRect(dc, hBrush, R2_COPYPEN, DeviceBounds(dc, pRect));
  return 1;
}

int FrameRect(HDC hdc, const RECT* pRect, HBRUSH hBrush) {
  HDC__* dc = Dc(hdc);
  if (!dc || !pRect) return 0;
  const RECT r = DeviceBounds(dc, pRect);
  if (r.right <= r.left || r.bottom <= r.top) return 1;
  PaintDeviceRect(dc, hBrush, R2_COPYPEN, RECT{r.left, r.top, r.right, r.top + 1});
  if (r.bottom - 1 > r.top) PaintDeviceRect(dc, hBrush, R2_COPYPEN, RECT{r.left, r.bottom - 1, r.right, r.bottom});
  PaintDeviceRect(dc, hBrush, R2_COPYPEN, RECT{r.left, r.top + 1, r.left + 1, r.bottom - 1});
  if (r.right - 1 > r.left) PaintDeviceRect(dc, hBrush, R2_COPYPEN, RECT{r.right - 1, r.top + 1, r.right, r.bottom - 1});
  return 1;
}

BOOL InvertRect(HDC hdc, const RECT* pRect) {
  HDC__* dc = Dc(hdc);
  if (!dc || !pRect) return FALSE;
  PaintDeviceRect(dc, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)), R2_NOT, DeviceBounds(dc, pRect));
  return TRUE;
}

BOOL DrawFocusRect(HDC hdc, const RECT* pRect) {
  HDC__* dc = Dc(hdc);
  if (!dc || !pRect || !dc->Surface()) return FALSE;
  // Every other pixel of the frame is inverted, so drawing it again takes it away.
  const RECT r = DeviceBounds(dc, pRect);
  gdi::CSpanPainter p(dc->Surface(), dc->EffectiveClip());
  p.SetSolid(0, R2_NOT);
  for (int x = r.left; x < r.right; ++x) {
    if ((x + r.top) % 2 == 0) p.Pixel(x, r.top);
    if (r.bottom - 1 > r.top && (x + r.bottom - 1) % 2 == 0) p.Pixel(x, r.bottom - 1);
  }
  for (int y = r.top + 1; y < r.bottom - 1; ++y) {
    if ((r.left + y) % 2 == 0) p.Pixel(r.left, y);
    if (r.right - 1 > r.left && (r.right - 1 + y) % 2 == 0) p.Pixel(r.right - 1, y);
  }
  return TRUE;
}
