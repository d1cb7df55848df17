// Fuzz target: an ACCEL import of any bytes into the counting sink. The import must answer and
// leave nothing behind whatever the file holds.
#include "FuzzFile.h"
#include "import/CadReaders.h"
#include "testing/CountingSink.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  static FuzzFile file;
  const char* pszPath = file.Fill(pData, nSize);
  if (!pszPath) return 0;
  CCountingSink sink;
  ImportAccel(pszPath, &sink);
  return 0;
}
