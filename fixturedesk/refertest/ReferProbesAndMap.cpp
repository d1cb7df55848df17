// The probe and map update of one side from the reference nails.
#include "refertest/Function_ReferTest.h"

void CFunction_ReferTest::UpdateProbesFromRef(REF_SIDE&, IProbeDB*) {}

void CFunction_ReferTest::UpdateMapFromRef(REF_SIDE&, IFunctionModuleInfo*) {}

void CFunction_ReferTest::LinkPadsToRef(REF_SIDE&) {}

int CFunction_ReferTest::FindProbeType(IProbeDB*, int, int, int, int, int) {
  return -1;
}

void CFunction_ReferTest::CountUnits(ILayerList*, int& nPlain, int& nMirrored) {
  nPlain = 1;
  nMirrored = 0;
}
