// IUnitInfo: the display unit (0 inch, 1 mm, 2 mil) and the conversions between board units
// (1/100000 inch) and the texts shown to the user. A unit argument of -1 means the current
// unit. Not reference counted: the system manager owns it.
#pragma once

#include <base/String.h>
#include <base/WinTypes.h>

class IUnitInfoWnd;

/// The unit argument that means the current unit.
inline constexpr UINT kCurrentUnit = static_cast<UINT>(-1);
/// The decimals argument that means the unit's own number of decimals.
inline constexpr UINT kUnitDecimals = static_cast<UINT>(-1);

class IUnitInfo {
public:
  virtual void SetUnit(UINT nUnit) = 0;
  virtual UINT GetUnit() = 0;
  /// Board units per display unit.
  virtual double GetUnitScale(UINT nUnit) = 0;
  /// Decimals shown; pMultiplier, when given, receives the unit's multiplier.
  virtual UINT GetUnitDecimal(UINT* pMultiplier, UINT nUnit) = 0;
  /// nValue in the unit with nDecimal decimals (-1: the unit's own), optionally followed by the
  /// unit's name and with trailing zeros after the point removed.
  virtual CString ValueToString(long nValue, UINT nUnit, UINT nDecimal, BOOL bUnitName, BOOL bTrimZero) = 0;
  /// dValue in the unit as board units, rounded.
  virtual long ValueFromUnit(double dValue, UINT nUnit) = 0;
  /// The window told when the unit changes.
  virtual void SetUnitInfoWnd(IUnitInfoWnd* pWnd) = 0;
  /// Board point to user coordinates in place, when the view shows user coordinates.
  virtual void AbsToUserXY(POINT* pPt) = 0;
  virtual void UserToAbsXY(POINT* pPt) = 0;

  virtual ~IUnitInfo() = default;
};

// IUnitInfoWnd: a window that shows the current unit's name.
class IUnitInfoWnd {
public:
  virtual void UpdateUnitStr() = 0;

protected:
  virtual ~IUnitInfoWnd() = default;
};
