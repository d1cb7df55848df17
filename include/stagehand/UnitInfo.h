// CUnitInfo: the display unit of a host, owned by its system manager. The unit starts as mil.
#pragma once

#include <IUnitInfo.h>

#include "StagehandExport.h"

class CSystemManager;

/// The display units; any other value reads as one board unit with two decimals.
enum UNIT_TYPE : UINT { UNIT_INCH = 0, UNIT_MM = 1, UNIT_MIL = 2 };

class STAGEHAND_API CUnitInfo : public IUnitInfo {
public:
  explicit CUnitInfo(CSystemManager* pOwner);

  void SetUnit(UINT nUnit) override;
  UINT GetUnit() override;
  double GetUnitScale(UINT nUnit) override;
  UINT GetUnitDecimal(UINT* pMultiplier, UINT nUnit) override;
  CString ValueToString(long nValue, UINT nUnit, UINT nDecimal, BOOL bUnitName, BOOL bTrimZero) override;
  long ValueFromUnit(double dValue, UINT nUnit) override;
  void SetUnitInfoWnd(IUnitInfoWnd* pWnd) override;
  void AbsToUserXY(POINT* pPt) override;
  void UserToAbsXY(POINT* pPt) override;

  /// "Inch", "mm", "mil", or empty for any other unit.
  void GetUnitName(CString& sName, UINT nUnit);

private:
  UINT Resolve(UINT nUnit) const;
  /// The board's user origin when the view shows user coordinates.
  BOOL GetUserOrigin(POINT& ptOrigin);

  UINT m_nUnit = UNIT_MIL;
  IUnitInfoWnd* m_pUnitInfoWnd = nullptr;
  CSystemManager* m_pOwner;
};
