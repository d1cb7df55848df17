// CBCGPMenuBar: the frame's menu as a bar of titles, each opening its popup below it.
#pragma once

#include <ui/BCGPToolBar.h>
#include <ui/WinDefs.h>

#include "platform_uiExport.h"

class PLATFORM_UI_API CBCGPMenuBar : public CBCGPToolBar {
  DECLARE_SERIAL(CBCGPMenuBar)

public:
  CBCGPMenuBar();
  ~CBCGPMenuBar() override;

  /// Creates the bar on top of its frame, with the frame's menu.
  BOOL Create(CWnd* pParentWnd, DWORD dwStyle = AFX_DEFAULT_TOOLBAR_STYLE, UINT nID = AFX_IDW_MENUBAR) override;
  BOOL CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle = TBSTYLE_FLAT, DWORD dwStyle = AFX_DEFAULT_TOOLBAR_STYLE,
                CRect rcBorders = CRect(1, 1, 1, 1), UINT nID = AFX_IDW_MENUBAR) override;
  /// One title per popup of the menu.
  virtual void CreateFromMenu(HMENU hMenu, BOOL bDefaultMenu = FALSE, BOOL bForceUpdate = FALSE);
  HMENU GetHMenu() const { return m_hMenu; }
  /// Opens the popup of title iIndex as a click does; FALSE for an index out of range.
  BOOL ShowPopup(int iIndex);
  /// Alt with a letter or digit: opens the popup of the first title that marks that key with
  /// '&' ("&File", "文件(&F)"); FALSE when no title does.
  BOOL ShowPopupOfKey(UINT nVirtKey);

  static void SetRecentlyUsedMenus(BOOL bOn = TRUE) { m_bRecentlyUsedMenus = bOn; }
  static void SetShowAllCommands(BOOL bShowAllCommands = TRUE) { m_bShowAllCommands = bShowAllCommands; }
  static BOOL IsRecentlyUsedMenus() { return m_bRecentlyUsedMenus; }
  static BOOL IsShowAllCommands() { return m_bShowAllCommands; }

protected:
  BOOL ShowsImages() const override { return FALSE; }

private:
  HMENU m_hMenu = nullptr;
  static BOOL m_bRecentlyUsedMenus;
  static BOOL m_bShowAllCommands;
};
