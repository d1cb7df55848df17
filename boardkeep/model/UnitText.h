// Board values as text in a display unit (0 inch, 1 mm, 2 mil), as the model and the drawing
// engine both show them: a unit's default decimals, trailing zeros trimmed on request, the
// unit's name ("Inch", "mm", "mil") appended on request.
#pragma once

#include <base/String.h>
#include <base/WinTypes.h>

/// The names of the display units, by unit number.
inline constexpr const char* kUnitNames[] = {"Inch", "mm", "mil"};

/// The value (board units) as text in nUnit (outside 0-2: mil) with nDecimals (-1: the unit's
/// default), trailing zeros trimmed when bTrim, followed by the unit name when bUnitName.
CString BoardValueToText(double fValue, int nUnit, int nDecimals, BOOL bTrim, BOOL bUnitName);
