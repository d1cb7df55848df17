// Fuzz target: Fire 9xxx identification of any bytes, then a Fire read into the counting image
// with the format found, or, when refused, with a format the first byte chooses.
#include "FuzzFile.h"
#include "gerber/GerberFire.h"
#include "testing/CountingSink.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  if (nSize == 0) return 0;
  static FuzzFile file;
  const uint8_t nChoice = pData[0];
  const char* pszPath = file.Fill(pData + 1, nSize - 1);
  if (!pszPath) return 0;
  _FILE_FORMAT_INFO format = {
      2 + (nChoice & 3), 3 + ((nChoice >> 2) & 3), (nChoice >> 4) & 1, 1, (nChoice >> 5) & 3, (nChoice >> 7) & 1, 0, 0};
  IImportFire9XXX* pIdentifier = CreateIImportFire9XXX();
  pIdentifier->Identify(pszPath, 0, &format, nullptr);
  pIdentifier->Release();
  CCountingImage sink;
  sink.SetFileFormat(&format);
  IImportFire9XXX* pReader = CreateIImportFire9XXX();
  pReader->Import(pszPath, &sink);
  pReader->Release();
  return 0;
}
