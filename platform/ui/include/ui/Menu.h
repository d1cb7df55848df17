// CMenu: menus built in code or loaded from the owning library's menu resources (text in the
// resource-script form, one per language), with checked and disabled items; TrackPopupMenu
// shows one as a context menu through the prompt service.
//
//   MENU
//   BEGIN
//     POPUP "&Edit"
//     BEGIN
//       MENUITEM "&Delete", 32771
//       MENUITEM SEPARATOR
//       MENUITEM "&Snap", 32772, CHECKED | GRAYED
//     END
//   END
#pragma once

#include <base/String.h>
#include <ui/Wnd.h>

#include <memory>

#include "platform_uiExport.h"

#define MF_STRING 0x00000000u
#define MF_ENABLED 0x00000000u
#define MF_UNCHECKED 0x00000000u
#define MF_BYCOMMAND 0x00000000u
#define MF_GRAYED 0x00000001u
#define MF_DISABLED 0x00000002u
#define MF_CHECKED 0x00000008u
#define MF_POPUP 0x00000010u
#define MF_BYPOSITION 0x00000400u
#define MF_SEPARATOR 0x00000800u
#define TPM_LEFTALIGN 0x0000u
#define TPM_CENTERALIGN 0x0004u
#define TPM_RIGHTALIGN 0x0008u
#define TPM_LEFTBUTTON 0x0000u
#define TPM_RIGHTBUTTON 0x0002u
#define TPM_NONOTIFY 0x0080u
#define TPM_RETURNCMD 0x0100u

namespace vx::ui {
struct MenuNode;
}

class PLATFORM_UI_API CMenu {
public:
  CMenu() = default;
  ~CMenu();
  CMenu(const CMenu&) = delete;
  CMenu& operator=(const CMenu&) = delete;

  HMENU m_hMenu = nullptr;
  operator HMENU() const { return m_hMenu; }
  HMENU GetSafeHmenu() const { return m_hMenu; }
  /// The wrapper of a menu handle (owned by the menu; valid while the menu exists).
  static CMenu* FromHandle(HMENU hMenu);

  BOOL CreateMenu();
  BOOL CreatePopupMenu();
  /// Loads menu nIDResource from the resource module in force, in the thread's language;
  /// FALSE (with a message naming the menu) when it is missing or malformed.
  BOOL LoadMenu(UINT nIDResource);
  BOOL DestroyMenu();
  BOOL Attach(HMENU hMenu);
  HMENU Detach();

  BOOL AppendMenu(UINT nFlags, UINT_PTR nIDNewItem = 0, LPCTSTR lpszNewItem = nullptr);
  BOOL InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem = 0, LPCTSTR lpszNewItem = nullptr);
  BOOL ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem = 0, LPCTSTR lpszNewItem = nullptr);
  BOOL RemoveMenu(UINT nPosition, UINT nFlags);
  BOOL DeleteMenu(UINT nPosition, UINT nFlags);
  /// Previous check state, or (UINT)-1 when there is no such item.
  UINT CheckMenuItem(UINT nIDCheckItem, UINT nCheck);
  /// Previous enable state, or (UINT)-1 when there is no such item.
  UINT EnableMenuItem(UINT nIDEnableItem, UINT nEnable);
  UINT GetMenuState(UINT nID, UINT nFlags) const;
  int GetMenuItemCount() const;
  UINT GetMenuItemID(int nPos) const;
  int GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const;
  CMenu* GetSubMenu(int nPos) const;

  /// Shows the menu at a screen point. The owner's update handlers set the items' state first.
  /// With TPM_RETURNCMD the chosen id is returned; otherwise it is sent to the owner as
  /// WM_COMMAND and the result is TRUE when an item was chosen.
  BOOL TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect = nullptr);

private:
  bool m_bOwned = false;
};
