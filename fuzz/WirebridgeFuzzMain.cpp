// The libFuzzer targets over the fixture converters' readers (VX_FUZZ_RUN names the run). They
// link only the converter library and the board model; a broken contract aborts, so the fuzzer
// keeps the input.
#include <cstdlib>

#include "WirebridgeTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* pData, size_t nSize) {
  if (vxfuzz::VX_FUZZ_RUN(pData, nSize) == vxfuzz::LoadResult::ContractBroken) std::abort();
  return 0;
}
