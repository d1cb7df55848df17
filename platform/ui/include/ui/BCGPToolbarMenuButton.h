// CBCGPToolbarMenuButton: a button that opens a popup menu: a title of the menu bar, an item with
// a submenu, or a toolbar button with a drop-down (its own command on the button, the popup on
// the arrow). Derived buttons make their own popup (CreatePopupMenu) and may allow an empty one.
#pragma once

#include <ui/BCGPToolbarButton.h>
#include <ui/WinDefs.h>

#include <vector>

#include "platform_uiExport.h"

class CBCGPPopupMenu;

class PLATFORM_UI_API CBCGPToolbarMenuButton : public CBCGPToolbarButton {
  DECLARE_SERIAL(CBCGPToolbarMenuButton)

public:
  CBCGPToolbarMenuButton();
  CBCGPToolbarMenuButton(UINT uiID, HMENU hMenu, int iImage, LPCTSTR lpszText = nullptr, BOOL bUserButton = FALSE);
  ~CBCGPToolbarMenuButton() override;

  void CopyFrom(const CBCGPToolbarButton& src) override;
  void OnChangeParentWnd(CWnd* pWndParent) override;

  /// The popup this button opens; null refuses to open one.
  virtual CBCGPPopupMenu* CreatePopupMenu();
  /// TRUE when the popup may open with no items (a popup that draws its own content).
  virtual BOOL IsEmptyMenuAllowed() const { return FALSE; }
  /// Opens the popup below the button (at the cursor when the button is not on screen), its
  /// commands going to pWnd's frame; FALSE when nothing opened.
  virtual BOOL OpenPopupMenu(CWnd* pWnd = nullptr);

  /// The items of the popup: one menu button per item (with its own items for a submenu).
  void CreateFromMenu(HMENU hMenu);
  /// A new menu with the popup's items (the caller destroys it); null when there are none.
  HMENU CreateMenu() const;
  const std::vector<CBCGPToolbarMenuButton*>& GetCommands() const { return m_listCommands; }
  void RemoveAllCommands();
  /// Adds a copy of the button (made by its run-time class) to the popup's items.
  void AddCommand(const CBCGPToolbarButton& button);
  BOOL HasItems() const { return !m_listCommands.empty(); }

  /// Drawn with its drop-down arrow on a toolbar.
  BOOL m_bDrawDownArrow = FALSE;

protected:
  std::vector<CBCGPToolbarMenuButton*> m_listCommands;
};
