// Board values to text in inch, mm or mil.
#include "model/UnitText.h"

#include <common/BoardUnits.h>

namespace {

// Divides a board value by its unit's size and formats the result; kUnits is indexed by unit
// number, so its order is fixed.
struct UNIT_DEF {
  double fPerUnit;
  int nDecimals;
  const char* pszName;
};

const UNIT_DEF kUnits[] = {{UNITS_PER_INCH, 4, "Inch"}, {UNITS_PER_MM, 3, "mm"}, {UNITS_PER_MIL, 2, "mil"}};

}  // namespace

CString BoardValueToText(double fValue, int nUnit, int nDecimals, BOOL bTrim, BOOL bUnitName) {
  if (nUnit < 0 || nUnit > 2) nUnit = 2;
  const UNIT_DEF& unit = kUnits[nUnit];
  if (nDecimals < 0) nDecimals = unit.nDecimals;
  CString sText;
  sText.Format("%.*f", nDecimals, fValue / unit.fPerUnit);
  // Without the test for a point, 100 shown with no decimals would be trimmed to 1; 2.500 becomes
  // 2.5 and 3.000 becomes 3.
  if (bTrim && sText.Find('.') != -1) {
    sText.TrimRight('0');
    sText.TrimRight('.');
  }
  if (bUnitName) sText += unit.pszName;
  return sText;
}
