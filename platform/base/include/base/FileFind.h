// CFileFind: the entries of a folder that match a wildcard pattern.
//
// FindFile("dir/*.asc") lists the entries of "dir" whose names match the last component:
// '*' is any run of characters, '?' one character, letters match without regard to ASCII
// case, and a pattern ending in ".*" also matches names with no extension ("*.*" matches
// everything), as on Windows. "." and ".." are listed like any other entry (see IsDots).
// Entries come in a fixed order (names compared with ASCII case folded), so "the last one
// found" is the same on every machine. A path without wildcards finds that one entry.
//
// Usage, as with MFC: BOOL more = find.FindFile(p); while (more) { more = find.FindNextFile();
// ... find.GetFileName() ... }
#pragma once

#include <base/String.h>
#include <base/Time.h>
#include <base/WinTypes.h>

#include <vector>

#include "platform_baseExport.h"

class PLATFORM_BASE_API CFileFind {
public:
  CFileFind();
  virtual ~CFileFind();

  // Starts a search ('\' separators accepted; nullptr means "*.*" in the current folder);
  // FALSE when nothing matches.
  virtual BOOL FindFile(LPCTSTR pstrName = nullptr, DWORD dwUnused = 0);
  // Steps to the next entry; FALSE when that entry is the last one (its data is still valid).
  virtual BOOL FindNextFile();
  void Close();

  // The name, the folder with the name, and the name without its extension.
  CString GetFileName() const;
  CString GetFilePath() const;
  CString GetFileTitle() const;
  // The searched folder, ending with '/' (empty for the current folder).
  CString GetRoot() const { return m_strRoot; }
  ULONGLONG GetLength() const;
  BOOL GetLastWriteTime(CTime& refTime) const;
  BOOL IsDirectory() const;
  BOOL IsDots() const;
  // TRUE when the entry has all the FILE_ATTRIBUTE_* flags of `dwMask`.
  BOOL MatchesMask(DWORD dwMask) const;

  // The wildcard rule of FindFile on one name.
  static BOOL MatchesPattern(LPCTSTR pszName, LPCTSTR pszPattern);

private:
  struct Entry {
    CString strName;
    ULONGLONG nLength;
    DWORD dwAttributes;
    time_t tmLastWrite;
  };
  const Entry* Current() const;

  std::vector<Entry> m_entries;
  int m_nIndex = -1;
  CString m_strRoot;
};
