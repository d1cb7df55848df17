// One libFuzzer target over an import: the reader named by VX_FUZZ_RUN into a board. A fault
// shows as a sanitizer report, an exhausted memory limit, a timeout or a broken load contract,
// which the fuzzer keeps.
#include <cstdlib>

#include VX_FUZZ_HEADER

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* pData, size_t nSize) {
  if (vxfuzz::VX_FUZZ_RUN(pData, nSize) == vxfuzz::LoadResult::ContractBroken) std::abort();
  return 0;
}
