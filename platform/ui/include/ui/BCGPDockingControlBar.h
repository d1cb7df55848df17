// CBCGPDockingControlBar: a docking pane of the frame with a caption, an icon, a default size and
// an id: docked at any side, tabbed with another pane, docked above (or beside) another, hidden,
// or auto-hidden (an edge tab slides it out and back). While the program holds the panes (a
// long command owns the data they show), none of them takes user input or runs kept work.
#pragma once

#include <ui/BCGPBaseControlBar.h>

#include <functional>
#include <memory>

#include "platform_uiExport.h"

class CBCGPAutoHideToolBar;
struct CCreateContext;

namespace vx::ui {
struct DockingBarQt;
}

enum BCGP_DOCK_METHOD {
  BCGP_DM_UNKNOWN,
  BCGP_DM_MOUSE,
  BCGP_DM_DBL_CLICK,
  BCGP_DM_SHOW,
  BCGP_DM_RECT,
  BCGP_DM_STANDARD
};

#define CBRS_BCGP_REGULAR_TABS 0x00000001L
#define CBRS_BCGP_OUTLOOK_TABS 0x00000002L
#define CBRS_BCGP_FLOAT 0x00000010L
#define CBRS_BCGP_AUTOHIDE 0x00000020L
#define CBRS_BCGP_RESIZE 0x00000040L
#define CBRS_BCGP_CLOSE 0x00000080L
#define dwDefaultBCGDockingBarStyle (CBRS_BCGP_FLOAT | CBRS_BCGP_AUTOHIDE | CBRS_BCGP_RESIZE | CBRS_BCGP_CLOSE)

class PLATFORM_UI_API CBCGPDockingControlBar : public CBCGPBaseControlBar {
  DECLARE_SERIAL(CBCGPDockingControlBar)

public:
  CBCGPDockingControlBar();
  ~CBCGPDockingControlBar() override;

  virtual BOOL Create(LPCTSTR lpszCaption, CWnd* pParentWnd, const RECT& rect, BOOL bHasGripper, UINT nID,
                      DWORD dwStyle, DWORD dwTabbedStyle = CBRS_BCGP_REGULAR_TABS,
                      DWORD dwBCGStyle = dwDefaultBCGDockingBarStyle, CCreateContext* pContext = nullptr);
  virtual BOOL Create(LPCTSTR lpszCaption, CWnd* pParentWnd, CSize sizeDefault, BOOL bHasGripper, UINT nID,
                      DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_HIDE_INPLACE,
                      DWORD dwTabbedStyle = CBRS_BCGP_REGULAR_TABS, DWORD dwBCGStyle = dwDefaultBCGDockingBarStyle);

  /// Docks the pane at dwAlignment of the target pane (above it for CBRS_ALIGN_TOP); FALSE when
  /// either pane is not docked in a frame.
  BOOL DockToWindow(CBCGPDockingControlBar* pTargetWindow, DWORD dwAlignment, LPCRECT lpRect = nullptr);
  /// Puts the pane in a tab beside pTabControlBarAttachTo; the tab group is represented by that
  /// pane, returned (and stored in ppTabbedControlBar); null when either pane is not docked.
  CBCGPDockingControlBar* AttachToTabWnd(CBCGPDockingControlBar* pTabControlBarAttachTo, BCGP_DOCK_METHOD dockMethod,
                                         BOOL bSetActive = TRUE, CBCGPDockingControlBar** ppTabbedControlBar = nullptr);
  /// Auto-hide on (the pane hides behind a tab at the edge of dwAlignment) or off.
  virtual BOOL SetAutoHideMode(BOOL bMode, DWORD dwAlignment, CBCGPAutoHideToolBar* pCurrAutoHideBar = nullptr,
                               BOOL bUseTimer = TRUE);
  BOOL IsAutoHideMode() const;
  /// Slides an auto-hidden pane out (or back) as a click on its edge tab does.
  void SlideOut(BOOL bShow = TRUE);
  BOOL IsSlidOut() const;
  BOOL IsTabbed() const;
  BOOL IsDocked() const;
  /// The side the pane is docked at (CBRS_ALIGN_...), 0 when floating or not docked.
  DWORD GetCurrentAlignment() const;
  CSize GetDefaultSize() const { return m_sizeDefault; }
  /// Widens the pane, docked at the left or right, until its client area is at least cx pixels
  /// wide; its column widens with it (before the frame's first layout, its default width grows).
  /// It widens to two fifths of the frame's width at most, so that the view keeps its room. A
  /// floating pane or one docked at the top or bottom stays.
  void WidenClientTo(int cx);
  /// Gives the pane, for its life, a name for its tab (and its edge tab) in place of its title:
  /// for a pane whose title grows with what it shows. Its title bar still shows the title.
  void SetTabText(LPCTSTR lpszText);

  BOOL IsVisible() const override;
  void ShowControlBar(BOOL bShow, BOOL bDelay, BOOL bActivate) override;
  void EnableDocking(DWORD dwAlignment) override;
  void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;

  /// Sets the test that holds every docking pane (null, the default, never holds). A held pane
  /// takes no user input: mouse buttons, the wheel, keys and context menus meant for it or for
  /// any window inside it are dropped, and so are the commands, notifications and registered
  /// messages that reach the pane itself; its command items are disabled. Any thread may ask it.
  static void SetHoldTest(BOOL (*pfnHeld)());
  /// TRUE while the panes are held.
  static BOOL IsHeld();
  /// Runs fn at once when the panes are not held; else keeps it under nKey (in place of work
  /// kept under the same key) and runs it once the hold ends, unless the pane is destroyed
  /// first. On the user-interface thread only.
  void RunWhenFree(UINT nKey, std::function<void()> fn);

  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra) override;

  /// The pane's Qt dock; the layer's own use.
  vx::ui::DockingBarQt& Qt() const { return *m_pQt; }

protected:
  void OnDestroy() override;

  CSize m_sizeDefault;

private:
  std::unique_ptr<vx::ui::DockingBarQt> m_pQt;
};
