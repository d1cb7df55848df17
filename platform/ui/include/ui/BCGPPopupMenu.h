// CBCGPPopupMenu: a popup menu of the docking framework, at a screen point, from a menu or from a
// derived bar that draws itself. Before it shows, the frame's OnShowPopupMenu may change its
// items or refuse it. Item menus are answered through the prompt service (tests script them);
// the chosen command goes to the frame, or to the parent window with bOwnMessage. A popup is
// made with new and deletes itself when it closes.
#pragma once

#include <ui/BCGPPopupMenuBar.h>
#include <ui/Wnd.h>

#include "platform_uiExport.h"

class CBCGPColorMenuButton;
class CBCGPToolbarMenuButton;

class PLATFORM_UI_API CBCGPPopupMenu : public CWnd {
  DECLARE_SERIAL(CBCGPPopupMenu)

public:
  CBCGPPopupMenu();
  ~CBCGPPopupMenu() override;

  /// Shows the popup; FALSE when the frame refused it or it could not be made (the popup is
  /// then gone as well).
  virtual BOOL Create(CWnd* pWndParent, int x, int y, HMENU hMenu, BOOL bLocked = FALSE, BOOL bOwnMessage = FALSE);
  virtual CBCGPPopupMenuBar* GetMenuBar() { return &m_wndMenuBar; }
  CBCGPToolbarMenuButton* GetParentButton() const { return m_pParentBtn; }
  void SetParentButton(CBCGPToolbarMenuButton* pButton) { m_pParentBtn = pButton; }
  /// The window that receives the popup's commands.
  CWnd* GetMessageWnd() const { return m_pMessageWnd; }
  /// The popup being shown (a popup that draws itself), or null.
  static CBCGPPopupMenu* GetActiveMenu() { return m_pActivePopupMenu; }
  /// Closes a popup that draws itself.
  void CloseMenu();
  /// In track mode the chosen command is only kept (GetMenuBar()->GetChosenCommand()), not sent.
  void SetTrackMode(BOOL bTrack) { m_bTrackMode = bTrack; }

protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void PostNcDestroy() override;

  CBCGPPopupMenuBar m_wndMenuBar;
  CBCGPToolbarMenuButton* m_pParentBtn = nullptr;
  CWnd* m_pMessageWnd = nullptr;
  BOOL m_bOwnMessage = FALSE;
  BOOL m_bTrackMode = FALSE;

private:
  BOOL ShowItems(int x, int y, CBCGPColorMenuButton* pColor = nullptr);
  BOOL ShowOwnContent(CWnd* pWndParent, int x, int y);
  void DeleteLater();

  static CBCGPPopupMenu* m_pActivePopupMenu;
};
