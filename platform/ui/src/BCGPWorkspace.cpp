// CBCGPWorkspace: the registry base of the layouts and the context-menu manager.
#include <ui/BCGPContextMenuManager.h>
#include <ui/BCGPFrameWnd.h>
#include <ui/BCGPWorkspace.h>
#include <ui/WinApp.h>

namespace {
// Names the registry section of the application's saved state, hands frames the place for their
// dock layout, and owns the context-menu manager. SetRegistryBase should come before LoadState and
// SaveState, since both build their section from the base it sets.
const char* const kFrameSection = "Frame";
}

CBCGPWorkspace::CBCGPWorkspace(BOOL) {}

CBCGPWorkspace::~CBCGPWorkspace() = default;

// The result is null when the application object does not also derive from CBCGPWorkspace.
CBCGPWorkspace* CBCGPWorkspace::Get() { return dynamic_cast<CBCGPWorkspace*>(AfxGetApp()); }

void CBCGPWorkspace::SetRegistryBase(LPCTSTR lpszSectionName) {
  m_strRegSection = lpszSectionName != nullptr && *lpszSectionName != '\0' ? lpszSectionName : "Workspace";
}

// With key "Key", profile "App", base "Workspace" and addition "Bars" this gives
// Software\Key\App\Workspace\Bars. Without an application object the two middle parts drop out.
CString CBCGPWorkspace::GetRegSectionPath(LPCTSTR szSectionAdd) const {
  CString path = "Software\\";
  if (CWinApp* pApp = AfxGetApp()) {
    path += pApp->m_pszRegistryKey != nullptr ? pApp->m_pszRegistryKey : "";
    path += "\\";
    path += pApp->m_pszProfileName != nullptr ? pApp->m_pszProfileName : "";
    path += "\\";
  }
  path += m_strRegSection;
  if (szSectionAdd != nullptr && *szSectionAdd != '\0') {
    path += "\\";
    path += szSectionAdd;
  }
  return path;
}

BOOL CBCGPWorkspace::InitContextMenuManager() {
  // Repeated calls keep the first manager, so pointers already handed out stay valid.
  if (!m_pContextMenuManager)
    m_pContextMenuManager = std::make_unique<CBCGPContextMenuManager>();
  return TRUE;
}

CBCGPContextMenuManager* CBCGPWorkspace::GetContextMenuManager() {
  InitContextMenuManager();
  return m_pContextMenuManager.get();
}

BOOL CBCGPWorkspace::LoadState(CBCGPFrameWnd* pFrame) {
  // The section is relative, such as Workspace\Frame, not the full path from GetRegSectionPath.
  return pFrame != nullptr && pFrame->LoadDockState(m_strRegSection + "\\" + kFrameSection);
}

BOOL CBCGPWorkspace::SaveState(CBCGPFrameWnd* pFrame) {
  return pFrame != nullptr && pFrame->SaveDockState(m_strRegSection + "\\" + kFrameSection);
}
