// CMainFrame: the viewer's main frame: toolbar, the six status panes, the frame's 18 command
// modules, the pane and toolbar menu with its check marks, and the refusal to close while a
// command is busy.
#pragma once

#include <stagehand/BaseFrameWnd.h>

class CPinscopeView;

class CMainFrame : public CBaseFrameWnd {
  DECLARE_DYNCREATE(CMainFrame)

public:
  CMainFrame();
  ~CMainFrame() override;

  CString GetRegPath() override;
  DWORD GetCurWindowVersion() override;
  UINT GetIndicator(UINT nIndex) override;
  /// Refused with "Processing...%s, can not close." while a module of the frame or the view
  /// is busy.
  void OnClose() override;
  /// Popups holding the toolbar placeholder show the pane and toolbar list instead.
  BOOL OnShowPopupMenu(CBCGPPopupMenu* pMenuPopup) override;

  CPtrArray& GetModules() { return m_functionModules; }
  CBCGPToolBar& GetToolBar() { return m_wndToolBar; }

protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;

  void OnStatusPane(UINT nID);
  void OnPaneBar(UINT nID);
  void OnUpdatePaneBar(CCmdUI* pCmdUI);
  LRESULT OnToolbarMenu(WPARAM wParam, LPARAM lParam);

  DECLARE_MESSAGE_MAP()

private:
  BOOL CreateStatusBar();
  void CreateModules();
  CPinscopeView* GetPinscopeView();
};
