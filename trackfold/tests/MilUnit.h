// A unit converter that shows board units (1/100000 inch) in mil with two decimals.
#pragma once

#include <IUnitInfo.h>

#include <cmath>

// Converts between board units and mil at a fixed 100 units per mil, so that tests can compare
// dialog texts: 4200 shown with two decimals is "42.00", and 12.5 read back is 1250. Asking for
// another unit changes nothing.
class CMilUnit : public IUnitInfo {
public:
  void SetUnit(UINT) override {}
  UINT GetUnit() override { return 2; }
  double GetUnitScale(UINT) override { return 100.0; }
  UINT GetUnitDecimal(UINT* pMultiplier, UINT) override {
    if (pMultiplier != nullptr) *pMultiplier = 100;
    return 2;
  }
  CString ValueToString(long nValue, UINT, UINT nDecimal, BOOL, BOOL) override {
    CString s;
    s.Format("%.*f", static_cast<int>(nDecimal), nValue / 100.0);
    return s;
  }
  long ValueFromUnit(double dValue, UINT) override { return std::lround(dValue * 100.0); }
  void SetUnitInfoWnd(IUnitInfoWnd*) override {}
  void AbsToUserXY(POINT*) override {}
  void UserToAbsXY(POINT*) override {}
};
