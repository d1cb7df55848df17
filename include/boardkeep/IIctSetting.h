// IIctSetting: the two workstation options of the test-point commands, kept in the registry
// rather than in the job: the NC-pin test option and test points on vias from both sides.
#pragma once

#include <base/WinTypes.h>

class IIctSetting {
public:
  virtual LONG AddRef() = 0;
  virtual LONG Release() = 0;
  virtual LONG GetRefCount() = 0;

  virtual void SetNcPinTest(int nValue) = 0;
  virtual int GetNcPinTest() = 0;
  virtual void SetTPviaBothSide(BOOL bValue) = 0;
  virtual BOOL GetTPviaBothSide() = 0;

  virtual ~IIctSetting() = default;
};
