// WalkFeatureReach: a feature's drawn shape cut into pieces, each bounded by a board rectangle,
// halved from the whole shape down so that a part away from everything looked for is passed
// over in one step.
#include <apertory/DCodeDrawContext.h>
#include <apertory/IDCodeManager.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/IArc.h>
#include <boardkeep/ILine.h>
#include <boardkeep/ISurface.h>
#include <common/BoardUnits.h>
#include <common/Saturate.h>
#include <joinscan/FeatureReach.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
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

// Held(std::floor(x)) and Held(std::ceil(x)), the whole part taken by a conversion where x fits a
// LONG (every piece's side but on a board's far edges): the walk takes four for each piece.
LONG HeldFloor(double x) {
  if (!FitsLong(x)) return Held(std::floor(x));
  const auto n = static_cast<int64_t>(x);
  return static_cast<LONG>(static_cast<double>(n) > x ? n - 1 : n);
}

LONG HeldCeil(double x) {
  if (!FitsLong(x)) return Held(std::ceil(x));
  const auto n = static_cast<int64_t>(x);
  return static_cast<LONG>(static_cast<double>(n) < x ? n + 1 : n);
}

RECT ToRect(const Box& box) {
  return RECT{HeldFloor(box.l), HeldFloor(box.t), HeldCeil(box.r), HeldCeil(box.b)};
}

DPoint ToPoint(const POINT& p) {
  return DPoint{static_cast<double>(p.x), static_cast<double>(p.y)};
}

// An arc as drawn: centre, the radii its chords lie between, and how far its pen reaches beyond
// them (round ends included).
struct Band {
  DPoint c{0, 0};
  double fOuter = 0, fInner = 0;
  double fPen = 0;
};

// An edge from (ax, ay) to (bx, by) of a surface's outline (polygon 0) or of one of its cut-outs
// (1 on), and a box of whole board units, its sides included.
struct InsideEdge {
  long long ax, ay, bx, by;
  int nPolygon = 0;
};

struct WholeBox {
  long long l, t, r, b;
};

using WideProduct = __int128;

// The side of the line through the edge on which (x, y) lies: the sign of (b - a) x (p - a).
int SideOfEdge(const InsideEdge& e, long long x, long long y) {
  const WideProduct v =
      static_cast<WideProduct>(e.bx - e.ax) * (y - e.ay) - static_cast<WideProduct>(e.by - e.ay) * (x - e.ax);
  return v > 0 ? 1 : (v < 0 ? -1 : 0);
}

// Whether the edge meets the box: their boxes meet and the box's corners are not all on one side.
bool EdgeMeetsBox(const InsideEdge& e, const WholeBox& box) {
  if (std::max(e.ax, e.bx) < box.l || std::min(e.ax, e.bx) > box.r || std::max(e.ay, e.by) < box.t ||
      std::min(e.ay, e.by) > box.b) {
    return false;
  }
  const int sides[4] = {SideOfEdge(e, box.l, box.t), SideOfEdge(e, box.r, box.t), SideOfEdge(e, box.l, box.b),
                        SideOfEdge(e, box.r, box.b)};
  const auto all = [&](int nSide) {
    return std::all_of(std::begin(sides), std::end(sides), [&](int s) { return s == nSide; });
  };
  return !all(1) && !all(-1);
}

// For an edge rising from a to b, whether its crossing of row y lies at or before x.
bool CrossingAtOrBeforeX(const InsideEdge& u, long long x, long long y) {
  const WideProduct v =
      static_cast<WideProduct>(u.ax - x) * (u.by - u.ay) + static_cast<WideProduct>(y - u.ay) * (u.bx - u.ax);
  return v <= 0;
}

// For an edge running right from a to b, how its height at column x compares with y.
int CompareEdgeHeight(const InsideEdge& u, long long x, long long y) {
  const WideProduct v =
      static_cast<WideProduct>(u.ay - y) * (u.bx - u.ax) + static_cast<WideProduct>(x - u.ax) * (u.by - u.ay);
  return v > 0 ? 1 : (v < 0 ? -1 : 0);
}

// The windings of the outline and of the cut-outs around the corner of the box being searched, kept
// once for the whole search and moved from box to box: the outline's, each cut-out's, and how many
// cut-outs wind an odd number of times. A point is filled where the outline winds round it and no
// cut-out winds an odd number of times. What a box holds is these two numbers, whatever the
// cut-outs round it; a move costs the windings it changes and is undone once its boxes are
// searched.
class CWinding {
public:
  CWinding(int nCutouts, ReachWork* pWork) : m_cutouts(static_cast<size_t>(nCutouts) + 1, 0), m_pWork(pWork) {}

  void Add(int nPolygon, int nTurn) {
    Turn(nPolygon, nTurn);
    m_moves.push_back({nPolygon, nTurn});
  }
  /// Where the moves stand, for UndoTo.
  size_t Mark() const { return m_moves.size(); }
  void UndoTo(size_t nMark) {
    for (; m_moves.size() > nMark; m_moves.pop_back()) Turn(m_moves.back().first, -m_moves.back().second);
  }
  /// Whether the drawing fills a box no edge meets.
  bool Filled() const { return m_nOutline != 0 && m_nOddCutouts == 0; }
  bool OutlineOdd() const { return m_nOutline % 2 != 0; }

private:
  void Turn(int nPolygon, int nTurn) {
    if (m_pWork != nullptr) ++m_pWork->nWindings;
    if (nPolygon == 0) {
      m_nOutline += nTurn;
      return;
    }
    int& nWinding = m_cutouts[static_cast<size_t>(nPolygon)];
    const bool bWasOdd = nWinding % 2 != 0;
    nWinding += nTurn;
    const bool bOdd = nWinding % 2 != 0;
    m_nOddCutouts += static_cast<int>(bOdd) - static_cast<int>(bWasOdd);
  }

  int m_nOutline = 0;
  int m_nOddCutouts = 0;
  std::vector<int> m_cutouts;                // by cut-out from 1
  std::vector<std::pair<int, int>> m_moves;  // (polygon, turn) in the order made
  ReachWork* m_pWork;
};

class CReachWalk {
public:
  CReachWalk(long long nPiece, int nStrokeWidths, const ReachFilter& filter, const ReachCoverVisit& visit,
             ReachWork* pWork)
      : m_fPiece(static_cast<double>(std::max(nPiece, 1LL))),
        m_fStrokeWidths(static_cast<double>(std::max(nStrokeWidths, 1))),
        m_filter(filter),
        m_visit(visit),
        m_pWork(pWork) {}

  void Rect(const RECT& rc) const {
    if (Takes(rc)) m_visit(rc, false);
  }
  void Line(ILine* pLine, IDCodeManager* pApertures) const;
  void Arc(IArc* pArc, IDCodeManager* pApertures) const;
  void Surface(ISurface* pSurface) const;

private:
  bool Takes(const RECT& rc) const { return !m_filter || m_filter(rc); }
  /// The length of a piece of a stroke that reaches g beyond its middle line.
  double StrokeStep(double g) const { return std::max(m_fPiece, 2 * g * m_fStrokeWidths); }
  /// The segment grown by g on every side, halved until a piece is at most fStep long.
  void Segment(DPoint a, DPoint b, double g, double fStep) const;
  void ArcPart(const Band& band, double a0, double a1, double fStep) const;
  void Stroke(const POINT* pPoints, int nCount, double g, double fStep) const;
  /// The inside of the polygons' edges: filled where polygon 0 winds round a point, keyed out where
  /// one of the nCutouts others winds an odd number of times. Covered boxes are told only with
  /// bCovers.
  void Inside(const std::vector<InsideEdge>& edges, int nCutouts, bool bCovers, double fStep) const;
  void InsideBox(const std::vector<InsideEdge>& edges, const std::vector<int>& held, const WholeBox& box,
                 CWinding& winding, bool bCovers, double fStep) const;

  double m_fPiece;
  double m_fStrokeWidths;
  const ReachFilter& m_filter;
  const ReachCoverVisit& m_visit;
  ReachWork* m_pWork;
};

// Appends a closed polygon's edges.
void AddEdges(const POINT* pPoints, int nCount, int nPolygon, std::vector<InsideEdge>* pEdges) {
  for (int i = 0; i < nCount; ++i) {
    const POINT& a = pPoints[i];
    const POINT& b = pPoints[(i + 1) % nCount];
    pEdges->push_back(InsideEdge{a.x, a.y, b.x, b.y, nPolygon});
  }
}

void CReachWalk::Segment(DPoint a, DPoint b, double g, double fStep) const {
  const Box box{std::min(a.x, b.x) - g, std::min(a.y, b.y) - g, std::max(a.x, b.x) + g, std::max(a.y, b.y) + g};
  const RECT rc = ToRect(box);
  if (!Takes(rc)) return;
  if (std::hypot(b.x - a.x, b.y - a.y) <= fStep) {
    m_visit(rc, false);
    return;
  }
  const DPoint m{(a.x + b.x) / 2, (a.y + b.y) / 2};
  Segment(a, m, g, fStep);
  Segment(m, b, g, fStep);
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
  Segment(ToPoint(a), ToPoint(b), g, StrokeStep(g));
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
    m_visit(rc, false);
    return;
  }
  const double m = (a0 + a1) / 2;
  ArcPart(band, a0, m, fStep);
  ArcPart(band, m, a1, fStep);
}

// An arc is drawn from its angles turned in single precision, as chords of at most a 4000th of
// its sweep, with a round pen as wide as its aperture; a sweep of a whole turn or more is drawn as
// the one circle it covers, in chords of at most a 4000th of a turn. Its ends may lie that
// precision's error beyond the exact angles, and its chords cut inside the circle; a sweep of a
// whole turn or more, and angles or a radius no drawing can follow, take the whole circle.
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
  ArcPart(band, a0, a0 + fSpan, StrokeStep(g));
}

// Adds the change of the windings around a point moved along a row from (x0, y) to (x1, y), x0 < x1,
// by the edges held: those that cross the row between them.
void WindingAlongRow(const std::vector<InsideEdge>& edges, const std::vector<int>& held, long long x0, long long x1,
                     long long y, CWinding* pWinding) {
  for (const int i : held) {
    const InsideEdge& e = edges[static_cast<size_t>(i)];
    if (e.ay == e.by) continue;
    const bool bUp = e.by > e.ay;
    const InsideEdge u = bUp ? e : InsideEdge{e.bx, e.by, e.ax, e.ay};
    if (y < u.ay || y >= u.by) continue;
    if (!CrossingAtOrBeforeX(u, x0, y) && CrossingAtOrBeforeX(u, x1, y)) pWinding->Add(e.nPolygon, bUp ? 1 : -1);
  }
}

// The same along a column from (x, y0) to (x, y1), y0 < y1.
void WindingAlongColumn(const std::vector<InsideEdge>& edges, const std::vector<int>& held, long long x, long long y0,
                        long long y1, CWinding* pWinding) {
  for (const int i : held) {
    const InsideEdge& e = edges[static_cast<size_t>(i)];
    if (e.ax == e.bx) continue;
    const bool bRight = e.bx > e.ax;
    const InsideEdge u = bRight ? e : InsideEdge{e.bx, e.by, e.ax, e.ay};
    if (x < u.ax || x >= u.bx) continue;
    const bool bRising = u.by > u.ay;
    const int nFrom = CompareEdgeHeight(u, x, y0);
    const int nTo = CompareEdgeHeight(u, x, y1);
    const bool bAbove = nFrom > 0 || (nFrom == 0 && bRising);
    const bool bBelow = nTo < 0 || (nTo == 0 && !bRising);
    if (bAbove && bBelow) pWinding->Add(e.nPolygon, bRight ? -1 : 1);
  }
}

// The inside is searched in boxes halved from the polygons' box, each with the edges that meet it
// and the windings around its first corner, moved along the box's sides from its parent's. A box no
// edge meets is inside or out whole: taken where the outline's winding is not 0 and no cut-out's is
// odd, and covered where the outline's is odd besides; one the filter turns down is passed over; a
// small one an edge meets is taken whole. A corner stands for the point a trifle beyond it in x
// and, by far less, in y, which no edge passes through: where an edge meets a corner, the rows
// take it from its lower end up to, not including, its upper end, and the columns alike.
void CReachWalk::Inside(const std::vector<InsideEdge>& edges, int nCutouts, bool bCovers, double fStep) const {
  WholeBox box{edges[0].ax, edges[0].ay, edges[0].ax, edges[0].ay};
  for (const InsideEdge& e : edges) {
    box = WholeBox{std::min(box.l, e.ax), std::min(box.t, e.ay), std::max(box.r, e.ax), std::max(box.b, e.ay)};
  }
  std::vector<int> held(edges.size());
  for (size_t i = 0; i < held.size(); ++i) held[i] = static_cast<int>(i);
  // Its first corner beyond every polygon, the windings there are none.
  CWinding winding(nCutouts, m_pWork);
  InsideBox(edges, held, WholeBox{box.l - 1, box.t - 1, box.r + 1, box.b + 1}, winding, bCovers, fStep);
}

void CReachWalk::InsideBox(const std::vector<InsideEdge>& edges, const std::vector<int>& held, const WholeBox& box,
                           CWinding& winding, bool bCovers, double fStep) const {
  const RECT rc{Held(static_cast<double>(box.l)), Held(static_cast<double>(box.t)), Held(static_cast<double>(box.r)),
                Held(static_cast<double>(box.b))};
  if (!Takes(rc)) return;
  if (m_pWork != nullptr) {
    ++m_pWork->nBoxes;
    m_pWork->nWindings += 2;
  }
  const auto nWidth = static_cast<double>(box.r - box.l);
  const auto nHeight = static_cast<double>(box.b - box.t);
  if (!held.empty() && nWidth <= fStep && nHeight <= fStep) {
    m_visit(rc, false);
    return;
  }
  if (held.empty()) {
    if (winding.Filled()) m_visit(rc, bCovers && winding.OutlineOdd());
    return;
  }
  if (m_pWork != nullptr) m_pWork->nEdgeTests += 3 * static_cast<long long>(held.size());
  const auto part = [&](const WholeBox& inner) {
    std::vector<int> meeting;
    for (const int i : held) {
      if (EdgeMeetsBox(edges[static_cast<size_t>(i)], inner)) meeting.push_back(i);
    }
    InsideBox(edges, meeting, inner, winding, bCovers, fStep);
  };
  // The second half's corner lies along the first's side from the box's: the windings are moved
  // there for it and back after it.
  const size_t nMark = winding.Mark();
  if (nWidth >= nHeight) {
    const long long m = box.l + (box.r - box.l) / 2;
    part(WholeBox{box.l, box.t, m, box.b});
    WindingAlongRow(edges, held, box.l, m, box.t, &winding);
    part(WholeBox{m, box.t, box.r, box.b});
  } else {
    const long long m = box.t + (box.b - box.t) / 2;
    part(WholeBox{box.l, box.t, box.r, m});
    WindingAlongColumn(edges, held, box.l, box.t, m, &winding);
    part(WholeBox{box.l, m, box.r, box.b});
  }
  winding.UndoTo(nMark);
}

// The outline's stroke in its pieces.
void CReachWalk::Stroke(const POINT* pPoints, int nCount, double g, double fStep) const {
  for (int i = 0; i < nCount; ++i) Segment(ToPoint(pPoints[i]), ToPoint(pPoints[(i + 1) % nCount]), g, fStep);
}

// A surface is its outline filled and stroked, its cut-outs keyed out of that, and its islands
// filled and stroked over it; a small one is its rectangle. The drawing keeps it within that
// rectangle where it has voids. A void of fewer than three points is not drawn.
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
  Stroke(pSurface->GetPoints(), pSurface->GetPointCount(), g, fStep);
  std::vector<InsideEdge> edges;
  AddEdges(pSurface->GetPoints(), pSurface->GetPointCount(), 0, &edges);
  int nCutouts = 0;
  for (int i = 0; i < pSurface->GetVoidCount(); ++i) {
    if (pSurface->GetVoidPointCount(i) < 3 || pSurface->IsVoidIsland(i)) continue;
    AddEdges(pSurface->GetVoidPoints(i), pSurface->GetVoidPointCount(i), ++nCutouts, &edges);
  }
  Inside(edges, nCutouts, true, fStep);
  // An island may be keyed out again by a cut-out drawn after it: it never covers.
  for (int i = 0; i < pSurface->GetVoidCount(); ++i) {
    if (pSurface->GetVoidPointCount(i) < 3 || !pSurface->IsVoidIsland(i)) continue;
    const POINT* pIsland = pSurface->GetVoidPoints(i);
    const int nCount = pSurface->GetVoidPointCount(i);
    Stroke(pIsland, nCount, 1, fStep);
    std::vector<InsideEdge> island;
    AddEdges(pIsland, nCount, 0, &island);
    Inside(island, 0, false, fStep);
  }
}

// The squared distance from p to the segment from a to b.
double SegmentDistance2(DPoint p, DPoint a, DPoint b) {
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  const double fLength2 = dx * dx + dy * dy;
  const double t = fLength2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / fLength2, 0.0, 1.0) : 0.0;
  const double ex = a.x + t * dx - p.x;
  const double ey = a.y + t * dy - p.y;
  return ex * ex + ey * ey;
}

}  // namespace

void WalkFeatureCover(IGraphicFeature* pFeature, IDCodeManager* pApertures, long long nPiece, const ReachFilter& filter,
                      const ReachCoverVisit& visit, int nStrokeWidths, ReachWork* pWork) {
  const CReachWalk walk(nPiece, nStrokeWidths, filter, visit, pWork);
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

void WalkFeatureReach(IGraphicFeature* pFeature, IDCodeManager* pApertures, long long nPiece, const ReachFilter& filter,
                      const ReachVisit& visit, int nStrokeWidths, ReachWork* pWork) {
  WalkFeatureCover(
      pFeature, pApertures, nPiece, filter, [&visit](const RECT& rc, bool) { visit(rc); }, nStrokeWidths, pWork);
}

// A rectangle along an axis is drawn as the segment grown by its halves; anything else with a round
// pen as wide as the aperture, whose reach about the segment is convex: it holds the rectangle
// where it holds the four corners.
bool LineCoversRect(ILine* pLine, IDCodeManager* pApertures, const RECT& rc, long long nMargin) {
  LONG w = 0;
  LONG h = 0;
  int nShape = DCODE_ROUND;
  if (pApertures == nullptr ||
      !pApertures->GetDCodeInfo(pLine->GetDCode(), &w, &h, &nShape, nullptr, nullptr, nullptr) || w <= 0)
    return false;
  POINT a;
  POINT b;
  pLine->GetBegin(&a);
  pLine->GetEnd(&b);
  const auto m = static_cast<double>(nMargin);
  const Box box{rc.left - m, rc.top - m, rc.right + m, rc.bottom + m};
  if (nShape == DCODE_RECT && (a.x == b.x || a.y == b.y)) {
    const double hw = w / 2.0;
    const double hh = h / 2.0;
    return std::min<double>(a.x, b.x) - hw <= box.l && std::max<double>(a.x, b.x) + hw >= box.r &&
           std::min<double>(a.y, b.y) - hh <= box.t && std::max<double>(a.y, b.y) + hh >= box.b;
  }
  const double r2 = w / 2.0 * (w / 2.0);
  for (const DPoint p : {DPoint{box.l, box.t}, DPoint{box.r, box.t}, DPoint{box.l, box.b}, DPoint{box.r, box.b}}) {
    if (SegmentDistance2(p, ToPoint(a), ToPoint(b)) > r2) return false;
  }
  return true;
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
