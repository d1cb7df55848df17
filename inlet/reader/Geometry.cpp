// The shared geometry of the readers.
#include "Geometry.h"

#include <algorithm>
#include <cmath>

namespace {

// Up to this radius ArcStep uses the fixed step; above it the step shrinks as the radius grows.
constexpr double kSmallArcRadius = 5000.0;
constexpr double kSmallArcStep = 4.0;

/// The point's angle about the centre in degrees, 0 up to 360.
double PointAngle(const POINT& centre, const POINT& pt) {
  const double fDistance = PointDistance(centre, pt);
  // A point on the centre has no direction; taking the cosine as 1 gives it angle 0 and avoids a
  // division by zero.
  double fCos = fDistance > 0.0 ? (static_cast<double>(pt.x) - centre.x) / fDistance : 1.0;
  // Rounding can push the quotient slightly past 1 in size, where acos would return NaN.
  fCos = std::clamp(fCos, -1.0, 1.0);
  const double fAngle = std::acos(fCos) * IMath::RAD_TO_DEG;
  // acos covers only 0 to 180, so a point below the centre is mirrored: straight down, the cosine
  // 0 gives 90 and the result is 270.
  return pt.y < centre.y ? 360.0 - fAngle : fAngle;
}

POINT PointOnCircle(const POINT& centre, double fRadius, double fAngle) {
  const double fRad = fAngle * IMath::DEG_TO_RAD;
  return POINT{SatLong(centre.x + static_cast<long long>(TruncTo<LONG>(fRadius * std::cos(fRad) + 0.5))),
               SatLong(centre.y + static_cast<long long>(TruncTo<LONG>(fRadius * std::sin(fRad) + 0.5)))};
}

double ArcStep(double fRadius) {
  return fRadius <= kSmallArcRadius ? kSmallArcStep : std::asin(kSmallArcRadius / fRadius);
}

/// The walk of ArcToPoints: its radius, first angle, last angle and signed step.
struct ArcWalk {
  double fRadius;
  double fFrom;
  double fTo;
  double fStep;
};

// Unwraps the angles so the walk runs one way without crossing 360. From 350 to 10 it goes 350 to
// 370 counterclockwise; from 10 to 350 clockwise it goes 370 down to 350. Equal angles become a
// full turn. The radius comes from the start or the end point depending on the direction, which
// matters when the two are not equally far from the centre.
ArcWalk PlanArc(const POINT& start, const POINT& end, const POINT& centre, BOOL bCounterClockwise) {
  double fStart = PointAngle(centre, start);
  double fEnd = PointAngle(centre, end);
  const double fRadius = bCounterClockwise ? PointDistance(start, centre) : PointDistance(end, centre);
  const double fStep = ArcStep(fRadius);
  if (bCounterClockwise) {
    if (fEnd <= fStart) fEnd += 360.0;
    return {fRadius, fStart, fEnd, fStep};
  }
  if (fStart <= fEnd) fStart += 360.0;
  return {fRadius, fStart, fEnd, -fStep};
}

bool InWalk(const ArcWalk& walk, double fAngle) {
  return walk.fStep > 0.0 ? fAngle <= walk.fTo : fAngle >= walk.fTo;
}

}  // namespace

double PointDistance(const POINT& a, const POINT& b) {
  // Widening to double before subtracting keeps far-apart points from overflowing 32 bits.
  const double dx = (static_cast<double>(b.x) - a.x) * 0.0001;
  const double dy = (static_cast<double>(b.y) - a.y) * 0.0001;
  return std::sqrt(dx * dx + dy * dy) * 10000.0;
}

LONG PointDistanceRounded(const POINT& a, const POINT& b) {
  return IMath::Long(PointDistance(a, b));
}

void RotatePointCosSin(POINT& pt, double fCos, double fSin) {
  // Both old coordinates are needed for the new y, so they are copied before pt.x is overwritten.
  const double x = pt.x;
  const double y = pt.y;
  pt.x = IMath::Long(x * fCos - y * fSin);
  pt.y = IMath::Long(x * fSin + y * fCos);
}

void RotatePointDeg(POINT& pt, double fAngle) {
  const double fRad = fAngle * IMath::DEG_TO_RAD;
  RotatePointCosSin(pt, std::cos(fRad), std::sin(fRad));
}

// The caller provides room for nCount points. Four points, diameter 200 and start angle 0 about
// the origin give (100, 0), (0, 100), (-100, 0) and (0, -100).
void RegularPolygonPoints(int nCount, const POINT& centre, double fDiameter, double fStartAngle, POINT* pOut) {
  if (nCount <= 0) return;
  const double fStep = 360.0 / nCount;
  for (int k = 0; k < nCount; ++k) {
    const double fRad = (fStartAngle + k * fStep) * IMath::DEG_TO_RAD;
    pOut[k].x = SatLong(centre.x + static_cast<long long>(IMath::Long(std::cos(fRad) * fDiameter * 0.5)));
    pOut[k].y = SatLong(centre.y + static_cast<long long>(IMath::Long(std::sin(fRad) * fDiameter * 0.5)));
  }
}

// Shifts both ends by half the width at right angles to the stroke. From (0, 0) to (100, 0) with
// width 10 the offset is (0, -5), giving (0, -5), (0, 5), (100, 5), (100, -5). With zero length
// the offset stays zero and all four corners coincide.
void StrokeRectangle(const POINT& p1, const POINT& p2, LONG nWidth, POINT pOut[4]) {
  const LONG nHalf = nWidth >> 1;
  const LONG nLength = PointDistanceRounded(p1, p2);
  long long ox = 0;
  long long oy = 0;
  if (nLength != 0) {
    const double dx = static_cast<double>(p2.x) - p1.x;
    const double dy = static_cast<double>(p2.y) - p1.y;
    ox = IMath::Long(dy / nLength * nHalf);
    oy = IMath::Long(dx / nLength * -static_cast<double>(nHalf));
  }
  pOut[0] = POINT{SatLong(p1.x + ox), SatLong(p1.y + oy)};
  pOut[1] = POINT{SatLong(p1.x - ox), SatLong(p1.y - oy)};
  pOut[2] = POINT{SatLong(p2.x - ox), SatLong(p2.y - oy)};
  pOut[3] = POINT{SatLong(p2.x + ox), SatLong(p2.y + oy)};
}

// Treats the rectangle as a horizontal centre line stroked with the height. Whether the ends turn
// before or after the shift to the centre decides the pivot.
void RotatedRectangle(LONG nWidth, LONG nHeight, const POINT& centre, double fAngle, POINT pOut[4], BOOL bAboutOrigin) {
  const LONG nHalf = nWidth >> 1;
  POINT ends[2] = {{-nHalf, 0}, {nHalf, 0}};
  const double fRad = fAngle * IMath::DEG_TO_RAD;
  const double fCos = std::cos(fRad);
  const double fSin = std::sin(fRad);
  for (POINT& pt : ends) {
    if (!bAboutOrigin) RotatePointCosSin(pt, fCos, fSin);
    pt.x = SatLong(static_cast<long long>(pt.x) + centre.x);
    pt.y = SatLong(static_cast<long long>(pt.y) + centre.y);
    if (bAboutOrigin) RotatePointCosSin(pt, fCos, fSin);
  }
  StrokeRectangle(ends[0], ends[1], nHeight, pOut);
}

double ArcSweep(const POINT& centre, const POINT& start, const POINT& end) {
  const double fSweep = PointAngle(centre, end) - PointAngle(centre, start);
  // From 350 to 10 the difference -340 becomes 20; coinciding directions give 360, a full circle,
  // not 0.
  return fSweep <= 0.0 ? fSweep + 360.0 : fSweep;
}

// Uses the same plan as ArcToPoints and leaves room for both ends. A quarter turn at step 4 counts
// 22 + 3 = 25, where the walk appends 24.
size_t ArcPointCount(const POINT& start, const POINT& end, const POINT& centre, BOOL bCounterClockwise) {
  const ArcWalk walk = PlanArc(start, end, centre, bCounterClockwise);
  const double fSpan = std::fabs(walk.fTo - walk.fFrom);
  return static_cast<size_t>(fSpan / std::fabs(walk.fStep)) + 3;
}

void ArcToPoints(const POINT& start, const POINT& end, const POINT& centre, BOOL bCounterClockwise,
                 std::vector<POINT>& points) {
  const ArcWalk walk = PlanArc(start, end, centre, bCounterClockwise);
  points.push_back(start);
  POINT last = start;
  bool bAppended = false;
  for (int k = 1;; ++k) {
    // Computing each angle from k, not by repeated addition, keeps rounding errors from piling up
    // over a long arc.
    const double fAngle = walk.fFrom + k * walk.fStep;
    if (!InWalk(walk, fAngle)) break;
    last = PointOnCircle(centre, walk.fRadius, fAngle);
    points.push_back(last);
    bAppended = true;
  }
  // The exact end point closes the polyline, unless the last computed point already fell on it.
  if (!bAppended || last.x != end.x || last.y != end.y) points.push_back(end);
}
