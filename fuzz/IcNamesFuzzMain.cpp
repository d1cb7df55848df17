// The libFuzzer target over the typed part-name lists. It links only the list's reader and the
// platform's strings; a broken contract aborts, so the fuzzer keeps the input.
#include <cstdlib>

#include "IcNamesTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* pData, size_t nSize) {
  if (vxfuzz::RunIcNames(pData, nSize) == vxfuzz::LoadResult::ContractBroken) std::abort();
  return 0;
}
