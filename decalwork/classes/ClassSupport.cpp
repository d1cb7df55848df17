// The shared pieces of the component class commands.
#include "classes/ClassSupport.h"

#include <base/Exception.h>
#include <base/File.h>

// Empties pBytes, then appends the file in blocks of 64 KiB until Read returns 0; after a failed
// read the blocks already appended stay in pBytes.
BOOL ReadWholeFile(const CString& sPath, std::string* pBytes) {
  pBytes->clear();
  CFile file;
  if (sPath.IsEmpty() || !file.Open(sPath, CFile::modeRead | CFile::typeBinary)) return FALSE;
  try {
    std::string buffer(size_t{1} << 16, '\0');
    for (UINT n = 0; (n = file.Read(buffer.data(), static_cast<UINT>(buffer.size()))) > 0;)
      pBytes->append(buffer, 0, n);
  } catch (CException* e) {
    e->Delete();
    return FALSE;
  }
  return TRUE;
}
