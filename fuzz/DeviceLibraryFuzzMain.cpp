// The libFuzzer target over the device library reader; a broken contract aborts, so the fuzzer
// keeps the input.
#include <cstdlib>

#include "DeviceLibraryTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* pData, size_t nSize) {
  if (vxfuzz::RunDeviceLibrary(pData, nSize) == vxfuzz::LoadResult::ContractBroken) std::abort();
  return 0;
}
