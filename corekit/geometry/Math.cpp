// The geometry primitives of IMath; the polygon engines live in PolyOffset and PolyUnion.
#include <corekit/IMath.h>

#include <common/Saturate.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "SamePoint.h"

namespace {

// Board coordinate differences are taken in 64 bits: two 32-bit coordinates may be far apart.
std::int64_t Diff(LONG a, LONG b) { return static_cast<std::int64_t>(a) - b; }

// Rounding can push a quotient of a component and a length just past 1, where acos would return
// NaN.
double Clamp1(double v) { return std::clamp(v, -1.0, 1.0); }

// Direction angle in [0, 2*pi) of a vector of length fLength, with the system's pi.
double VectorAngle(double vx, double vy, double fLength) {
  // acos covers the upper half turn; a negative vy mirrors the angle into the lower one. fLength
  // must not be zero, which PointLineEx rules out before calling.
  double fAngle = std::acos(Clamp1(vx / fLength));
  if (vy < 0) fAngle = IMath::PI2 - fAngle;
  return fAngle;
}

void Normalize(RECT* r) {
  if (r->left > r->right) std::swap(r->left, r->right);
  if (r->top > r->bottom) std::swap(r->top, r->bottom);
}

// Turns two opposite corners, after which left and right or top and bottom may have changed
// places. With Rotate90, (0, 0, 10, 20) becomes (0, 0, -20, 10) and is then put in order as (-20,
// 0, 0, 10).
void TurnRect(RECT* r, void (*turn)(POINT*)) {
  POINT a{r->left, r->top};
  POINT b{r->right, r->bottom};
  turn(&a);
  turn(&b);
  *r = RECT{a.x, a.y, b.x, b.y};
  Normalize(r);
}

// Whether v lies within [min(a, b), max(a, b)].
bool InRange(std::int64_t v, std::int64_t a, std::int64_t b) {
  return v >= std::min(a, b) && v <= std::max(a, b);
}

// Middle of the overlap of [a1, a2] and [b1, b2] (each in any order), truncated toward zero; false
// when they do not overlap.
bool OverlapMiddle(LONG a1, LONG a2, LONG b1, LONG b2, std::int64_t& mid) {
  // The sum of two limits can exceed 32 bits, hence the 64-bit values. [0, 10] and [20, 4] overlap
  // in [4, 10], middle 7; ranges that merely touch give the shared value.
  const std::int64_t lo = std::max<std::int64_t>(std::min(a1, a2), std::min(b1, b2));
  const std::int64_t hi = std::min<std::int64_t>(std::max(a1, a2), std::max(b1, b2));
  if (lo > hi) return false;
  mid = (lo + hi) / 2;
  return true;
}

}  // namespace

// Rounds to the nearest integer with halves away from zero: 2.5 gives 3 and -2.5 gives -3. NaN
// gives 0. The limits are checked before the cast, because casting a double outside the LONG range
// is undefined.
LONG IMath::Long(double x) {
  if (std::isnan(x)) return 0;
  const double r = x > 0 ? std::trunc(x + 0.5) : std::trunc(x - 0.5);
  if (r >= static_cast<double>(std::numeric_limits<LONG>::max())) return std::numeric_limits<LONG>::max();
  if (r <= static_cast<double>(std::numeric_limits<LONG>::min())) return std::numeric_limits<LONG>::min();
  return static_cast<LONG>(r);
}

double IMath::CalDispDouble(double x1, double y1, double x2, double y2) {
  const double dx = (x1 - x2) * 0.0001;
  const double dy = (y1 - y2) * 0.0001;
  return std::sqrt(dx * dx + dy * dy) * 10000;
}

double IMath::CalDispDouble(const POINT* a, const POINT* b) {
  return CalDispDouble(a->x, a->y, b->x, b->y);
}

LONG IMath::CalDisp(const POINT* a, const POINT* b) { return Long(CalDispDouble(a, b)); }

int IMath::IsNearerThan(const POINT* a, const POINT* b, LONG* pBest) {
  // If one coordinate alone differs by *pBest or more, the distance cannot be smaller, so the
  // square root is saved.
  if (std::llabs(Diff(a->x, b->x)) >= *pBest || std::llabs(Diff(a->y, b->y)) >= *pBest) return 0;
  const LONG d = CalDisp(a, b);
  // Compares the rounded distance, and a tie keeps the earlier best: 9.6 rounds to 10 and does not
  // beat 10.
  if (d >= *pBest) return 0;
  *pBest = d;
  return 1;
}

// Grows the rectangle just enough to hold p, so r must already hold meaningful edges.
void IMath::RectOrPt(RECT* r, const POINT* p) {
  r->left = std::min(r->left, p->x);
  r->top = std::min(r->top, p->y);
  r->right = std::max(r->right, p->x);
  r->bottom = std::max(r->bottom, p->y);
}

int IMath::RectInRect(const RECT* outer, const RECT* inner) {
  return outer->left <= inner->left && outer->right >= inner->right && outer->top <= inner->top &&
                 outer->bottom >= inner->bottom
             ? 1
             : 0;
}

// Touching edges count as crossing. Both rectangles must have left <= right and top <= bottom.
bool IMath::RectCrossRect(const CRect& a, const CRect& b) {
  return a.left <= b.right && a.top <= b.bottom && b.left <= a.right && b.top <= a.bottom;
}

// Grows the rectangle by the radius and tests the centre, so the grown corners are square: for (0,
// 0, 10, 10) and radius 5, a centre at (-4, -4) counts.
bool IMath::EllipseCrossRect(const CPoint& centre, LONG nRadius, CRect r) {
  r.InflateRect(nRadius, nRadius);
  return r.PtInRect(centre) != FALSE;
}

bool IMath::LineCrossRect(CPoint p1, CPoint p2, const CRect& r) {
  if (std::min(p1.x, p2.x) > r.right || std::max(p1.x, p2.x) < r.left ||
      std::min(p1.y, p2.y) > r.bottom || std::max(p1.y, p2.y) < r.top)
    return false;
  if (r.PtInRect(p1) || r.PtInRect(p2)) return true;

  // Ordering the ends by y lets one strict test per edge do for both directions, and p1.y < edge <
  // p2.y also keeps the divisor from being zero.
  if (p1.y > p2.y) std::swap(p1, p2);
  for (const LONG edge : {r.top, r.bottom}) {
    if (p1.y < edge && edge < p2.y) {
      const double x = std::trunc(p1.x + static_cast<double>(Diff(p2.x, p1.x)) / Diff(p2.y, p1.y) *
                                             Diff(edge, p1.y));
      if (r.left < x && x < r.right) return true;
    }
  }
  if (p1.x > p2.x) std::swap(p1, p2);
  // The right edge needs no test of its own: a segment with both ends outside that enters there
  // leaves through another edge.
  if (p1.x < r.left && r.left < p2.x) {
    const double y = std::trunc(p1.y + static_cast<double>(Diff(p2.y, p1.y)) / Diff(p2.x, p1.x) *
                                           Diff(r.left, p1.x));
    if (r.top < y && y < r.bottom) return true;
  }
  return false;
}

// A quarter or half turn negates a coordinate; the smallest value turns to the largest.
void IMath::Rotate90(POINT* p) { *p = POINT{SatNeg(p->y), p->x}; }
void IMath::Rotate180(POINT* p) { *p = POINT{SatNeg(p->x), SatNeg(p->y)}; }
// (1, 0) goes to (0, -1), the same as three quarter turns by Rotate90.
void IMath::Rotate270(POINT* p) { *p = POINT{p->y, SatNeg(p->x)}; }
void IMath::Rotate90(RECT* r) { TurnRect(r, [](POINT* p) { IMath::Rotate90(p); }); }
void IMath::Rotate180(RECT* r) { TurnRect(r, [](POINT* p) { IMath::Rotate180(p); }); }
void IMath::Rotate270(RECT* r) { TurnRect(r, [](POINT* p) { IMath::Rotate270(p); }); }

// Angles other than exactly 90, 180 and 270 leave the point as it is, so -90 or 450 must be
// normalised by the caller.
void IMath::RotateInt(POINT* p, int nAngle) {
  if (nAngle == 90) Rotate90(p);
  else if (nAngle == 180) Rotate180(p);
  else if (nAngle == 270) Rotate270(p);
}

void IMath::RotateInt(RECT* r, int nAngle) {
  if (nAngle == 90) Rotate90(r);
  else if (nAngle == 180) Rotate180(r);
  else if (nAngle == 270) Rotate270(r);
}

void IMath::Rotate(POINT* p, double fCos, double fSin) {
  // Both old coordinates are copied first, since p->x is overwritten before the new y is computed.
  const double x = p->x;
  const double y = p->y;
  p->x = Long(x * fCos - y * fSin);
  p->y = Long(x * fSin + y * fCos);
}

void IMath::Rotate(POINT* p, double fAngle) {
  const double fRad = fAngle * DEG_TO_RAD;
  Rotate(p, std::cos(fRad), std::sin(fRad));
}

// bMirrorX changes the x coordinate, that is, it reflects across the vertical line through the
// centre. The doubling is done in 64 bits so that it cannot overflow.
void IMath::Mirror(POINT* p, bool bMirrorX, bool bMirrorY, const POINT* centre) {
  if (bMirrorX) p->x = static_cast<LONG>(2 * static_cast<std::int64_t>(centre->x) - p->x);
  if (bMirrorY) p->y = static_cast<LONG>(2 * static_cast<std::int64_t>(centre->y) - p->y);
}

void IMath::Mirror(RECT* r, bool bMirrorX, bool bMirrorY, const POINT* centre) {
  if (bMirrorX) {
    // The new left comes from the old right, which keeps the edges in order: around x = 10, the
    // range 2 to 5 becomes 15 to 18.
    const LONG left = static_cast<LONG>(2 * static_cast<std::int64_t>(centre->x) - r->right);
    r->right = static_cast<LONG>(2 * static_cast<std::int64_t>(centre->x) - r->left);
    r->left = left;
  }
  if (bMirrorY) {
    const LONG top = static_cast<LONG>(2 * static_cast<std::int64_t>(centre->y) - r->bottom);
    r->bottom = static_cast<LONG>(2 * static_cast<std::int64_t>(centre->y) - r->top);
    r->top = top;
  }
}

// Distance from p to the segment ab, not to the endless line; pNearest, if given, receives the
// nearest point rounded to integers. For p (3, 4), a (0, 0), b (10, 0), the nearer end is a with d
// = 5, t = 0.6 * 5 / 10 = 0.3, the nearest point is (3, 0) and the result 4.
double IMath::PointLineEx(const POINT* p, const POINT* a, const POINT* b, POINT* pNearest) {
  const double d1 = CalDispDouble(p, a);
  const double d2 = CalDispDouble(p, b);
  const double fLength = CalDispDouble(a, b);
  POINT near = *a;
  double fResult = 0;
  // The zero cases come first because the angles below divide by d and by fLength.
  if (d1 == 0) {
    near = *a;
  } else if (d2 == 0) {
    near = *b;
  } else if (fLength == 0) {
    fResult = d1;
  } else {
    const POINT& e = d1 < d2 ? *a : *b;
    const POINT& o = d1 < d2 ? *b : *a;
    const double d = d1 < d2 ? d1 : d2;
    const double fToPoint = VectorAngle(static_cast<double>(Diff(p->x, e.x)), static_cast<double>(Diff(p->y, e.y)), d);
    const double fToOther = VectorAngle(static_cast<double>(Diff(o.x, e.x)), static_cast<double>(Diff(o.y, e.y)), fLength);
    double fTheta = std::fabs(fToPoint - fToOther);
    // Directions on both sides of zero differ by nearly a full turn: 350 and 10 degrees give 340,
    // meaning 20.
    if (fTheta > PI) fTheta = PI2 - fTheta;
    // An obtuse angle at the nearer end e puts the foot of the perpendicular outside the segment,
    // so e itself is nearest. Otherwise the foot falls in the half next to e.
    if (fTheta > PI_HALF) {
      near = e;
      fResult = d;
    } else {
      const double t = std::cos(fTheta) * d / fLength;
      near = POINT{Long(e.x + Diff(o.x, e.x) * t), Long(e.y + Diff(o.y, e.y) * t)};
      fResult = d * std::sin(fTheta);
    }
  }
  if (pNearest) *pNearest = near;
  return fResult;
}

double IMath::PointLine(const POINT* p, const POINT* a, const POINT* b) {
  return PointLineEx(p, a, b, nullptr);
}

// Counts the edges crossed by a ray from p towards larger x; an odd count means inside. Points on
// the boundary count as inside. The last vertex is joined to the first, so the polygon need not
// repeat it.
int IMath::PtInPolygon(const POINT& p, const POINT* pPolygon, int n) {
  if (!pPolygon || n < 1) return 0;
  bool bInside = false;
  for (int i = 0; i < n; ++i) {
    const POINT& a = pPolygon[i];
    const POINT& b = pPolygon[(i + 1) % n];
    if (a.y == p.y && b.y == p.y) {
      if (InRange(p.x, a.x, b.x)) return 1;
      continue;
    }
    // Each edge includes its lower y and excludes its upper one, so a ray through a vertex where
    // the outline passes on counts it once. This also leaves out horizontal edges, which would
    // divide by zero.
    if ((a.y <= p.y && p.y < b.y) || (b.y <= p.y && p.y < a.y)) {
      const double x = a.x + static_cast<double>(Diff(b.x, a.x)) * Diff(p.y, a.y) / Diff(b.y, a.y);
      if (Long(x) == p.x) return 1;
      if (p.x < x) bInside = !bInside;
    }
  }
  if (bInside) return 1;
  // A vertex that is the upper end of its edges was skipped by the half-open test above, so the
  // vertices are compared directly.
  for (int i = 0; i < n; ++i)
    if (SamePoint(pPolygon[i], p)) return 1;
  return 0;
}

int IMath::RectInPolygon(const RECT& r, const POINT* pPolygon, int n) {
  const POINT corners[4] = {{r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom}};
  for (const POINT& c : corners)
    if (!PtInPolygon(c, pPolygon, n)) return 0;
  return 1;
}

// Decides at the vertex with the lowest y: both neighbours lie at or above it, so the cosines of
// their directions tell which comes first. Counter-clockwise is meant with y pointing up: (0, 0),
// (10, 0), (0, 10) has ca = 0 and cb = 1 and gives 1. The neighbours must differ from that vertex,
// as their distances are divisors.
int IMath::IsCounterClockwise(const POINT* pPolygon, int n) {
  if (!pPolygon || n < 1) return 0;
  // A closing point equal to the first is left out, or it would serve as a neighbour at distance
  // zero.
  const int m = (n > 1 && SamePoint(pPolygon[n - 1], pPolygon[0])) ? n - 1 : n;
  if (m < 3) return 0;
  int nLow = 0;
  for (int i = 1; i < m; ++i)
    if (pPolygon[i].y < pPolygon[nLow].y) nLow = i;
  const POINT& l = pPolygon[nLow];
  const POINT& prev = pPolygon[nLow == 0 ? m - 1 : nLow - 1];
  const POINT& next = pPolygon[nLow == m - 1 ? 0 : nLow + 1];
  const double ca = Diff(prev.x, l.x) / CalDispDouble(&l, &prev);
  const double cb = Diff(next.x, l.x) / CalDispDouble(&l, &next);
  return ca < cb ? 1 : 0;
}

// Direction from a to b in degrees, counter-clockwise with y up: straight down is 360 - 90 = 270.
// Equal points give 0.
double IMath::RecAngle(const POINT* a, const POINT* b) {
  const double fLength = CalDispDouble(a, b);
  if (fLength == 0) return 0;
  const double fAngle = std::acos(Clamp1(Diff(b->x, a->x) / fLength)) * RAD_TO_DEG;
  return b->y < a->y ? 360 - fAngle : fAngle;
}

// Intersects the endless lines, not the segments. When bParallel is set, 1 means the lines
// coincide and out is left unwritten, so callers must check bParallel before using it.
int IMath::RecBeelineIntersect(LONG x1, LONG y1, LONG x2, LONG y2, LONG x3, LONG y3, LONG x4,
                               LONG y4, POINT& out, int& bParallel) {
  bParallel = 0;
  const double dx1 = static_cast<double>(Diff(x2, x1));
  const double dx2 = static_cast<double>(Diff(x4, x3));
  if (dx1 == 0 && dx2 == 0) {
    bParallel = 1;
    return x1 == x3 ? 1 : 0;
  }
  // Vertical lines are handled before the slopes, which divide by dx1 and dx2.
  if (dx1 == 0) {
    out = POINT{x1, Long(y3 + Diff(x1, x3) * static_cast<double>(Diff(y4, y3)) / dx2)};
    return 1;
  }
  if (dx2 == 0) {
    out = POINT{x3, Long(y1 + Diff(x3, x1) * static_cast<double>(Diff(y2, y1)) / dx1)};
    return 1;
  }
  const double k1 = Diff(y2, y1) / dx1;
  const double k2 = Diff(y4, y3) / dx2;
  if (std::fabs(k1 - k2) < 0.000001) {
    bParallel = 1;
    return y3 == Long(y1 + Diff(x3, x1) * k1) ? 1 : 0;
  }
  // Solves y1 + (x - x1) * k1 = y3 + (x - x3) * k2. The diagonals (0, 0)-(10, 10) and (0, 10)-(10,
  // 0) have slopes 1 and -1, giving x = 10 / 2 = 5 and y = 5.
  const double x = (x1 * k1 - y1 - x3 * k2 + y3) / (k1 - k2);
  out = POINT{Long(x), Long(y1 + (x - x1) * k1)};
  return 1;
}

int IMath::RecLineIntersect(const POINT& a, const POINT& b, const POINT& c, const POINT& d,
                            POINT& out) {
  // A shared end is the answer at once, even if the segments also overlap further along.
  if (SamePoint(a, c) || SamePoint(a, d)) {
    out = a;
    return 1;
  }
  if (SamePoint(b, c) || SamePoint(b, d)) {
    out = b;
    return 1;
  }
  if (std::max(a.x, b.x) < std::min(c.x, d.x) || std::max(c.x, d.x) < std::min(a.x, b.x) ||
      std::max(a.y, b.y) < std::min(c.y, d.y) || std::max(c.y, d.y) < std::min(a.y, b.y))
    return 0;
  POINT x{0, 0};
  int bParallel = 0;
  if (!RecBeelineIntersect(a.x, a.y, b.x, b.y, c.x, c.y, d.x, d.y, x, bParallel)) return 0;
  // Coinciding lines have no single crossing, so the middle of the common stretch is reported: (0,
  // 0)-(10, 0) and (4, 0)-(20, 0) give (7, 0).
  if (bParallel) {
    std::int64_t mid = 0;
    if (a.x == b.x) {
      if (!OverlapMiddle(a.y, b.y, c.y, d.y, mid)) return 0;
      out = POINT{a.x, static_cast<LONG>(mid)};
      return 1;
    }
    if (!OverlapMiddle(a.x, b.x, c.x, d.x, mid)) return 0;
    out = POINT{static_cast<LONG>(mid),
                Long(a.y + Diff(static_cast<LONG>(mid), a.x) * static_cast<double>(Diff(b.y, a.y)) /
                               static_cast<double>(Diff(b.x, a.x)))};
    return 1;
  }
  // The crossing lies on the line already, so one coordinate decides; a vertical segment needs y
  // because its x does not vary.
  const bool bOnAb = a.x == b.x ? InRange(x.y, a.y, b.y) : InRange(x.x, a.x, b.x);
  const bool bOnCd = c.x == d.x ? InRange(x.y, c.y, d.y) : InRange(x.x, c.x, d.x);
  if (!bOnAb || !bOnCd) return 0;
  out = x;
  return 1;
}

// Appends the outline of a wide segment to out without clearing it. An fStep of 0 gives square
// ends; otherwise it is the angle in radians between the points of the round ends.
void IMath::LineToPolygon(const POINT& a, const POINT& b, LONG nWidth, double fStep,
                          CArray<POINT, POINT>& out) {
  // Finer arcs than this are no use on a board and would only cost memory.
  constexpr LONG kMaxArcSteps = 65536;
  const double h = nWidth / 2;
  const double dx = static_cast<double>(Diff(b.x, a.x));
  const double dy = static_cast<double>(Diff(b.y, a.y));
  double ux = 0;
  double uy = 0;
  if (dx == 0) {
    // With a equal to b the direction becomes (0, -1), so a single point still yields an outline.
    uy = b.y > a.y ? 1 : -1;
  } else if (dy == 0) {
    ux = b.x > a.x ? 1 : -1;
  } else {
    const double fLength = std::sqrt(dx * dx + dy * dy);
    ux = dx / fLength;
    uy = dy / fLength;
  }
  const double nx = -uy;
  const double ny = ux;
  // phi is the direction angle of the normal (nx, ny), and the segment itself points along phi
  // minus a quarter turn.
  double phi = std::acos(Clamp1(-uy));
  if (ux < 0) phi = PI2 - phi;

  auto add = [&out](const POINT& base, double ox, double oy) {
    out.Add(POINT{Long(base.x + ox), Long(base.y + oy)});
  };
  if (fStep == 0) {
    // The corners lie sqrt(2) * h from the ends, at 45 degrees to the segment, so the outline
    // reaches h past both ends. From (0, 0) to (10, 0) with width 4: (12, 2), (12, -2), (-2, -2),
    // (-2, 2).
    const double r = std::sqrt(2.0) * h;
    add(b, r * std::cos(phi - PI_QUARTER), r * std::sin(phi - PI_QUARTER));
    add(b, r * std::cos(phi - 3 * PI_QUARTER), r * std::sin(phi - 3 * PI_QUARTER));
    add(a, r * std::cos(phi + 3 * PI_QUARTER), r * std::sin(phi + 3 * PI_QUARTER));
    add(a, r * std::cos(phi + PI_QUARTER), r * std::sin(phi + PI_QUARTER));
    return;
  }
  const LONG nSteps = std::min(Long(PI / fStep), kMaxArcSteps);
  add(a, h * nx, h * ny);
  add(b, h * nx, h * ny);
  // The start and end of the half circle are added separately, so k runs over the inner points: a
  // step of PI / 4 gives 4 steps and 3 inner points.
  for (LONG k = 1; k < nSteps; ++k)
    add(b, h * std::cos(phi - k * fStep), h * std::sin(phi - k * fStep));
  add(b, -h * nx, -h * ny);
  add(a, -h * nx, -h * ny);
  for (LONG k = 1; k < nSteps; ++k)
    add(a, h * std::cos(phi - PI - k * fStep), h * std::sin(phi - PI - k * fStep));
}
