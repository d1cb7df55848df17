// The name the readers' messages give a file: its path without the folder, whichever separator
// the path uses.
#pragma once

#include <base/String.h>
#include <corekit/TextLineFile.h>

#include <algorithm>

inline CString ReaderFileName(const CString& sPath) {
  return sPath.Mid(std::max(sPath.ReverseFind('/'), sPath.ReverseFind('\\')) + 1);
}

/// Tells the reader's error sink that the line source or the regular file (corekit/RegularFile.h)
/// refused the path as no regular file ("name: Not a regular file, not read"); says nothing when
/// the open failed otherwise.
template <class SOURCE, class SINK>
void LogRefusedFile(const SOURCE& file, const CString& sPath, SINK* pSink) {
  if (pSink != nullptr && file.IsNotRegular())
    pSink->InputErrorLog(CTextLineFile::NotRegularMessage(ReaderFileName(sPath)));
}
