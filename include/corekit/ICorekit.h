// ICorekit: the core helpers: the program folder, bounded copying, the string scrambler of the
// viewer documents, wildcard and list matching, number-text tests, the sorted integer set,
// column splitting, the folder picker and the document file-type registration.
#pragma once

#include <base/Collections.h>
#include <base/String.h>

#include "CorekitExport.h"

class CArchive;

/// Tells the caller of ICorekit::AddToSortArray what happened: code 0 inserted at nIndex, 1
/// appended (nIndex -1), 2 already present at nIndex.
typedef void (*SORT_ARRAY_NOTIFY)(int nIndex, UINT nCode, void* pContext);

class COREKIT_API ICorekit {
public:
  /// The version stamp that opens every object's archive record. Storing writes nCurVersion
  /// as a 4-byte number; loading reads the stored number into nVersion and answers FALSE when
  /// it is newer than nCurVersion.
  static BOOL Serialize_Version(CArchive& ar, UINT nCurVersion, UINT& nVersion);
  /// The folder of the running program, without a trailing separator.
  static CString GetAppPath();
  /// Copies at most nSize - 1 characters of the source and terminates the buffer.
  static void StringCopy(const CString& sSource, char* pBuffer, DWORD nSize);
  /// Scrambles letters and digits in place; DeEncryptString undoes it. Other bytes, those of
  /// multi-byte characters included, are kept.
  static void EncryptString(CString& sText);
  static void DeEncryptString(CString& sText);
  /// Matches the whole text against a pattern of "*" (any run) and "?" (one character).
  static bool MatchingString(const char* sText, const char* sPattern, bool bMatchCase);
  /// Matches the text against a comma-separated list of patterns: any of them (nAll = 0) or
  /// all of them; bInvert negates the outcome. A null text or list gives false.
  static bool MultiMatching(const char* sText, const char* sPatterns, int nAll, bool bInvert, bool bMatchCase);
  /// Not empty and only the digits 0-9.
  static bool IsIntText(const CString& sText);
  /// Not empty and only digits and points, with an optional leading sign.
  static bool IsDoubleText(const CString& sText);
  /// Inserts a value into a strictly ascending set, telling pNotify (may be null) what it did.
  static void AddToSortArray(CArray<int, int>& set, int nValue, SORT_ARRAY_NOTIFY pNotify, void* pContext);
  /// The index of the value in the set, or -1.
  static int FindInSortArray(const CArray<int, int>& set, int nValue);
  /// Appends the blank- or tab-separated columns of the line; returns the array's new size.
  /// The line is used as working storage.
  static int GetColStrings(CString& sLine, CStringArray& columns);
  /// Asks for a folder, starting at sFolder (the current folder when empty); TRUE with the
  /// chosen folder in sFolder, FALSE with sFolder unchanged.
  static BOOL ShowBrowseDirectoryDlg(CString& sFolder, const CString& sTitle);
  /// Registers a document type under HKEY_CLASSES_ROOT: its extension, type class, icon and
  /// open command.
  static void RegIcon(CString sAppName, CString sExtension, CString sIconFile, int nIconIndex);
};
