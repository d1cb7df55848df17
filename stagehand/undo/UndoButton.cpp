// The undo toolbar button with its drop-down.
#include "UndoMenu.h"

#include <stagehand/UndoButton.h>
#include <ui/BCGPToolBar.h>
#include <ui/StdIds.h>

// Gives the toolbar an undo or redo button, chosen by its command ID, whose drop-down reaches the
// records through host services kept for all buttons.
IMPLEMENT_SERIAL(CUndoButton, CBCGPToolbarMenuButton, 1)

IFunctionModuleInfo* CUndoButton::m_pHostServices = nullptr;

CUndoButton::CUndoButton() = default;

CUndoButton::CUndoButton(IFunctionModuleInfo* pInfo, UINT nId, const char* pszText)
    : CBCGPToolbarMenuButton(nId, nullptr, CBCGPToolBar::GetCmdImage(nId), pszText) {
  // Shared by every button: the last one constructed sets it for all.
  m_pHostServices = pInfo;
}

void CUndoButton::OnChangeParentWnd(CWnd* pWndParent) {
  CBCGPToolbarMenuButton::OnChangeParentWnd(pWndParent);
  m_bDrawDownArrow = TRUE;
}

CBCGPPopupMenu* CUndoButton::CreatePopupMenu() {
  // While toolbars are being customized the button opens nothing.
  if (CBCGPToolBar::IsCustomizeMode()) return nullptr;
  return new CUndoMenu(m_nID == ID_EDIT_UNDO);
}
