// The libFuzzer target over the BOM imports; a broken contract aborts, so the fuzzer keeps the
// input.
#include <cstdlib>

#include "ListwiseTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* pData, size_t nSize) {
  if (vxfuzz::RunBomReport(pData, nSize) == vxfuzz::LoadResult::ContractBroken) std::abort();
  return 0;
}
