// CFolderPickerDialog: the folder picker, through the prompt service.
#pragma once

#include <base/Prompt.h>
#include <ui/FileDialog.h>

#include "platform_uiExport.h"

// Carries its own OPENFILENAME like CFileDialog but does not derive from it, and keeps a single
// folder string that both GetPathName and GetFolderPath return by value.
class PLATFORM_UI_API CFolderPickerDialog {
public:
  explicit CFolderPickerDialog(LPCTSTR lpszFolder = nullptr, DWORD dwFlags = 0, CWnd* pParentWnd = nullptr);
  virtual ~CFolderPickerDialog() = default;
  virtual INT_PTR DoModal();
  CString GetPathName() const { return m_sFolder; }
  CString GetFolderPath() const { return m_sFolder; }

  OPENFILENAME m_ofn;

private:
  CString m_sFolder;
  CWnd* m_pParent;
};
