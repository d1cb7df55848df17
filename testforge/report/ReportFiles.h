// What the report writers share about their files: the base name of a chosen path (its
// extension cut only in the last path component), a suffix put before the extension, names
// made safe for a quoted or tab-separated field, the date stamp of a file's header, and saving
// a set of files so that either all of them are replaced or none is.
#pragma once

#include <base/SaveFile.h>
#include <base/String.h>

#include <ctime>
#include <vector>

/// The path without the extension of its last component ("C:\a.b\out" stays as it is).
CString PathWithoutExtension(const CString& sPath);
/// The path with sSuffix put before the extension of its last component, or appended when it
/// has none ("board.txt" -> "board-cs.txt", "out" -> "out-cs").
CString PathWithSuffix(const CString& sPath, const char* pszSuffix);
/// Blanks, tabs, line ends and other control characters, and double quotes, become '_'.
CString FieldName(const CString& sName);

/// Tabs, line ends and other control characters become '_', so the text stays on its line.
CString LineText(const CString& sText);

/// One file of a set: its path and its whole text.
struct REPORT_FILE {
  CString sPath;
  const COutputText* pText;
};

/// Saves every file of the set through a temporary beside it. When one fails, the files saved
/// before it get their old content back (or are removed when they did not exist), so no file of
/// the set is new; the index of the failed file goes into *pFailed. TRUE when all are saved.
BOOL SaveFileSet(const std::vector<REPORT_FILE>& files, int* pFailed);

/// Shows "Fail to open file!" with the name in a message box.
void ReportOpenFailure(const CString& sPath);

/// The local time now.
std::tm LocalNow();
