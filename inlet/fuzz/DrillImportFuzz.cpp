// Fuzz target: an Excellon read of any bytes into the counting drill layer or image, or a Sieb &
// Meyer 3000 read into the counting image. The first byte chooses the number format and the
// reader, the rest is the file.
#include "FuzzFile.h"
#include "drill/ExcellonImport.h"
#include "drill/SiebMeyerImport.h"
#include "testing/CountingDrill.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  if (nSize == 0) return 0;
  static FuzzFile file;
  const uint8_t nChoice = pData[0];
  const char* pszPath = file.Fill(pData + 1, nSize - 1);
  if (!pszPath) return 0;
  _FILE_FORMAT_INFO format = {
      2 + (nChoice & 3), 3 + ((nChoice >> 2) & 3), (nChoice >> 4) & 1, 1, (nChoice >> 5) & 3, 1, (nChoice >> 4) & 1, 0};
  CCountingDrill drill;
  drill.SetFileFormat(&format);
  switch (nChoice >> 7 | ((nChoice & 0x40) ? 2 : 0)) {
    case 0:
    case 1: {
      CExcellonImport reader;
      reader.ImportToDrill(pszPath, &drill);
      break;
    }
    case 2: {
      CExcellonImport reader;
      reader.ImportToImage(pszPath, &drill.m_answers);
      break;
    }
    default: {
      CSiebMeyerImport reader;
      reader.Import(pszPath, &drill.m_answers);
      break;
    }
  }
  return 0;
}
