// Fuzz target: a Gerber read of any bytes into the counting image. The first byte chooses the
// number format and the dialect, the rest is the file.
#include "FuzzFile.h"
#include "gerber/GerberImport.h"
#include "testing/CountingSink.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  if (nSize == 0) return 0;
  static FuzzFile file;
  const uint8_t nChoice = pData[0];
  const char* pszPath = file.Fill(pData + 1, nSize - 1);
  if (!pszPath) return 0;
  _FILE_FORMAT_INFO format = {2 + (nChoice & 3),
                              3 + ((nChoice >> 2) & 3),
                              (nChoice >> 4) & 1,
                              1,
                              (nChoice >> 5) & 3,
                              (nChoice >> 7) & 1,
                              0,
                              (nChoice & 0x40) ? 1 : 0};
  CCountingImage sink;
  sink.SetFileFormat(&format);
  CGerberImport reader;
  if (nChoice & 0x80)
    reader.AsRs274D()->Import(pszPath, &sink);
  else
    reader.Import(pszPath, &sink);
  return 0;
}
