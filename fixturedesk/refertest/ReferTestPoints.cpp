// The test-point reference: test points and kinds from the reference nails.
#include "refertest/Function_ReferTest.h"

BOOL CFunction_ReferTest::ReferTestPts(IFunctionModuleInfo*, BOOL, BOOL) {
  return TRUE;
}

BOOL CFunction_ReferTest::ReferTestPts_Side(IFunctionModuleInfo*, REF_SIDE&, CArray<int, int>&, BOOL, BOOL) {
  return TRUE;
}

void CFunction_ReferTest::CollectRefItems_Layer(ITestLayer*, CPtrArray&) {}

BOOL CFunction_ReferTest::MatchRefItems(IFunctionModuleInfo*, REF_SIDE&, CArray<int, int>&) {
  return TRUE;
}

IPad* CFunction_ReferTest::FindNetPad(CPtrArray&) {
  return nullptr;
}

void CFunction_ReferTest::OutputNailPosDiff(CPtrArray&, CArray<int, int>&, ITestLayer*, BOOL) {}
