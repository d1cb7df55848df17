// The geometry of circular arcs that graphic and drilled arcs share: points on the arc, the
// angle test, the counter-clockwise form, an arc from three points, the bounding rectangle and
// the coordinate and angle property rows.
#pragma once

#include <boardkeep/IPropertyObj.h>

/// The point of the circle at an angle in degrees, each coordinate truncated.
POINT ArcPointAt(const POINT& center, int nRadius, double fDegrees);

/// Whether the direction (degrees in [0, 360)) lies on the arc from fStart over fSweep.
BOOL ArcHasAngle(float fStart, float fSweep, float fDegrees);

/// The arc as a counter-clockwise one: a negative sweep starts at its other end.
void ArcCounterClockwise(float fStart, float fSweep, float* pStart, float* pSweep);

/// Radius, start and sweep of the arc round pCenter from pStart to pEnd, in the direction
/// given; a full circle when the ends meet.
void ArcFromPoints(const POINT* pCenter, const POINT* pFrom, const POINT* pTo, BOOL bClockwise,
                   int* pRadius, float* pStart, float* pSweep);

/// The rectangle of the end points, reaching centre plus or minus the radius where the arc
/// passes 0, 90, 180 or 270 degrees, grown by h.
RECT* ArcRect(RECT* pRect, const POINT& center, int nRadius, float fStart, float fSweep, LONG h);

/// Rows of the "Coordinate" group: centre, start and end point, X and Y each.
void FillArcCoordinateRow(int nRow, const POINT& center, int nRadius, float fStart, float fSweep,
                          PROP_ROW* pRow);

/// Rows of the "Angle" group: start angle, unsigned sweep and the clockwise mark.
void FillArcAngleRow(int nRow, float fStart, float fSweep, PROP_ROW* pRow);
