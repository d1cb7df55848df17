// The libFuzzer target over the IPC-D-356 netlist reader. It links only the CAM library and the
// board model; a broken contract aborts, so the fuzzer keeps the input.
#include <cstdlib>

#include "Ipc356Targets.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* pData, size_t nSize) {
  if (vxfuzz::RunIpc356(pData, nSize) == vxfuzz::LoadResult::ContractBroken) std::abort();
  return 0;
}
