// CFolderPickerDialog: a request to the prompt service.
#include <ui/FolderPickerDialog.h>

// The flags parameter is unnamed and has no effect; a null folder counts as empty.
CFolderPickerDialog::CFolderPickerDialog(LPCTSTR lpszFolder, DWORD, CWnd* pParentWnd)
    : m_sFolder(lpszFolder != nullptr ? lpszFolder : ""), m_pParent(pParentWnd) {}

INT_PTR CFolderPickerDialog::DoModal() {
  vx::FolderPrompt prompt;
  prompt.hWndOwner = m_pParent != nullptr ? m_pParent->m_hWnd : nullptr;
  prompt.sTitle = m_ofn.lpstrTitle != nullptr ? m_ofn.lpstrTitle : "";
  // The folder set in m_ofn wins over m_sFolder, which holds the constructor's folder or the last
  // accepted answer.
  prompt.sStartFolder = m_ofn.lpstrInitialDir != nullptr ? m_ofn.lpstrInitialDir : m_sFolder.GetString();
  const vx::FolderAnswer answer = vx::GetPromptService().BrowseForFolder(prompt);
  if (!answer.bOk)
    return IDCANCEL;
  m_sFolder = answer.sFolder;
  return IDOK;
}
