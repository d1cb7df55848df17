// SerializeRecordVersion: a record newer than the reader is refused before anything of it is
// read.
#include "ArchiveVersion.h"

#include <base/Archive.h>

BOOL SerializeRecordVersion(CArchive& ar, int nCurrent, int* pStored) {
  if (ar.IsStoring()) {
    ar << nCurrent;
    *pStored = nCurrent;
    return TRUE;
  }
  ar >> *pStored;
  return *pStored >= 0 && *pStored <= nCurrent;
}
