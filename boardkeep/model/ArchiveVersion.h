// The version word that opens every stored object of the model. Storing writes the current
// version; loading reads the stored one and refuses (FALSE) a version above the current one,
// written by newer software.
#pragma once

#include <base/Archive.h>

/// Storing writes nCurrent as a 4-byte number and sets *pStored to it; loading reads the
/// stored version into *pStored and answers FALSE when it is newer than nCurrent or negative.
BOOL SerializeRecordVersion(CArchive& ar, int nCurrent, int* pStored);

inline BOOL SerializeVersion(CArchive& ar, UINT nCurrent, UINT& nVersion) {
  if (ar.IsStoring()) {
    ar << nCurrent;
    return TRUE;
  }
  ar >> nVersion;
  return nVersion <= nCurrent;
}
