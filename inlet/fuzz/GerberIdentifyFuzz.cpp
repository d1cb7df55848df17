// Fuzz target: identification of any bytes, then, as the import dialog does, a read with the
// format found.
#include "FuzzFile.h"
#include "gerber/GerberImport.h"
#include "testing/CountingSink.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  static FuzzFile file;
  const char* pszPath = file.Fill(pData, nSize);
  if (!pszPath) return 0;
  CGerberImport reader;
  bool bStated = false;
  _FILE_FORMAT_INFO format{};
  if (!reader.Identify(pszPath, -1, bStated, &format, nullptr)) return 0;
  CCountingImage sink;
  sink.SetFileFormat(&format);
  CGerberImport importer;
  importer.Import(pszPath, &sink);
  return 0;
}
