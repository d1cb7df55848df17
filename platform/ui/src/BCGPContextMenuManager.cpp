// CBCGPContextMenuManager: popup menus through CBCGPPopupMenu.
#include <ui/BCGPContextMenuManager.h>
#include <ui/BCGPPopupMenu.h>
#include <ui/Menu.h>

// Opens popup menus from a menu handle or a menu resource, and keeps a table of menu resource IDs
// by name. The resource form of ShowPopupMenu loads the menu and hands its first submenu to the
// handle form. TrackPopupMenu instead returns the chosen command, or 0 if there is no menu or the
// popup cannot be created.
CBCGPContextMenuManager::CBCGPContextMenuManager() = default;
CBCGPContextMenuManager::~CBCGPContextMenuManager() = default;

BOOL CBCGPContextMenuManager::ShowPopupMenu(HMENU hmenuPopup, int x, int y, CWnd* pWndOwner, BOOL bOwnMessage, BOOL) {
  if (hmenuPopup == nullptr)
    return FALSE;
  auto* pPopup = new CBCGPPopupMenu;
  return pPopup->Create(pWndOwner, x, y, hmenuPopup, FALSE, bOwnMessage);
}

BOOL CBCGPContextMenuManager::ShowPopupMenu(UINT uiMenuResId, int x, int y, CWnd* pWndOwner, BOOL bOwnMessage, BOOL bRightAlign) {
  CMenu menu;
  if (!menu.LoadMenu(uiMenuResId))
    return FALSE;
  CMenu* pPopup = menu.GetSubMenu(0);
  return pPopup != nullptr && ShowPopupMenu(pPopup->m_hMenu, x, y, pWndOwner, bOwnMessage, bRightAlign);
}

UINT CBCGPContextMenuManager::TrackPopupMenu(HMENU hmenuPopup, int x, int y, CWnd* pWndOwner, BOOL) {
  if (hmenuPopup == nullptr)
    return 0;
  auto* pPopup = new CBCGPPopupMenu;
  // Track mode must be set before Create, because the choice is read as soon as Create returns.
  pPopup->SetTrackMode(TRUE);
  if (!pPopup->Create(pWndOwner, x, y, hmenuPopup, FALSE, TRUE))
    return 0;
  // The popup goes away once the user-interface thread is idle again; its choice is read first.
  return pPopup->GetMenuBar()->GetChosenCommand();
}

BOOL CBCGPContextMenuManager::AddMenu(LPCTSTR lpszName, UINT uiMenuResId) {
  if (lpszName == nullptr)
    return FALSE;
  // Adding a name again replaces its resource ID.
  m_menus[lpszName] = uiMenuResId;
  return TRUE;
}

UINT CBCGPContextMenuManager::GetMenuByName(LPCTSTR lpszName) const {
  // A null name is treated like an unknown one, and both give 0.
  const auto it = lpszName != nullptr ? m_menus.find(lpszName) : m_menus.end();
  return it != m_menus.end() ? it->second : 0;
}
