// The outputs of one converter run saved as a whole.
#include "text/SaveAll.h"

#include <base/Exception.h>
#include <base/SaveFile.h>

namespace {

BOOL SaveFrom(size_t nIndex, const std::vector<CString>& paths, std::vector<CFile*>& files, const RunWriter& write,
              CString& sFailed, bool& bWriterRefused) {
  if (nIndex == paths.size()) {
    const BOOL bWritten = write(files);
    bWriterRefused = !bWritten;
    return bWritten;
  }
  CException* pError = nullptr;
  const BOOL bSaved = SaveFileReplacing(
      paths[nIndex],
      [&](CFile& file) {
        files.push_back(&file);
        const BOOL bInner = SaveFrom(nIndex + 1, paths, files, write, sFailed, bWriterRefused);
        files.pop_back();
        return bInner;
      },
      &pError);
  if (pError != nullptr) pError->Delete();
  // The innermost failure names the file; a refusal of the writer names none.
  if (!bSaved && sFailed.IsEmpty() && !bWriterRefused) sFailed = paths[nIndex];
  return bSaved;
}

}  // namespace

BOOL SaveRunFiles(const std::vector<CString>& paths, const RunWriter& write, CString& sFailed) {
  sFailed.Empty();
  std::vector<CFile*> files;
  bool bWriterRefused = false;
  return SaveFrom(0, paths, files, write, sFailed, bWriterRefused);
}
