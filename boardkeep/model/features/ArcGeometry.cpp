// The geometry of circular arcs that graphic and drilled arcs share.
#include "model/features/ArcGeometry.h"
#include "model/SaturatedRect.h"

#include <corekit/IMath.h>

#include <algorithm>
#include <cmath>

#include "res/BoardkeepStrings.h"
#include "model/PropRow.h"

namespace {

// Degrees from +X of the point seen from the centre: acos of the clamped cosine, turned over
// when the point lies below the centre.
double AngleOf(const POINT* pCenter, const POINT* pPoint) {
  const double r = IMath::CalDispDouble(pCenter, pPoint);
  double fCos = (static_cast<double>(pPoint->x) - pCenter->x) / r;
  // When the point lies on the centre, 0 / 0 gives NaN; the cosine -1 makes the angle 180 instead.
  if (std::isnan(fCos)) fCos = -1.0;
  // Rounding can push the quotient just past 1 or -1, where acos would return NaN.
  fCos = std::clamp(fCos, -1.0, 1.0);
  double fAngle = std::acos(fCos) * IMath::RAD_TO_DEG;
  // acos yields only 0 to 180, so a point straight below the centre comes out as 90 and is turned
  // into 270.
  if (pPoint->y < pCenter->y) fAngle = 360.0 - fAngle;
  return fAngle;
}

// An angle brought into [0, 360): starts written as -90 or 450 turn the same as 270 and 90.
float TurnOf(float fDegrees) {
  if (fDegrees >= 0.0f && fDegrees < 360.0f) return fDegrees;
  const float f = std::fmod(fDegrees, 360.0f);
  // fmod keeps the sign of its argument: -450 leaves -90, which becomes 270.
  return f < 0.0f ? f + 360.0f : f;
}

}  // namespace

// Radius 10 at 135 degrees gives the offsets -7 and 7, both cut from 7.07.
POINT ArcPointAt(const POINT& center, int nRadius, double fDegrees) {
  const double a = fDegrees * IMath::DEG_TO_RAD;
  // Truncated towards the centre, then held in the 32-bit range.
  return POINT{IMath::Long(center.x + std::trunc(nRadius * std::cos(a))),
               IMath::Long(center.y + std::trunc(nRadius * std::sin(a)))};
}

BOOL ArcHasAngle(float fStart, float fSweep, float fDegrees) {
  if (std::isnan(fStart) || std::isnan(fSweep)) return FALSE;
  if (std::fabs(fSweep) >= 360.0f) return TRUE;
  float s = fStart;
  float w = fSweep;
  // A clockwise arc is tested as the counter-clockwise one from its other end: start 30 with sweep
  // -60 becomes start -30 with sweep 60, and TurnOf then makes the start 330.
  if (w < 0.0f) {
    s += w;
    w = -w;
  }
  s = TurnOf(s);
  float x = TurnOf(fDegrees);
  // Measures the direction forward from the start, past 360 if need be. For an arc from 330 over
  // 60, direction 10 counts as 370, which is 40 on from the start and so lies on the arc.
  if (x < s) x += 360.0f;
  return x - s <= w;
}

void ArcCounterClockwise(float fStart, float fSweep, float* pStart, float* pSweep) {
  if (fSweep >= 0.0f) {
    *pStart = fStart;
    *pSweep = fSweep;
    return;
  }
  float s = fStart + fSweep;
  // Start 30 with sweep -90 ends at -60, so the result is start 300 with sweep 90. An arc that
  // already runs counter-clockwise is passed through above with its start as it is, even outside 0
  // to 360.
  if (s < 0.0f) s += 360.0f;
  *pStart = s;
  *pSweep = -fSweep;
}

void ArcFromPoints(const POINT* pCenter, const POINT* pFrom, const POINT* pTo, BOOL bClockwise,
                   int* pRadius, float* pStart, float* pSweep) {
  // The radius comes from pFrom alone; pTo supplies only the angle at which the arc ends, so it
  // need not lie on the circle.
  const double r = IMath::CalDispDouble(pCenter, pFrom);
  const double fStart = AngleOf(pCenter, pFrom);
  const double fEnd = AngleOf(pCenter, pTo);
  double fSweep = 0.0;
  if (bClockwise) {
    const double d = fStart - fEnd;
    // From 90 to 0 the sweep is -90, from 0 to 90 it is -270. Equal angles give -360, a full
    // circle, not an empty arc.
    fSweep = d > 0.0 ? -d : -(d + 360.0);
  } else {
    fSweep = fEnd - fStart;
    // From 270 to 0 the difference -270 becomes 90; equal angles become 360.
    if (fSweep <= 0.0) fSweep += 360.0;
  }
  *pRadius = IMath::Long(r);
  *pStart = static_cast<float>(fStart);
  *pSweep = static_cast<float>(fSweep);
}

RECT* ArcRect(RECT* pRect, const POINT& center, int nRadius, float fStart, float fSweep, LONG h) {
  const POINT s = ArcPointAt(center, nRadius, fStart);
  const POINT e = ArcPointAt(center, nRadius, static_cast<double>(fStart) + fSweep);
  // The radius is held in double so that centre plus radius cannot wrap before SaturatedRect
  // clamps it.
  const double r = nRadius;
  // Radius 100 round the origin from 45 over 90 ends at (70, 70) and (-70, 70). Only 90 degrees
  // lies on the arc, so the bottom reaches 100, while left, right and top stay at -70, 70 and 70
  // before h is added.
  const double fRight = ArcHasAngle(fStart, fSweep, 0.0f) ? center.x + r : std::max(s.x, e.x);
  const double fBottom = ArcHasAngle(fStart, fSweep, 90.0f) ? center.y + r : std::max(s.y, e.y);
  const double fLeft = ArcHasAngle(fStart, fSweep, 180.0f) ? center.x - r : std::min(s.x, e.x);
  const double fTop = ArcHasAngle(fStart, fSweep, 270.0f) ? center.y - r : std::min(s.y, e.y);
  *pRect = SaturatedRect(fLeft - h, fTop - h, fRight + h, fBottom + h);
  return pRect;
}

void FillArcCoordinateRow(int nRow, const POINT& center, int nRadius, float fStart, float fSweep,
                          PROP_ROW* pRow) {
  const UINT nX = PROP_FLAG_READONLY | PROP_FLAG_X;
  const UINT nY = PROP_FLAG_READONLY | PROP_FLAG_Y;
  const POINT s = ArcPointAt(center, nRadius, fStart);
  const POINT e = ArcPointAt(center, nRadius, static_cast<double>(fStart) + fSweep);
  // A row number outside 0 to 5 leaves pRow as it was.
  switch (nRow) {
    case 0: FillIntRow(pRow, IDS_X, "CenterPoint X Coordinate", nX, center.x); break;
    case 1: FillIntRow(pRow, IDS_Y, "CenterPoint Y Coordinate", nY, center.y); break;
    case 2: FillIntRow(pRow, IDS_START_X, "StartPoint X Coordinate", nX, s.x); break;
    case 3: FillIntRow(pRow, IDS_START_Y, "StartPoint Y Coordinate", nY, s.y); break;
    case 4: FillIntRow(pRow, IDS_END_X, "EndPoint X Coordinate", nX, e.x); break;
    case 5: FillIntRow(pRow, IDS_END_Y, "EndPoint Y Coordinate", nY, e.y); break;
    default: break;
  }
}

void FillArcAngleRow(int nRow, float fStart, float fSweep, PROP_ROW* pRow) {
  CString sText;
  switch (nRow) {
    case 0:
      sText.Format("%.2f", static_cast<double>(fStart));
      FillTextRow(pRow, IDS_START_ANGLE, "StartAngle", PROP_FLAG_READONLY, sText);
      break;
    case 1:
      // The sign is dropped here and shown by the Clockwise row: a sweep of -90 reads 90.00 with
      // the mark set.
      sText.Format("%.2f", std::fabs(static_cast<double>(fSweep)));
      FillTextRow(pRow, IDS_SWEEP_ANGLE, "SweepAngle", PROP_FLAG_READONLY, sText);
      break;
    case 2:
      FillPropRow(pRow, IDS_CLOCKWISE, "Clockwise", PROP_KIND_BOOL, 0);
      pRow->bValue = fSweep < 0.0f;
      break;
    default:
      break;
  }
}
