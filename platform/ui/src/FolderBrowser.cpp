// CFolderBrowser: a folder request to the prompt service.
#include <ui/FolderBrowser.h>

#include <base/Prompt.h>
#include <ui/Wnd.h>

#include <unistd.h>

namespace {

// When getcwd fails, for example on a path longer than the buffer, the result is empty.
CString CurrentDirectory() {
  char szPath[4096];
  return getcwd(szPath, sizeof(szPath)) != nullptr ? CString(szPath) : CString();
}

}  // namespace

CFolderBrowser::CFolderBrowser(CWnd* pOwner) : m_pOwner(pOwner) {}

INT_PTR CFolderBrowser::DoModal() {
  vx::FolderPrompt prompt;
  prompt.hWndOwner = m_pOwner != nullptr ? m_pOwner->m_hWnd : nullptr;
  prompt.sTitle = m_sTitle;
  // A folder chosen earlier is the next starting point, since m_sPath keeps the last accepted
  // answer; a cancel leaves it unchanged.
  prompt.sStartFolder = m_sPath.IsEmpty() ? CurrentDirectory() : m_sPath;
  const vx::FolderAnswer answer = vx::GetPromptService().BrowseForFolder(prompt);
  if (!answer.bOk || answer.sFolder.IsEmpty()) return IDCANCEL;
  m_sPath = answer.sFolder;
  return IDOK;
}
