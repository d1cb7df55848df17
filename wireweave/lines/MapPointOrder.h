// The order in which a hand-drawn chain takes several nails at once: column by column or row by
// row from the start, each column (row) snaking or, with "same", always in one direction.
#pragma once

#include <base/WinTypes.h>

#include <vector>

/// How a set of nails is walked; see ProposeOrder and OrderMapPoints.
struct MAP_ORDER {
  BOOL bColumns = FALSE;
  BOOL bXAscending = TRUE;
  BOOL bYAscending = TRUE;
  BOOL bSame = FALSE;
};

/// The proposal for the points seen from the start: columns when their box (each point a 2 x 2
/// box) is at least as high as wide, ascending away from the start on each axis, snaking.
MAP_ORDER ProposeOrder(const std::vector<POINT>& points, POINT ptStart);

/// The indices of the points in wiring order. A point 2000 or more beyond the reference of the
/// current column (row) starts a new one; columns of two or more points are sorted across.
std::vector<int> OrderMapPoints(const std::vector<POINT>& points, const MAP_ORDER& order);
