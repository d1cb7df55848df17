// The unit conversion of the input sinks.
#include "InputUnits.h"

#include <corekit/IMath.h>

double InputUnitScale(UINT nUnit) {
  switch (nUnit) {
    case 0: return 100000.0;
    case 1: return 3937.0078740157;
    case 2: return 100.0;
    default: return 1.0;
  }
}

LONG FormatInputValue(double fValue, UINT nUnit) {
  return IMath::Long(fValue * InputUnitScale(nUnit));
}
