// The libFuzzer target over the NAR files. It links the tester-output library and the board
// model; a broken promise aborts, so the fuzzer keeps the input.
#include <cstdlib>

#include "NarTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* pData, size_t nSize) {
  if (vxfuzz::RunNarRead(pData, nSize) == vxfuzz::LoadResult::ContractBroken) std::abort();
  return 0;
}
