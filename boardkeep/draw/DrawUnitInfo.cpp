// CDrawUnitInfo: board units to text in inch, mm or mil, through the model's rule.
#include "DrawUnitInfo.h"

#include "model/UnitText.h"

CString CDrawUnitInfo::ToString(double fValue, int nUnit, int nDecimals, BOOL bTrim, BOOL bUnitName) const {
  return BoardValueToText(fValue, nUnit == -1 ? m_nUnit : nUnit, nDecimals, bTrim, bUnitName);
}
