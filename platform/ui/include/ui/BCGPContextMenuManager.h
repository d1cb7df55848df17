// CBCGPContextMenuManager: context menus of the docking framework at a screen point (through the
// prompt service), by menu handle or by named menu resource.
#pragma once

#include <base/String.h>
#include <ui/WinDefs.h>

#include <map>
#include <string>

#include "platform_uiExport.h"

class CWnd;

class PLATFORM_UI_API CBCGPContextMenuManager {
public:
  CBCGPContextMenuManager();
  virtual ~CBCGPContextMenuManager();

  /// Shows the popup; its command goes to the owner's frame, or to the owner with bOwnMessage.
  virtual BOOL ShowPopupMenu(HMENU hmenuPopup, int x, int y, CWnd* pWndOwner, BOOL bOwnMessage = FALSE, BOOL bRightAlign = FALSE);
  /// Shows the first popup of menu resource uiMenuResId (in the resources in force).
  virtual BOOL ShowPopupMenu(UINT uiMenuResId, int x, int y, CWnd* pWndOwner, BOOL bOwnMessage = FALSE, BOOL bRightAlign = FALSE);
  /// Shows the popup and returns the chosen command without sending it (0: none).
  virtual UINT TrackPopupMenu(HMENU hmenuPopup, int x, int y, CWnd* pWndOwner, BOOL bRightAlign = FALSE);
  BOOL AddMenu(LPCTSTR lpszName, UINT uiMenuResId);
  /// The resource id of a menu added by name, or 0.
  UINT GetMenuByName(LPCTSTR lpszName) const;

private:
  std::map<std::string, UINT> m_menus;
};
