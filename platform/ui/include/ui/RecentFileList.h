// CRecentFileList: the recently used files, newest first, kept in the application's profile
// (section "Recent File List", entries "File1"...), and shown in the File menu.
#pragma once

#include <base/Collections.h>
#include <base/String.h>

#include <functional>

#include "platform_uiExport.h"

class PLATFORM_UI_API CRecentFileList {
public:
  CRecentFileList(UINT nStart, LPCTSTR lpszSection, LPCTSTR lpszEntryFormat, int nSize);
  virtual ~CRecentFileList() = default;

  int GetSize() const { return m_nSize; }
  int GetCount() const { return static_cast<int>(m_files.GetSize()); }
  CString& operator[](int nIndex) { return m_files[nIndex]; }
  const CStringArray& GetFiles() const { return m_files; }

  /// Puts the path first (once); the oldest drops off when the list is full.
  virtual void Add(LPCTSTR lpszPathName);
  /// Removes entry nIndex; an index out of range changes nothing.
  virtual void Remove(int nIndex);
  virtual void ReadList();
  /// Stores the list; FALSE when the profile did not take all of it.
  virtual BOOL WriteList();
  /// Puts the path first in the list as the profile holds it now, so that files another program
  /// added meanwhile stay, and stores that; where the profile does not take it, the path is put
  /// first in this program's own list.
  void AddStored(LPCTSTR lpszPathName);
  /// Takes the path out of the list as the profile holds it now and stores that, as AddStored.
  void RemoveStored(LPCTSTR lpszPathName);
  /// The menu text of entry nIndex: "&1 path"; empty for an index out of range.
  CString GetMenuText(int nIndex) const;

  UINT m_nStart;

private:
  void ChangeStored(const std::function<void()>& change);
  /// Applies the change to the list as stored now and stores it; FALSE when the profile did not
  /// take all of it.
  BOOL StoreChange(const std::function<void()>& change);
  void RemovePath(LPCTSTR lpszPathName);

  CString m_strSectionName;
  CString m_strEntryFormat;
  int m_nSize;
  CStringArray m_files;
};
