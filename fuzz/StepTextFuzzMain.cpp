// The libFuzzer targets over the step writers' user texts, one executable each (VX_FUZZ_RUN);
// a broken promise aborts, so the fuzzer keeps the input.
#include <cstdlib>

#include "StepTextTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* pData, size_t nSize) {
  if (vxfuzz::VX_FUZZ_RUN(pData, nSize) == vxfuzz::LoadResult::ContractBroken) std::abort();
  return 0;
}
