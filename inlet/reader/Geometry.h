// The shared geometry of the readers: rounding, distances, rotation, the outlines of polygons,
// strokes and rectangles, arc sweeps and arcs as polylines. Coordinates are board units.
#pragma once

#include <base/WinTypes.h>
#include <common/Saturate.h>
#include <corekit/IMath.h>

#include <vector>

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
