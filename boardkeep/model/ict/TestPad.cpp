// CTestPad: the test pad of test layers.
#include "model/ict/TestPad.h"

#include <boardkeep/ICreateGraphicObj.h>

// Gives the plain test pad its type name and its copying, with the field work left to CopyPadFrom.
CString* CTestPad::GetTypeName(CString* pName) {
  *pName = "TestPad";
  return pName;
}

void CTestPad::CopyFrom(IFeature* pSource) {
  auto* pPad = dynamic_cast<CTestPad*>(pSource);
  if (pPad != nullptr && pPad != this) CopyPadFrom(pPad);
}

IFeature* CTestPad::Clone() {
  ITestPad* pClone = GetICreateGraphicObj()->CreateTestPad();
  // A null from the factory is passed on.
  if (pClone != nullptr) pClone->CopyFrom(this);
  return pClone;
}
