// The libFuzzer target over the scan-edge texts; a broken contract aborts, so the fuzzer keeps
// the input.
#include <cstdlib>

#include "ScanEdgeTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* pData, size_t nSize) {
  if (vxfuzz::RunScanEdge(pData, nSize) == vxfuzz::LoadResult::ContractBroken) std::abort();
  return 0;
}
