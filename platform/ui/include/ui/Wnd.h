// CWnd: a window of the system with a Qt widget as its peer. Window messages reach the virtual
// handlers through WindowProc; commands and notifications go through the message map.
#pragma once

#include <base/Geometry.h>
#include <base/String.h>
#include <ui/CmdTarget.h>

#include <memory>

#include "platform_uiExport.h"

class CDC;
class CMenu;
class CScrollBar;

namespace vx::ui {
struct WndImpl;
}

struct CREATESTRUCT {
  LPVOID lpCreateParams;
  HINSTANCE hInstance;
  HMENU hMenu;
  HWND hwndParent;
  int cy;
  int cx;
  int y;
  int x;
  LONG style;
  LPCTSTR lpszName;
  LPCTSTR lpszClass;
  DWORD dwExStyle;
};
typedef CREATESTRUCT* LPCREATESTRUCT;

// The size limits of a window with a sizing frame, as window sizes (frame included).
struct MINMAXINFO {
  POINT ptReserved;
  POINT ptMaxSize;
  POINT ptMaxPosition;
  POINT ptMinTrackSize;
  POINT ptMaxTrackSize;
};

class PLATFORM_UI_API CWnd : public CCmdTarget {
  DECLARE_DYNAMIC(CWnd)

public:
  CWnd();
  ~CWnd() override;

  HWND m_hWnd = nullptr;

  // Handles.
  static CWnd* FromHandle(HWND hWnd);
  static CWnd* FromHandlePermanent(HWND hWnd);
  HWND GetSafeHwnd() const { return m_hWnd; }
  operator HWND() const { return m_hWnd; }

  // Creation and destruction. lpszClassName names a standard control class ("Button", "Edit",
  // "Static", "ComboBox", "ListBox", "SysListView32", ...) or is null/any other name for a
  // window that draws itself.
  virtual BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                      CWnd* pParentWnd, UINT nID, LPVOID lpParam = nullptr);
  virtual BOOL CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                        const RECT& rect, CWnd* pParentWnd, UINT nID, LPVOID lpParam = nullptr);
  BOOL CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, int x, int y,
                int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam = nullptr);
  virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
  virtual BOOL DestroyWindow();
  virtual void PostNcDestroy();
  BOOL SubclassWindow(HWND hWnd);
  BOOL SubclassDlgItem(UINT nID, CWnd* pParent);
  HWND UnsubclassWindow();
  BOOL Attach(HWND hWnd);
  HWND Detach();

  // Messages.
  LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  void SendMessageToDescendants(UINT message, WPARAM wParam = 0, LPARAM lParam = 0, BOOL bDeep = TRUE);
  virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
  virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Default();
  virtual BOOL PreTranslateMessage(MSG* pMsg);
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra) override;
  static const MSG* GetCurrentMessage();

  // State, position and size.
  BOOL ShowWindow(int nCmdShow);
  BOOL IsWindowVisible() const;
  BOOL IsWindowEnabled() const;
  BOOL EnableWindow(BOOL bEnable = TRUE);
  BOOL IsIconic() const;
  BOOL IsZoomed() const;
  void MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint = TRUE);
  void MoveWindow(LPCRECT lpRect, BOOL bRepaint = TRUE);
  BOOL SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags);
  void GetClientRect(LPRECT lpRect) const;
  void GetWindowRect(LPRECT lpRect) const;
  void ClientToScreen(LPPOINT lpPoint) const;
  void ClientToScreen(LPRECT lpRect) const;
  void ScreenToClient(LPPOINT lpPoint) const;
  void ScreenToClient(LPRECT lpRect) const;
  void CenterWindow(CWnd* pAlternateOwner = nullptr);
  BOOL BringWindowToTop();
  CWnd* SetActiveWindow();
  BOOL SetForegroundWindow();

  // Painting. Windows that draw themselves keep a 32-bit backing bitmap that CPaintDC (in
  // OnPaint) and CClientDC (at any time, from any thread) draw into; the peer shows it.
  void Invalidate(BOOL bErase = TRUE);
  void InvalidateRect(LPCRECT lpRect, BOOL bErase = TRUE);
  void ValidateRect(LPCRECT lpRect);
  void UpdateWindow();
  BOOL RedrawWindow(LPCRECT lpRectUpdate = nullptr, void* prgnUpdate = nullptr, UINT flags = 0x0001 | 0x0100 | 0x0004);
  void SetRedraw(BOOL bRedraw = TRUE);
  CDC* GetDC();
  CDC* GetWindowDC();
  int ReleaseDC(CDC* pDC);

  // Text, style, identity and relations.
  void SetWindowText(LPCTSTR lpszString);
  int GetWindowText(LPTSTR lpszStringBuf, int nMaxCount) const;
  void GetWindowText(CString& rString) const;
  int GetWindowTextLength() const;
  DWORD GetStyle() const;
  DWORD GetExStyle() const;
  BOOL ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);
  BOOL ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);
  int GetDlgCtrlID() const;
  int SetDlgCtrlID(int nID);
  CWnd* GetParent() const;
  CWnd* SetParent(CWnd* pWndNewParent);
  CWnd* GetOwner() const;
  void SetOwner(CWnd* pOwnerWnd);
  CWnd* GetTopLevelParent() const;
  CWnd* GetParentOwner() const;
  BOOL IsChild(const CWnd* pWnd) const;
  CWnd* GetDlgItem(int nID) const;
  CWnd* GetWindow(UINT nCmd) const;
  CWnd* GetNextDlgTabItem(CWnd* pWndCtl, BOOL bPrevious = FALSE) const;
  /// The window's big (title bar, task switcher) or small icon; it stays the caller's. Returns
  /// the previous one.
  HICON SetIcon(HICON hIcon, BOOL bBigIcon);
  HICON GetIcon(BOOL bBigIcon) const;
  /// The menu bar; windows of this layer have none (the frame classes bring theirs).
  CMenu* GetMenu() const;

  // Dialog item helpers.
  void SetDlgItemText(int nID, LPCTSTR lpszString);
  int GetDlgItemText(int nID, LPTSTR lpStr, int nMaxCount) const;
  int GetDlgItemText(int nID, CString& rString) const;
  void SetDlgItemInt(int nID, UINT nValue, BOOL bSigned = TRUE);
  UINT GetDlgItemInt(int nID, BOOL* lpTrans = nullptr, BOOL bSigned = TRUE) const;
  void CheckDlgButton(int nIDButton, UINT nCheck);
  UINT IsDlgButtonChecked(int nIDButton) const;
  void CheckRadioButton(int nIDFirstButton, int nIDLastButton, int nIDCheckButton);
  int GetCheckedRadioButton(int nIDFirstButton, int nIDLastButton);
  LRESULT SendDlgItemMessage(int nID, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

  // Input.
  CWnd* SetCapture();
  static CWnd* GetCapture();
  CWnd* SetFocus();
  static CWnd* GetFocus();
  static CWnd* GetActiveWindow();
  static CWnd* WindowFromPoint(POINT point);
  UINT_PTR SetTimer(UINT_PTR nIDEvent, UINT nElapse, void (*lpfnTimer)(HWND, UINT, UINT_PTR, DWORD) = nullptr);
  BOOL KillTimer(UINT_PTR nIDEvent);
  int MessageBox(LPCTSTR lpszText, LPCTSTR lpszCaption = nullptr, UINT nType = 0);

  // Handlers of the window messages. The base versions do the default processing.
  virtual int OnCreate(LPCREATESTRUCT lpCreateStruct);
  virtual void OnDestroy();
  virtual void OnNcDestroy();
  virtual void OnClose();
  virtual void OnSize(UINT nType, int cx, int cy);
  virtual void OnMove(int x, int y);
  /// Asked for the size limits of a window with a sizing frame once it is made (a dialog: after
  /// OnInitDialog); the user cannot size it beyond them.
  virtual void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
  virtual void OnPaint();
  virtual BOOL OnEraseBkgnd(CDC* pDC);
  virtual void OnLButtonDown(UINT nFlags, CPoint point);
  virtual void OnLButtonUp(UINT nFlags, CPoint point);
  virtual void OnLButtonDblClk(UINT nFlags, CPoint point);
  virtual void OnRButtonDown(UINT nFlags, CPoint point);
  virtual void OnRButtonUp(UINT nFlags, CPoint point);
  virtual void OnRButtonDblClk(UINT nFlags, CPoint point);
  virtual void OnMButtonDown(UINT nFlags, CPoint point);
  virtual void OnMButtonUp(UINT nFlags, CPoint point);
  virtual void OnMButtonDblClk(UINT nFlags, CPoint point);
  virtual void OnMouseMove(UINT nFlags, CPoint point);
  virtual BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
  virtual void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  virtual void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
  virtual void OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  virtual void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
  virtual void OnTimer(UINT_PTR nIDEvent);
  virtual BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
  virtual void OnContextMenu(CWnd* pWnd, CPoint pos);
  virtual void OnSetFocus(CWnd* pOldWnd);
  virtual void OnKillFocus(CWnd* pNewWnd);
  virtual void OnShowWindow(BOOL bShow, UINT nStatus);
  virtual void OnCaptureChanged(CWnd* pWnd);
  virtual void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  virtual void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
  virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult);
  virtual void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct);
  /// Asked before a child control paints: a brush (its colour becomes the control's
  /// background) and the DC's text colour, or null for the control's own look.
  virtual HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
  virtual void OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct);

  /// Owner-drawn controls draw their items here (called from the parent's OnDrawItem).
  virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
  virtual void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct);

  /// The private state of the window (Qt peer, timers, backing bitmap); for the layer's own use.
  vx::ui::WndImpl& Impl() const { return *m_pImpl; }

protected:
  /// Offers a control's notification to the control itself first (the reflected notifications
  /// of owner-draw and subclassed controls); TRUE when it took it.
  virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);

  static const vx::MsgMap* GetThisMessageMap();
  const vx::MsgMap* GetMessageMap() const override;

private:
  std::unique_ptr<vx::ui::WndImpl> m_pImpl;
};

// Free functions over window handles.
PLATFORM_UI_API LRESULT SendMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
PLATFORM_UI_API BOOL PostMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
/// Ends the application's message loop (CWinApp::Run) and any modal loop running inside it, once
/// the current message is handled, whatever windows are still open: the windows had their say
/// before. Outside Run there is no loop to end and it does nothing.
PLATFORM_UI_API void PostQuitMessage(int nExitCode);
PLATFORM_UI_API BOOL IsWindow(HWND hWnd);
PLATFORM_UI_API BOOL ReleaseCapture();
PLATFORM_UI_API HWND GetCapture();
PLATFORM_UI_API HWND GetFocus();
PLATFORM_UI_API HWND SetFocus(HWND hWnd);
PLATFORM_UI_API HCURSOR SetCursor(HCURSOR hCursor);
PLATFORM_UI_API HCURSOR GetCursor();
/// A standard cursor (IDC_...) or the numbered RT_CURSOR resource (the bytes of a cursor file) of
/// the library whose resources are in force; shared, never destroyed. Null, with a message naming
/// it, when there is no such resource.
PLATFORM_UI_API HCURSOR LoadCursor(HINSTANCE hInstance, LPCTSTR lpCursorName);
/// A new icon of the numbered RT_ICON resource (the bytes of an icon file) of the library whose
/// resources are in force, the image nearest 32 x 32; null, with a message, when there is none.
PLATFORM_UI_API HICON LoadIcon(HINSTANCE hInstance, LPCTSTR lpIconName);
PLATFORM_UI_API SHORT GetKeyState(int nVirtKey);
PLATFORM_UI_API SHORT GetAsyncKeyState(int nVirtKey);
PLATFORM_UI_API BOOL GetCursorPos(LPPOINT lpPoint);
PLATFORM_UI_API BOOL SetCursorPos(int x, int y);
PLATFORM_UI_API BOOL ClientToScreen(HWND hWnd, LPPOINT lpPoint);
PLATFORM_UI_API BOOL ScreenToClient(HWND hWnd, LPPOINT lpPoint);
PLATFORM_UI_API BOOL GetClientRect(HWND hWnd, LPRECT lpRect);
PLATFORM_UI_API BOOL GetWindowRect(HWND hWnd, LPRECT lpRect);
PLATFORM_UI_API BOOL InvalidateRect(HWND hWnd, const RECT* lpRect, BOOL bErase);
PLATFORM_UI_API BOOL EnableWindow(HWND hWnd, BOOL bEnable);
PLATFORM_UI_API BOOL ShowWindow(HWND hWnd, int nCmdShow);
PLATFORM_UI_API BOOL DestroyWindow(HWND hWnd);
PLATFORM_UI_API HWND GetParent(HWND hWnd);
PLATFORM_UI_API HWND GetDlgItem(HWND hDlg, int nID);
/// The control class of a window ("Button", "Edit"...; "AfxWnd" for a window that draws itself).
PLATFORM_UI_API int GetClassName(HWND hWnd, LPTSTR lpClassName, int nMaxCount);

#define GET_X_LPARAM(lp) (static_cast<int>(static_cast<short>(LOWORD(lp))))
#define GET_Y_LPARAM(lp) (static_cast<int>(static_cast<short>(HIWORD(lp))))
#define GET_WHEEL_DELTA_WPARAM(wp) (static_cast<short>(HIWORD(wp)))

#define GW_HWNDFIRST 0
#define GW_HWNDLAST 1
#define GW_HWNDNEXT 2
#define GW_HWNDPREV 3
#define GW_OWNER 4
#define GW_CHILD 5
