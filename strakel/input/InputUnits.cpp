// The unit conversion of the input sinks.
#include "InputUnits.h"

#include <common/BoardUnits.h>
#include <corekit/IMath.h>

// Each value is multiplied by its unit's factor and then rounded, so 2.5 mil becomes 250 board
// units.
double InputUnitScale(UINT nUnit) {
  switch (nUnit) {
    case 0: return UNITS_PER_INCH;
    case 1: return UNITS_PER_MM;
    case 2: return UNITS_PER_MIL;
    default: return 1.0;
  }
}

LONG FormatInputValue(double fValue, UINT nUnit) {
  return IMath::Long(fValue * InputUnitScale(nUnit));
}
