// The libFuzzer target over the press-bar component list. It links only the probe library's
// reader and the board model; an entry that names no part aborts, so the fuzzer keeps the input.
#include <cstdlib>

#include "PressBarTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* pData, size_t nSize) {
  if (vxfuzz::RunPressBarList(pData, nSize) == vxfuzz::LoadResult::ContractBroken) std::abort();
  return 0;
}
