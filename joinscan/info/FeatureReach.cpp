// WalkFeatureReach: a feature's drawn shape cut into pieces, each bounded by a board rectangle,
// halved from the whole shape down so that a part away from everything looked for is passed
// over in one step.
#include <apertory/IDCodeManager.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/IArc.h>
#include <boardkeep/ILine.h>
#include <boardkeep/ISurface.h>
#include <common/BoardUnits.h>
#include <joinscan/FeatureReach.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

constexpr double kRadiansPerDegree = PI_DOUBLE / 180.0;
// The chords by which the drawing strokes an arc: at most this many.
constexpr double kArcChords = 4000.0;

struct DPoint {
  double x, y;
};

struct Box {
  double l, t, r, b;
};

LONG Held(double x) {
  return static_cast<LONG>(std::clamp(x, static_cast<double>(std::numeric_limits<LONG>::min()),
                                      static_cast<double>(std::numeric_limits<LONG>::max())));
}

RECT ToRect(const Box& box) {
  return RECT{Held(std::floor(box.l)), Held(std::floor(box.t)), Held(std::ceil(box.r)), Held(std::ceil(box.b))};
}

DPoint ToPoint(const POINT& p) {
  return DPoint{static_cast<double>(p.x), static_cast<double>(p.y)};
}

// Horizontal lines fStep apart from fFirst: a surface's inside is found on them.
struct Bands {
  double fFirst = 0;
  double fStep = 0;
  double Below(double y) const { return fFirst + std::floor((y - fFirst) / fStep) * fStep; }
  double Above(double y) const { return fFirst + std::ceil((y - fFirst) / fStep) * fStep; }
};

// An arc as drawn: centre, the radii its chords lie between, and how far its pen reaches beyond
// them (round ends included).
struct Band {
  DPoint c{0, 0};
  double fOuter = 0, fInner = 0;
  double fPen = 0;
};

class CReachWalk {
public:
  CReachWalk(long long nPiece, const ReachFilter& filter, const ReachVisit& visit)
      : m_fPiece(static_cast<double>(std::max(nPiece, 1LL))), m_filter(filter), m_visit(visit) {}

  void Rect(const RECT& rc) const {
    if (Takes(rc)) m_visit(rc);
  }
  void Line(ILine* pLine, IDCodeManager* pApertures) const;
  void Arc(IArc* pArc, IDCodeManager* pApertures) const;
  void Surface(ISurface* pSurface) const;

private:
  bool Takes(const RECT& rc) const { return !m_filter || m_filter(rc); }
  /// The segment grown by g on every side, halved until a piece is at most fStep long; with
  /// bands, each piece also reaches the band lines above and below it.
  void Segment(DPoint a, DPoint b, double g, double fStep, const Bands* pBands) const;
  void ArcPart(const Band& band, double a0, double a1, double fStep) const;
  /// A closed outline stroked by g, with the inside it winds around.
  void Contour(const POINT* pPoints, int nCount, double g, double fStep) const;
  void Inside(const POINT* pPoints, int nCount, const Bands& bands) const;

  double m_fPiece;
  const ReachFilter& m_filter;
  const ReachVisit& m_visit;
};

void CReachWalk::Segment(DPoint a, DPoint b, double g, double fStep, const Bands* pBands) const {
  Box box{std::min(a.x, b.x) - g, std::min(a.y, b.y) - g, std::max(a.x, b.x) + g, std::max(a.y, b.y) + g};
  if (pBands != nullptr) {
    box.t = pBands->Below(box.t);
    box.b = pBands->Above(box.b);
  }
  const RECT rc = ToRect(box);
  if (!Takes(rc)) return;
  if (std::hypot(b.x - a.x, b.y - a.y) <= fStep) {
    m_visit(rc);
    return;
  }
  const DPoint m{(a.x + b.x) / 2, (a.y + b.y) / 2};
  Segment(a, m, g, fStep, pBands);
  Segment(m, b, g, fStep, pBands);
}

// A line is drawn with a round pen as wide as its aperture (or a rectangle along an axis): it
// reaches its aperture's larger half beyond its segment, and never less than its rectangle does.
void CReachWalk::Line(ILine* pLine, IDCodeManager* pApertures) const {
  POINT a;
  POINT b;
  pLine->GetBegin(&a);
  pLine->GetEnd(&b);
  RECT rc;
  pLine->GetRectByDCode(&rc, pApertures);
  LONG w = 0;
  LONG h = 0;
  if (pApertures != nullptr) pApertures->GetDCodeInfo(pLine->GetDCode(), &w, &h, nullptr, nullptr, nullptr, nullptr);
  const double g =
      std::max({1.0, w / 2.0, h / 2.0, static_cast<double>(std::min(a.x, b.x)) - rc.left,
                static_cast<double>(std::min(a.y, b.y)) - rc.top, static_cast<double>(rc.right) - std::max(a.x, b.x),
                static_cast<double>(rc.bottom) - std::max(a.y, b.y)});
  Segment(ToPoint(a), ToPoint(b), g, std::max(m_fPiece, 2 * g), nullptr);
}

// The band of an arc between two angles: the box of its four corners and of the outer circle's
// points on the axes between them, grown by the pen.
Box SectorBox(const Band& band, double a0, double a1) {
  Box box{HUGE_VAL, HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
  const auto add = [&](double fRadius, double fDegrees) {
    const double x = band.c.x + fRadius * std::cos(fDegrees * kRadiansPerDegree);
    const double y = band.c.y + fRadius * std::sin(fDegrees * kRadiansPerDegree);
    box = Box{std::min(box.l, x), std::min(box.t, y), std::max(box.r, x), std::max(box.b, y)};
  };
  for (const double a : {a0, a1}) {
    add(band.fOuter, a);
    add(band.fInner, a);
  }
  for (double q = std::ceil(a0 / 90) * 90; q < a1; q += 90) add(band.fOuter, q);
  return Box{box.l - band.fPen, box.t - band.fPen, box.r + band.fPen, box.b + band.fPen};
}

void CReachWalk::ArcPart(const Band& band, double a0, double a1, double fStep) const {
  const RECT rc = ToRect(SectorBox(band, a0, a1));
  if (!Takes(rc)) return;
  if ((band.fOuter + band.fPen) * (a1 - a0) * kRadiansPerDegree <= fStep) {
    m_visit(rc);
    return;
  }
  const double m = (a0 + a1) / 2;
  ArcPart(band, a0, m, fStep);
  ArcPart(band, m, a1, fStep);
}

// An arc is drawn from its angles turned in single precision, as chords of at most a 4000th of
// its sweep, with a round pen as wide as its aperture. Its ends may lie that precision's error
// beyond the exact angles, and its chords cut inside the circle; a sweep of a whole turn or more,
// and angles or a radius no drawing can follow, take the whole circle.
void CReachWalk::Arc(IArc* pArc, IDCodeManager* pApertures) const {
  POINT c;
  pArc->GetCenter(&c);
  LONG w = 0;
  if (pApertures != nullptr)
    pApertures->GetDCodeInfo(pArc->GetDCode(), &w, nullptr, nullptr, nullptr, nullptr, nullptr);
  const double g = std::max(1.0, w / 2.0);
  const double r = std::fabs(static_cast<double>(pArc->GetRadius()));
  const double fStart = pArc->GetStartAngle();
  const double fSweep = pArc->GetSweepAngle();
  const double fSlack = (std::fabs(fStart) + std::fabs(fSweep) + 360.0) * 0x1p-20;
  double a0 = 0;
  double fSpan = 360;
  const bool bPart =
      std::isfinite(fStart) && std::isfinite(fSweep) && pArc->GetRadius() >= 0 && std::fabs(fSweep) + 2 * fSlack < 360;
  if (bPart) {
    a0 = std::fmod(fSweep < 0 ? fStart + fSweep : fStart, 360.0) - fSlack;
    fSpan = std::fabs(fSweep) + 2 * fSlack;
  }
  const double fChordHalf = std::max(fSpan / (2 * kArcChords), fSlack) * kRadiansPerDegree;
  const double fCut = r * (1 - std::cos(std::min(fChordHalf, 3.2)));
  const Band band{ToPoint(c), r, std::max(0.0, r - fCut), g};
  ArcPart(band, a0, a0 + fSpan, std::max(m_fPiece, 2 * g));
}

void CReachWalk::Inside(const POINT* pPoints, int nCount, const Bands& bands) const {
  struct Crossing {
    long long nLine;
    double x;
    int nDirection;
  };
  std::vector<Crossing> crossings;
  for (int i = 0; i < nCount; ++i) {
    const POINT& a = pPoints[i];
    const POINT& b = pPoints[(i + 1) % nCount];
    if (a.y == b.y) continue;
    // An edge holds the band lines from its lower end up to, not including, its upper end.
    const double lo = std::min(a.y, b.y);
    const double hi = std::max(a.y, b.y);
    const auto first = static_cast<long long>(std::ceil((lo - bands.fFirst) / bands.fStep));
    for (long long n = first;; ++n) {
      const double y = bands.fFirst + static_cast<double>(n) * bands.fStep;
      if (y >= hi) break;
      if (y < lo) continue;
      const double x = a.x + (y - a.y) * (static_cast<double>(b.x) - a.x) / (static_cast<double>(b.y) - a.y);
      crossings.push_back({n, x, b.y > a.y ? 1 : -1});
    }
  }
  std::sort(crossings.begin(), crossings.end(),
            [](const Crossing& p, const Crossing& q) { return p.nLine != q.nLine ? p.nLine < q.nLine : p.x < q.x; });
  // The runs of a band line the outline winds around, each reaching the band lines beside it.
  for (size_t i = 0; i < crossings.size();) {
    const long long nLine = crossings[i].nLine;
    const double y = bands.fFirst + static_cast<double>(nLine) * bands.fStep;
    int nWinding = 0;
    double xFrom = 0;
    for (; i < crossings.size() && crossings[i].nLine == nLine; ++i) {
      if (nWinding == 0) xFrom = crossings[i].x;
      nWinding += crossings[i].nDirection;
      if (nWinding == 0) Rect(ToRect(Box{xFrom, y - bands.fStep, crossings[i].x, y + bands.fStep}));
    }
  }
}

// A point inside lies between its band's lines either above or below a run of one of them, or
// above or below a stretch of the outline within the band: the runs and the outline pieces
// stretched to their bands hold it.
void CReachWalk::Contour(const POINT* pPoints, int nCount, double g, double fStep) const {
  if (pPoints == nullptr || nCount < 1) return;
  double y0 = pPoints[0].y;
  for (int i = 1; i < nCount; ++i) y0 = std::min<double>(y0, pPoints[i].y);
  const Bands bands{y0, fStep};
  for (int i = 0; i < nCount; ++i) Segment(ToPoint(pPoints[i]), ToPoint(pPoints[(i + 1) % nCount]), g, fStep, &bands);
  Inside(pPoints, nCount, bands);
}

// A surface is its outline filled and stroked, and its islands filled; a small one is its
// rectangle. The drawing keeps it within that rectangle where it has voids.
void CReachWalk::Surface(ISurface* pSurface) const {
  if (pSurface->GetPointCount() < 3) return;
  RECT rc;
  pSurface->GetRectByDCode(&rc, nullptr);
  const double g = std::max(pSurface->GetLineWidth(), 0) / 2.0;
  const double fStep = std::max(m_fPiece, 2 * g);
  if (static_cast<double>(rc.right) - rc.left <= 2 * fStep && static_cast<double>(rc.bottom) - rc.top <= 2 * fStep) {
    Rect(rc);
    return;
  }
  Contour(pSurface->GetPoints(), pSurface->GetPointCount(), g, fStep);
  for (int i = 0; i < pSurface->GetVoidCount(); ++i) {
    if (pSurface->IsVoidIsland(i)) Contour(pSurface->GetVoidPoints(i), pSurface->GetVoidPointCount(i), 1, fStep);
  }
}

}  // namespace

void WalkFeatureReach(IGraphicFeature* pFeature, IDCodeManager* pApertures, long long nPiece, const ReachFilter& filter,
                      const ReachVisit& visit) {
  const CReachWalk walk(nPiece, filter, visit);
  switch (pFeature->GetTypeCode()) {
    case OBJ_LINE: walk.Line(static_cast<ILine*>(pFeature), pApertures); return;
    case OBJ_ARC: walk.Arc(static_cast<IArc*>(pFeature), pApertures); return;
    case OBJ_SURFACE: walk.Surface(static_cast<ISurface*>(pFeature)); return;
    default: break;
  }
  RECT rc;
  pFeature->GetRectByDCode(&rc, pApertures);
  walk.Rect(rc);
}

void ForEachReachedTile(const CRasterTiling& tiling, int nResolution, int nMargin, IGraphicFeature* pFeature,
                        IDCodeManager* pApertures, const ReachTileVisit& visit) {
  const long long nPiece =
      static_cast<long long>(std::max(std::min(tiling.nColumnStep, tiling.nRowStep), 1)) * std::max(nResolution, 1);
  int r0 = 0;
  int c0 = 0;
  int r1 = -1;
  int c1 = -1;
  const auto meets = [&](const RECT& rc) {
    return tiling.GetTileRange(rc, nResolution, nMargin, &r0, &c0, &r1, &c1) != FALSE;
  };
  WalkFeatureReach(pFeature, pApertures, nPiece, meets, [&](const RECT& rc) {
    if (!meets(rc)) return;
    for (int r = r0; r <= r1; ++r) visit(r, c0, c1);
  });
}
