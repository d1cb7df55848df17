// CBCGPFrameWnd: the docking frame: its menu bar, toolbars, status bar and docking panes, the
// hook before a popup menu shows, the customise dialog, and its layout kept by the workspace
// (the application) in the registry below the application's key + "\Settings".
#pragma once

#include <ui/FrameWnd.h>

#include <string>
#include <vector>

#include "platform_uiExport.h"

class CBCGPBaseControlBar;
class CBCGPDockingControlBar;
class CBCGPMenuBar;
class CBCGPPopupMenu;
class CBCGPToolBar;

class PLATFORM_UI_API CBCGPFrameWnd : public CFrameWnd {
  DECLARE_DYNCREATE(CBCGPFrameWnd)

public:
  CBCGPFrameWnd();
  ~CBCGPFrameWnd() override;

  /// Restores the stored layout after the frame and its bars are made.
  BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                 CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr) override;

  /// The frame's accelerators, then Alt with a title's marked key opens that menu.
  BOOL PreTranslateMessage(MSG* pMsg) override;

  BOOL EnableDocking(DWORD dwDockStyle);
  /// Panes may auto-hide at these sides only (none until enabled).
  BOOL EnableAutoHideBars(DWORD dwDockStyle, BOOL bActivateOnMouseClick = FALSE);
  DWORD GetAutoHideAlignment() const { return m_dwAutoHideStyle; }
  DWORD GetDockingAlignment() const { return m_dwDockStyle; }
  /// Docks a toolbar (top, or left of another), the menu bar (on top) or a pane (at its side).
  void DockControlBar(CBCGPBaseControlBar* pBar, UINT nDockBarID = 0, LPCRECT lpRect = nullptr);
  /// Docks a toolbar left of another one.
  void DockControlBarLeftOf(CBCGPToolBar* pBar, CBCGPToolBar* pLeftOf);
  void ShowControlBar(CBCGPBaseControlBar* pBar, BOOL bShow, BOOL bDelay, BOOL bActivate);
  /// The bar (toolbar, pane, status bar, menu bar) with that id, or null.
  CBCGPBaseControlBar* GetControlBar(UINT nID) const;
  CBCGPMenuBar* GetMenuBar() const;
  const std::vector<CBCGPToolBar*>& GetToolBars() const { return m_toolBars; }
  const std::vector<CBCGPDockingControlBar*>& GetPanes() const { return m_panes; }
  /// A pane made in this frame joins its panes (its layout is stored and restored).
  void AddPane(CBCGPDockingControlBar* pPane);
  /// A pane or toolbar that is destroyed leaves the frame's lists.
  void RemoveControlBar(const CBCGPBaseControlBar* pBar);

  /// Called before a popup menu of the frame shows: the frame may change its items; FALSE
  /// keeps it from showing.
  virtual BOOL OnShowPopupMenu(CBCGPPopupMenu* pMenuPopup);
  /// Shows the toolbar customisation dialog (toolbars shown, hidden, reset) modally.
  void ShowCustomizeDialog();

  /// Stores the layout of the panes and toolbars under the profile section lpszSection; while the
  /// window is smaller than its layout's least size, or has been since, the layout it had last
  /// at a size with room for its panes.
  BOOL SaveDockState(LPCTSTR lpszSection);
  /// Restores the layout stored under lpszSection. What is unknown (panes that are no longer
  /// there), absurd (sizes) or malformed is reported and skipped: the built-in layout stays for
  /// it; a layout that holds a shown pane squeezed out of sight is replaced by the built-in one,
  /// the panes keeping their stored flags. FALSE when no layout of the frame's own was restored.
  BOOL LoadDockState(LPCTSTR lpszSection);
  /// Brings back the layout the frame had before a stored one was loaded.
  void ResetDockState();

  /// Stores the layout through the workspace when it changed since the frame first showed it or
  /// last stored it: a pane moved, floated, sized, shown or hidden is kept when it is, and a
  /// layout nobody changed is not written over the one another run stored.
  void KeepChangedLayout();
  /// Called after KeepChangedLayout stored the layout; the base does nothing.
  virtual void OnLayoutKept();
  /// The bars' update handlers, then the layout kept when it changed.
  void UpdateControlBars() override;
  /// Keeps the layout when it changed, then closes.
  void OnClose() override;
  /// Shows the frame; panes of the built-in layout take their default sizes then.
  void InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible) override;

protected:
  std::vector<CBCGPToolBar*> m_toolBars;
  std::vector<CBCGPDockingControlBar*> m_panes;
  std::vector<unsigned char> m_builtInLayout;
  DWORD m_dwDockStyle = 0;
  DWORD m_dwAutoHideStyle = 0;
  BOOL m_bStoredLayout = FALSE;

private:
  /// The layout as SaveDockState stores it: the docking state, then the panes' records.
  std::string LayoutToStore(std::string& sPanes);
  /// The floating panes' places on the screen.
  std::string FloatingToStore();
  /// Floats the panes stored floating at their places.
  void FloatStoredPanes(LPCTSTR lpszSection);

  std::string m_sKeptLayout;  ///< the layout first shown or last stored
  BOOL m_bLayoutNoted = FALSE;
};
