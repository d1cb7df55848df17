// SerializeVersion: the version word that opens every stored object of the model. Storing
// writes the current version; loading reads the stored one into nVersion and refuses (FALSE) a
// version above the current one, written by newer software.
#pragma once

#include <base/Archive.h>

inline BOOL SerializeVersion(CArchive& ar, UINT nCurrent, UINT& nVersion) {
  if (ar.IsStoring()) {
    ar << nCurrent;
    return TRUE;
  }
  ar >> nVersion;
  return nVersion <= nCurrent;
}
