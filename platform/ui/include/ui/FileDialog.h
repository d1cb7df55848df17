// CFileDialog: the open and save dialogs ("Text (*.txt)|*.txt||" filters, default extension,
// initial folder, overwrite prompt, multiple selection) through the prompt service.
#pragma once

#include <base/Prompt.h>
#include <ui/Wnd.h>

#include <vector>

#include "platform_uiExport.h"

// The dialog's fields a caller may set before DoModal. lpstrFilter, when set, replaces the
// constructor's filter: pairs of NUL-ended name and pattern, ended by an empty name. lpstrFile,
// when set, is the proposed name and receives the chosen path (at most nMaxFile - 1 bytes).
struct OPENFILENAME {
  DWORD Flags = 0;
  LPCTSTR lpstrInitialDir = nullptr;
  LPCTSTR lpstrTitle = nullptr;
  DWORD nFilterIndex = 1;
  LPCTSTR lpstrFilter = nullptr;
  DWORD nMaxCustFilter = 0;
  LPTSTR lpstrFile = nullptr;
  DWORD nMaxFile = 0;
  LPCTSTR lpstrDefExt = nullptr;
};

class PLATFORM_UI_API CFileDialog {
public:
  CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt = nullptr, LPCTSTR lpszFileName = nullptr,
              DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCTSTR lpszFilter = nullptr,
              CWnd* pParentWnd = nullptr);
  virtual ~CFileDialog() = default;

  /// IDOK with the chosen path(s), or IDCANCEL.
  virtual INT_PTR DoModal();

  CString GetPathName() const;
  CString GetFileName() const;
  CString GetFileExt() const;
  CString GetFileTitle() const;
  CString GetFolderPath() const;
  POSITION GetStartPosition() const;
  CString GetNextPathName(POSITION& pos) const;

  OPENFILENAME m_ofn;

private:
  BOOL m_bOpen;
  CString m_sDefExt;
  CString m_sFileName;
  CString m_sFilter;
  CWnd* m_pParent;
  std::vector<CString> m_paths;
};
