// CBCGPMenuBar: titles from the frame's menu.
#include <ui/BCGPMenuBar.h>
#include <ui/BCGPToolbarMenuButton.h>
#include <ui/FrameWnd.h>
#include <ui/Menu.h>

#include "FrameLayout.h"

IMPLEMENT_SERIAL(CBCGPMenuBar, CBCGPToolBar, 1)

BOOL CBCGPMenuBar::m_bRecentlyUsedMenus = TRUE;
BOOL CBCGPMenuBar::m_bShowAllCommands = FALSE;

CBCGPMenuBar::CBCGPMenuBar() = default;
CBCGPMenuBar::~CBCGPMenuBar() = default;

BOOL CBCGPMenuBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
  return CreateEx(pParentWnd, TBSTYLE_FLAT, dwStyle, CRect(1, 1, 1, 1), nID);
}

BOOL CBCGPMenuBar::CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, CRect rcBorders, UINT nID) {
  if (!CBCGPToolBar::CreateEx(pParentWnd, dwCtrlStyle, dwStyle & ~static_cast<DWORD>(CBRS_TOOLTIPS), rcBorders, nID))
    return FALSE;
  auto* pFrame = dynamic_cast<CFrameWnd*>(pParentWnd);
  if (pFrame == nullptr) return TRUE;
  pFrame->Layout().SetMenuBar(this);
  if (pFrame->m_hMenuDefault != nullptr) CreateFromMenu(pFrame->m_hMenuDefault, TRUE);
  return TRUE;
}

void CBCGPMenuBar::CreateFromMenu(HMENU hMenu, BOOL, BOOL) {
  m_hMenu = hMenu;
  const CLayoutHold hold(this);
  RemoveAllButtons();
  CBCGPToolbarMenuButton all(0, hMenu, -1);
  for (const CBCGPToolbarMenuButton* title : all.GetCommands()) {
    CBCGPToolbarMenuButton button;
    button.CopyFrom(*title);
    button.m_bText = TRUE;
    InsertButton(button);
  }
}

BOOL CBCGPMenuBar::ShowPopup(int iIndex) {
  auto* pTitle = dynamic_cast<CBCGPToolbarMenuButton*>(GetButton(iIndex));
  if (pTitle == nullptr) return FALSE;
  return pTitle->OpenPopupMenu(GetCommandWindow());
}
