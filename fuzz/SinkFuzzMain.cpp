// The libFuzzer target of the CAD import sink. A broken contract aborts, so the fuzzer keeps the
// input.
#include <cstdlib>

#include "SinkTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* pData, size_t nSize) {
  if (vxfuzz::RunImportSink(pData, nSize) == vxfuzz::LoadResult::ContractBroken) std::abort();
  return 0;
}
