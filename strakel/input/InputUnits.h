// The unit conversion both input sinks give their readers: file values to board units
// (1/100000 inch), rounded to the nearest unit.
#pragma once

#include <base/WinTypes.h>

/// Board units per unit: 0 inch, 1 mm, 2 mil; any other unit is taken as board units.
double InputUnitScale(UINT nUnit);
LONG FormatInputValue(double fValue, UINT nUnit);
