// CDrawUnitInfo: the drawing engine's own value-to-text conversion in a display unit (0 inch,
// 1 mm, 2 mil), made on the stack with its current unit.
#pragma once

#include <base/String.h>
#include <base/WinTypes.h>

class CDrawUnitInfo {
public:
  explicit CDrawUnitInfo(int nUnit) : m_nUnit(nUnit) {}

  /// The value (board units) as text in nUnit (-1: the current unit) with nDecimals (-1: the
  /// unit's default), trailing zeros trimmed when bTrim, followed by the unit name ("Inch",
  /// "mm", "mil") when bUnitName.
  CString ToString(double fValue, int nUnit, int nDecimals, BOOL bTrim, BOOL bUnitName) const;

private:
  int m_nUnit;
};
