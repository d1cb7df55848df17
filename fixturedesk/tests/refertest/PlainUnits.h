// Board units written as whole numbers, for the comparison stages' tests and benchmarks.
#pragma once

#include <IUnitInfo.h>

namespace rttest {

/// Board units as whole numbers.
class CPlainUnits : public IUnitInfo {
public:
  void SetUnit(UINT) override {}
  UINT GetUnit() override { return 0; }
  double GetUnitScale(UINT) override { return 1.0; }
  UINT GetUnitDecimal(UINT*, UINT) override { return 0; }
  CString ValueToString(long nValue, UINT, UINT, BOOL, BOOL) override {
    CString s;
    s.Format("%ld", nValue);
    return s;
  }
  long ValueFromUnit(double dValue, UINT) override { return static_cast<long>(dValue); }
  void SetUnitInfoWnd(IUnitInfoWnd*) override {}
  void AbsToUserXY(POINT*) override {}
  void UserToAbsXY(POINT*) override {}
};

}  // namespace rttest
