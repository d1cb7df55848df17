// One libFuzzer target of the CAD design import: the run named by VX_FUZZ_TARGET. These targets
// need only the import library, not the board model the other loads link. A broken contract
// aborts, so the fuzzer keeps the input.
#include <cstdlib>

#include "BoardfeedTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* pData, size_t nSize) {
  static const vxfuzz::LOAD_TARGET* pTarget = vxfuzz::FindCadTarget(VX_FUZZ_TARGET);
  if (pTarget->pfnRun(pData, nSize) == vxfuzz::LoadResult::ContractBroken) std::abort();
  return 0;
}
