// The area tests of features: whether any or all of a feature's defining points lie in a
// rectangle (left and top edges inside, right and bottom edges outside) or in a polygon.
#pragma once

#include <base/WinTypes.h>

/// With bWhole FALSE: any point inside; with TRUE: all points inside.
BOOL PointsInRect(const POINT* pPoints, int nCount, const RECT* pArea, BOOL bWhole);

/// The same against a polygon of nPolygon vertices.
BOOL PointsInPolygon(const POINT* pPoints, int nCount, const POINT* pPolygon, int nPolygon, BOOL bWhole);
