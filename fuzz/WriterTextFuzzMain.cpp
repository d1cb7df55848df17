// The libFuzzer target over the tester writers' text operations; a broken promise aborts, so
// the fuzzer keeps the input.
#include <cstdlib>

#include "WriterTextTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* pData, size_t nSize) {
  if (vxfuzz::RunWriterText(pData, nSize) == vxfuzz::LoadResult::ContractBroken) std::abort();
  return 0;
}
