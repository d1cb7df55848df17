// What the move, turn and copy tools share: board-range checks of typed values and of moved
// extents, with the message that names a refused value.
#pragma once

#include <base/Geometry.h>
#include <base/String.h>

class IUnitInfo;

/// The board units of a length of the current display unit; false (with a message naming the
/// typed value) when it is not a finite number or falls outside the 32-bit board range.
bool BoardLengthOf(IUnitInfo* pUnitInfo, double fValue, long& nBoard);
/// True when every corner of the rectangle stays in the 32-bit range; otherwise a message
/// naming the value that does not fit.
bool FitsBoardRange(long long nLeft, long long nTop, long long nRight, long long nBottom);
/// Shows "%s is out of the board's range." with the text.
void RefuseValue(const CString& sValue);
