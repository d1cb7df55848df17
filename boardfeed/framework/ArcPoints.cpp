// Arc and circle point lists with the readers' angle step and rounding.
#include "framework/ArcPoints.h"

#include <common/Saturate.h>
#include <corekit/IMath.h>

#include <algorithm>
#include <cmath>

namespace {

// Turns arcs and circles into point lists at 15-degree steps. ArcToPoints derives start angle and
// signed sweep from two end points, then passes through AppendArcPointsFromStart to
// AppendArcPoints, which does the stepping; CirclePoints works alone. Points are appended, so what
// the array already holds stays.
constexpr double kStep = 15.0 * IMath::DEG_TO_RAD;

/// A coordinate rounded as the readers round: value + 0.5, truncated toward zero.
LONG Round(double x) {
  return TruncTo<LONG>(x + 0.5);
}

POINT PointAt(POINT centre, int nRadius, double dRadians) {
  return {Round(centre.x + nRadius * std::cos(dRadians)), Round(centre.y + nRadius * std::sin(dRadians))};
}

/// The direction of p seen from the centre, in degrees 0 to 360.
double AngleOf(POINT centre, POINT p) {
  const double dx = static_cast<double>(p.x) - centre.x;
  const double dy = static_cast<double>(p.y) - centre.y;
  const double dLength = std::hypot(dx, dy);
  const double dCos = dLength > 0.0 ? std::clamp(dx / dLength, -1.0, 1.0) : 1.0;
  const double dAngle = std::acos(dCos) * IMath::RAD_TO_DEG;
  return p.y < centre.y ? 360.0 - dAngle : dAngle;
}

}  // namespace

// Keeps sign and fraction: 725.5 becomes 5.5, while 360 stays a full turn.
double NormalizeAngle(double dAngle) {
  double dWhole = 0.0;
  const double dFraction = std::modf(dAngle, &dWhole);
  return std::fmod(dWhole, 720.0) + dFraction;
}

int AppendArcPoints(CPointArray& points, POINT centre, int nRadius, double dStart, double dSweep) {
  const double s = NormalizeAngle(dStart) * IMath::DEG_TO_RAD;
  const double w = NormalizeAngle(dSweep) * IMath::DEG_TO_RAD;
  const double e = s + w;
  if (w >= 0) {
    for (double a = s; a < e; a += kStep) points.Add(PointAt(centre, nRadius, a));
  } else {
    for (double a = s; a > e; a -= kStep) points.Add(PointAt(centre, nRadius, a));
  }
  // The loops stop short of e, so a 40-degree sweep gives 0, 15, 30, then 40 here; a zero sweep
  // gives this point alone.
  return static_cast<int>(points.Add(PointAt(centre, nRadius, e)));
}

int AppendArcPointsFromStart(CPointArray& points, POINT centre, POINT start, double dStart, double dSweep) {
  return AppendArcPoints(points, centre, IMath::CalDisp(&centre, &start), dStart, dSweep);
}

void ArcToPoints(POINT centre, POINT start, POINT end, BOOL bClockwise, CPointArray& points) {
  const double a1 = AngleOf(centre, start);
  const double a2 = AngleOf(centre, end);
  double dSweep = bClockwise ? a1 - a2 : a2 - a1;
  // Coinciding directions become a full turn.
  if (dSweep <= 0) dSweep += 360.0;
  if (bClockwise) dSweep = -dSweep;
  const int nLast = AppendArcPointsFromStart(points, centre, start, a1, dSweep);
  const POINT& last = points[nLast];
  // The radius comes from start alone, so the computed last point can miss end.
  if (last.x != end.x || last.y != end.y) points.Add(end);
}

void CirclePoints(POINT centre, int nRadius, CPointArray& points) {
  for (int i = 0; i < kCirclePoints; ++i) {
    const double a = i * kStep;
    // Rounding the offset before adding the centre keeps the shape independent of position.
    points.Add({SatAdd(Round(nRadius * std::cos(a)), centre.x), SatAdd(Round(nRadius * std::sin(a)), centre.y)});
  }
}
