// One libFuzzer target: the load named by VX_FUZZ_TARGET. A broken load contract aborts, so the
// fuzzer keeps the input.
#include <cstdlib>

#include "LoadTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* pData, size_t nSize) {
  static const vxfuzz::LOAD_TARGET* pTarget = vxfuzz::FindTarget(VX_FUZZ_TARGET);
  if (pTarget->pfnRun(pData, nSize) == vxfuzz::LoadResult::ContractBroken) std::abort();
  return 0;
}
