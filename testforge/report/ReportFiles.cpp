// Paths, safe names, time stamps and the all-or-nothing saving of the report writers.
#include "ReportFiles.h"

#include <base/Path.h>
#include <base/Prompt.h>
#include <base/ResourceScope.h>

#include <filesystem>
#include <optional>
#include <string>

#include "res/TestforgeResource.h"

namespace {

// The position of the dot that starts the extension of the last component; -1 without one.
int ExtensionDot(const CString& sPath) {
  const int nDot = sPath.ReverseFind('.');
  const int nSeparator = std::max(sPath.ReverseFind('\\'), sPath.ReverseFind('/'));
  // For "C:\a.b\out" the dot is at 4 and the last separator at 6, so the dot belongs to a folder
  // and the result is -1. With neither present both are -1, which also gives -1.
  return nDot > nSeparator ? nDot : -1;
}

std::optional<std::string> ReadOld(const CString& sPath) {
  std::string bytes;
  int nErrno = 0;
  if (!vx::ReadRegularFile(sPath, bytes, nErrno)) return std::nullopt;
  return bytes;
}

}  // namespace

CString PathWithoutExtension(const CString& sPath) {
  const int nDot = ExtensionDot(sPath);
  return nDot < 0 ? sPath : sPath.Left(nDot);
}

CString PathWithSuffix(const CString& sPath, const char* pszSuffix) {
  const int nDot = ExtensionDot(sPath);
  if (nDot < 0) return sPath + pszSuffix;
  return sPath.Left(nDot) + pszSuffix + sPath.Mid(nDot);
}

CString FieldName(const CString& sName) {
  CString s = sName;
  for (int i = 0; i < s.GetLength(); ++i) {
    // Without the cast, bytes from 0x80 up could be negative where char is signed and would be
    // replaced as control characters.
    const auto c = static_cast<unsigned char>(s[i]);
    if (c <= ' ' || c == '"' || c == 0x7F) s.SetAt(i, '_');
  }
  return s;
}

CString LineText(const CString& sText) {
  // Unlike FieldName, this keeps blanks and double quotes.
  CString s = sText;
  for (int i = 0; i < s.GetLength(); ++i)
    if (static_cast<unsigned char>(s[i]) < ' ' || s[i] == 0x7F) s.SetAt(i, '_');
  return s;
}

BOOL SaveFileSet(const std::vector<REPORT_FILE>& files, int* pFailed) {
  std::vector<std::optional<std::string>> old;
  // All old contents are read before the first save, because a saved file no longer has them. They
  // stay in memory until the function returns.
  for (const REPORT_FILE& file : files) old.push_back(ReadOld(file.sPath));
  for (size_t i = 0; i < files.size(); ++i) {
    if (SaveFileReplacing(files[i].sPath, *files[i].pText)) continue;
    // Undoes the files before the failed one. If the third of three fails, i is 2, files 0 and 1
    // are rolled back and *pFailed becomes 2.
    for (size_t k = 0; k < i; ++k) {
      if (old[k]) {
        SaveFileReplacing(files[k].sPath, old[k]->data(), old[k]->size());
      } else {
        std::error_code error;
        // The error_code overload keeps a failed removal from throwing and cutting the rollback
        // short.
        std::filesystem::remove(std::string(vx::NormalizePath(files[k].sPath).GetString()), error);
      }
    }
    if (pFailed != nullptr) *pFailed = static_cast<int>(i);
    return FALSE;
  }
  return TRUE;
}

void ReportOpenFailure(const CString& sPath) {
  CResourceScope scope(TestforgeResources());
  AfxMessageBox(TestforgeString(IDS_TESTFORGE_OPEN_FILE_FAIL) + "\n" + sPath, MB_OK | MB_ICONERROR);
}

std::tm LocalNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local = {};
  // Fills the caller's own struct instead of the shared buffer of localtime. tm_year counts from
  // 1900 and tm_mon from 0.
  localtime_r(&now, &local);
  return local;
}
