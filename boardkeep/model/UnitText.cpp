// Board values to text in inch, mm or mil.
#include "model/UnitText.h"

namespace {

struct UNIT_DEF {
  double fPerUnit;
  int nDecimals;
  const char* pszName;
};

// Board units are 1/100000 inch.
const UNIT_DEF kUnits[] = {{100000.0, 4, "Inch"}, {3937.0078740157, 3, "mm"}, {100.0, 2, "mil"}};

}  // namespace

CString BoardValueToText(double fValue, int nUnit, int nDecimals, BOOL bTrim, BOOL bUnitName) {
  if (nUnit < 0 || nUnit > 2) nUnit = 2;
  const UNIT_DEF& unit = kUnits[nUnit];
  if (nDecimals < 0) nDecimals = unit.nDecimals;
  CString sText;
  sText.Format("%.*f", nDecimals, fValue / unit.fPerUnit);
  if (bTrim && sText.Find('.') != -1) {
    sText.TrimRight('0');
    sText.TrimRight('.');
  }
  if (bUnitName) sText += unit.pszName;
  return sText;
}
