// The libFuzzer target over the package recognition engine and the placement search; a broken
// contract aborts, so the fuzzer keeps the input.
#include <cstdlib>

#include "PatternTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* pData, size_t nSize) {
  if (vxfuzz::RunPatternMatch(pData, nSize) == vxfuzz::LoadResult::ContractBroken) std::abort();
  return 0;
}
