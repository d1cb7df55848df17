// The range of a typed length or coordinate as a person is told it: its ends, real bounds in
// board units, given in the display unit with the unit's places and name.
#pragma once

#include <IUnitInfo.h>
#include <base/String.h>

/// The display unit's name ("mil", "mm", "Inch"); empty without unit services.
inline CString CurrentUnitName(IUnitInfo* pUnitInfo) {
  if (pUnitInfo == nullptr) return CString();
  const CString sPlain = pUnitInfo->ValueToString(0, kCurrentUnit, 0, FALSE, FALSE);
  return pUnitInfo->ValueToString(0, kCurrentUnit, 0, TRUE, FALSE).Mid(sPlain.GetLength());
}

/// The places the display unit shows; board units (no unit services) have none.
inline int CurrentUnitPlaces(IUnitInfo* pUnitInfo) {
  return pUnitInfo != nullptr ? static_cast<int>(pUnitInfo->GetUnitDecimal(nullptr, kCurrentUnit)) : 0;
}

/// fBoard board units in the display unit, unrounded.
inline double InCurrentUnit(IUnitInfo* pUnitInfo, double fBoard) {
  return pUnitInfo != nullptr ? fBoard / pUnitInfo->GetUnitScale(kCurrentUnit) : fBoard;
}
