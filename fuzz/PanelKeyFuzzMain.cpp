// One libFuzzer target over the panel file reader or the key file: the run named by
// VX_FUZZ_RUN. A broken contract aborts, so the fuzzer keeps the input.
#include <cstdlib>

#include "PanelKeyTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* pData, size_t nSize) {
  if (vxfuzz::VX_FUZZ_RUN(pData, nSize) == vxfuzz::LoadResult::ContractBroken) std::abort();
  return 0;
}
