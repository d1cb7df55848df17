// CTestPad: the test pad of test layers (type code 12).
#pragma once

#include <boardkeep/ITestPad.h>

#include "model/ict/TestPadBase.h"

class CTestPad : public CTestPadBase<ITestPad, OBJ_TESTPAD> {
public:
  CString* GetTypeName(CString* pName) override;
  void CopyFrom(IFeature* pSource) override;
  IFeature* Clone() override;
};
