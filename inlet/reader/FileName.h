// The name the readers' messages give a file: its path without the folder, whichever separator
// the path uses.
#pragma once

#include <base/String.h>

#include <algorithm>

inline CString ReaderFileName(const CString& sPath) {
  return sPath.Mid(std::max(sPath.ReverseFind('/'), sPath.ReverseFind('\\')) + 1);
}
