// The libFuzzer target over the SMD offset text. It links only the text's reader and the
// platform's strings; a broken contract aborts, so the fuzzer keeps the input.
#include <cstdlib>

#include "SmdOffsetTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* pData, size_t nSize) {
  if (vxfuzz::RunSmdOffsetText(pData, nSize) == vxfuzz::LoadResult::ContractBroken) std::abort();
  return 0;
}
