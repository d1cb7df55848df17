// ITestFoot: one pin of a test part: a test pad with a foot number and an other-side mark.
#pragma once

#include <boardkeep/ITestPad.h>

class ITestFoot : public ITestPad {
public:
  virtual void SetFootNo(int nNo) = 0;
  virtual int GetFootNo() = 0;
  virtual void SetOtherSide(BOOL bOtherSide) = 0;
  virtual BOOL IsOtherSide() = 0;
};
