// CFolderBrowser: the folder choice of the import libraries, on the platform's folder picker.
// The caller may give the folder it starts in and a title; without a folder it starts in the
// process's current directory.
#pragma once

#include <base/String.h>
#include <base/WinTypes.h>

#include "platform_uiExport.h"

class CWnd;

class PLATFORM_UI_API CFolderBrowser {
public:
  explicit CFolderBrowser(CWnd* pOwner = nullptr);

  /// IDOK with the chosen folder in m_sPath, or IDCANCEL with m_sPath unchanged.
  INT_PTR DoModal();

  CString m_sPath;   ///< the folder to start in, and the chosen folder
  CString m_sTitle;  ///< the text shown above the folders

private:
  CWnd* m_pOwner;
};
