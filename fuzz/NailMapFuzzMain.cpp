// The libFuzzer target over the nail correspondence files. It links the wiring-map library and
// the board model; a broken promise aborts, so the fuzzer keeps the input.
#include <cstdlib>

#include "NailMapTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* pData, size_t nSize) {
  if (vxfuzz::RunNailMap(pData, nSize) == vxfuzz::LoadResult::ContractBroken) std::abort();
  return 0;
}
