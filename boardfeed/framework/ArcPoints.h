// The arc and circle approximations the CAD readers share: arcs as points every 15 degrees
// plus the exact end, circles as 24 points. Coordinates round half up (value + 0.5, truncated
// toward zero) and hold at the ends of the 32-bit range.
#pragma once

#include <base/Array.h>
#include <base/WinTypes.h>

typedef CArray<POINT, POINT> CPointArray;

/// The whole part of an angle folded into (-720, 720) with its sign, plus its fraction.
double NormalizeAngle(double dAngle);
/// Appends the arc of radius nRadius from dStart through dSweep degrees; returns the index of
/// the last point appended (the exact end point).
int AppendArcPoints(CPointArray& points, POINT centre, int nRadius, double dStart, double dSweep);
/// AppendArcPoints with the radius the rounded distance from centre to start.
int AppendArcPointsFromStart(CPointArray& points, POINT centre, POINT start, double dStart, double dSweep);
/// Appends the arc from start to end around centre (start equal to end: a full turn), ending
/// exactly on end.
void ArcToPoints(POINT centre, POINT start, POINT end, BOOL bClockwise, CPointArray& points);
/// The points CirclePoints gives a circle.
constexpr int kCirclePoints = 24;

/// Appends kCirclePoints points of the circle, from 0 degrees counter-clockwise, the first not
/// repeated.
void CirclePoints(POINT centre, int nRadius, CPointArray& points);
