// The shared geometry of the readers: rounding, distances, rotation, the outlines of polygons,
// strokes and rectangles, arc sweeps and arcs as polylines. Coordinates are board units.
#pragma once

#include <base/WinTypes.h>

#include <vector>

/// The library's own angle factors (pi taken as 3.1415926535).
inline constexpr double kDegToRad = 0.017453292519444445;
inline constexpr double kRadToDeg = 57.29577951471995;

/// Rounds half away from zero; values past the 32-bit range saturate, NaN gives 0.
LONG RoundHalfAway(double fValue);
/// The value truncated toward zero, saturated to the 32-bit range (NaN gives 0).
LONG TruncToLong(double fValue);
/// A 64-bit sum brought back into the 32-bit range.
LONG ClampToLong(long long nValue);

double PointDistance(const POINT& a, const POINT& b);
LONG PointDistanceRounded(const POINT& a, const POINT& b);

/// Turns the point about the origin, rounding.
void RotatePointCosSin(POINT& pt, double fCos, double fSin);
void RotatePointDeg(POINT& pt, double fAngle);

/// n vertices on the circle of the diameter about the centre, the first at the start angle.
void RegularPolygonPoints(int nCount, const POINT& centre, double fDiameter, double fStartAngle, POINT* pOut);
/// The four corners of a square-ended stroke of the width from p1 to p2.
void StrokeRectangle(const POINT& p1, const POINT& p2, LONG nWidth, POINT pOut[4]);
/// The corners of a width x height rectangle turned by the angle, about its own centre or, with
/// bAboutOrigin, about the coordinate origin.
void RotatedRectangle(LONG nWidth, LONG nHeight, const POINT& centre, double fAngle, POINT pOut[4], BOOL bAboutOrigin);

/// The counterclockwise angle from start to end about the centre, above 0 up to 360.
double ArcSweep(const POINT& centre, const POINT& start, const POINT& end);
/// Appends the arc from start to end about the centre as a polyline, both ends included.
void ArcToPoints(const POINT& start, const POINT& end, const POINT& centre, BOOL bCounterClockwise,
                 std::vector<POINT>& points);
/// How many points ArcToPoints appends, counted before any is made.
size_t ArcPointCount(const POINT& start, const POINT& end, const POINT& centre, BOOL bCounterClockwise);
