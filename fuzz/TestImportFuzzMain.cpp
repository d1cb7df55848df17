// One libFuzzer target over a fixture-list import: the run named by VX_FUZZ_RUN. A broken
// contract aborts, so the fuzzer keeps the input.
#include <cstdlib>

#include "TestImportTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* pData, size_t nSize) {
  if (vxfuzz::VX_FUZZ_RUN(pData, nSize) == vxfuzz::LoadResult::ContractBroken) std::abort();
  return 0;
}
