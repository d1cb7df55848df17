// One libFuzzer target over an import: the reader named by VX_FUZZ_RUN into a board. A fault
// shows as a sanitizer report, an exhausted memory limit or a timeout, which the fuzzer keeps.
#include VX_FUZZ_HEADER

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* pData, size_t nSize) {
  vxfuzz::VX_FUZZ_RUN(pData, nSize);
  return 0;
}
