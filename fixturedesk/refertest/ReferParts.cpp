// The component reference: the board's components rebuilt from the reference test parts.
#include "refertest/Function_ReferTest.h"

BOOL CFunction_ReferTest::ReferParts(IFunctionModuleInfo*) {
  return TRUE;
}

BOOL CFunction_ReferTest::ReferParts_Side(IFunctionModuleInfo*, IPartManager*, IIctPhysicLayer*, IIctPhysicLayer*,
                                          ITestLayer*, CSearchPadByPos&, CSearchPadByPos*) {
  return TRUE;
}

void CFunction_ReferTest::OutputPinPosDiff(CPtrArray&, CPtrArray&, CPtrArray&, CArray<int, int>&, CString, int, BOOL) {}
