// The output folder of a converter: whether it exists, and the paths of the files it receives.
#pragma once

#include <base/Path.h>
#include <base/String.h>
#include <base/WinTypes.h>

// The position of the path's last separator, -1 when it has none.
inline int LastSeparator(const CString& sPath) {
  const int nSlash = sPath.ReverseFind('/');
  const int nBackslash = sPath.ReverseFind('\\');
  return nSlash > nBackslash ? nSlash : nBackslash;
}

inline bool FolderExists(const CString& sFolder) {
  const DWORD nAttributes = GetFileAttributes(sFolder);
  return nAttributes != INVALID_FILE_ATTRIBUTES && (nAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

/// The folder and a fixed file name, with one separator between them.
inline CString JoinPath(const CString& sFolder, const char* pszName) {
  const bool bEndsWithSeparator =
      !sFolder.IsEmpty() && (sFolder[sFolder.GetLength() - 1] == '/' || sFolder[sFolder.GetLength() - 1] == '\\');
  return sFolder + (bEndsWithSeparator ? "" : "/") + pszName;
}
