// Fuzz target: Excellon identification of any bytes, then, as the import dialog does, a read
// with the format found.
#include "FuzzFile.h"
#include "drill/ExcellonImport.h"
#include "testing/CountingDrill.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  static FuzzFile file;
  const char* pszPath = file.Fill(pData, nSize);
  if (!pszPath) return 0;
  CExcellonImport reader;
  _FILE_FORMAT_INFO format = kDefaultFileFormat;
  if (!reader.Identify(pszPath, -1, &format, nullptr)) return 0;
  CCountingDrill drill;
  drill.SetFileFormat(&format);
  CExcellonImport importer;
  importer.ImportToDrill(pszPath, &drill);
  return 0;
}
