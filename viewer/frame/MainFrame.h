// CMainFrame: the viewer's main frame: toolbar, the six status panes, the five docking panes
// wired to the host services, the frame's 18 command modules, the pane and toolbar menu with
// its check marks, and the refusal to close while a command is busy.
#pragma once

#include <INavigateWnd.h>
#include <stagehand/BaseFrameWnd.h>
#include <stagehand/LayerBar.h>
#include <stagehand/NavigateBar.h>
#include <stagehand/OutputBar.h>
#include <stagehand/PreviewBar.h>
#include <stagehand/PropertyGridBar.h>

class CListBox;
class CPinscopeView;

class CMainFrame : public CBaseFrameWnd {
  DECLARE_DYNCREATE(CMainFrame)

public:
  CMainFrame();
  ~CMainFrame() override;

  CString GetRegPath() override;
  DWORD GetCurWindowVersion() override;
  UINT GetIndicator(UINT nIndex) override;
  /// The unit pane names the new unit; a note of the view that the unit changes goes.
  void UpdateUnitStr() override;
  /// Refused with "Processing...%s, can not close." while a module of the frame or the view
  /// is busy.
  void OnClose() override;
  /// Popups holding the toolbar placeholder show the pane and toolbar list instead.
  BOOL OnShowPopupMenu(CBCGPPopupMenu* pMenuPopup) override;

  CPtrArray& GetModules() { return m_functionModules; }
  CBCGPToolBar& GetToolBar() { return m_wndToolBar; }
  COutputBar& GetOutputBar() { return m_wndOutputBar; }
  CLayerBar& GetLayerBar() { return m_wndLayerBar; }
  CPropertyGridBar& GetPropertyBar() { return m_wndPropertyBar; }
  /// The layer pane's highlighted row, -1 when none.
  int GetLayerRow();
  /// Highlights the layer pane's row (none for -1) without showing its layer anywhere else.
  void HighlightLayerRow(int nRow);
  CNavigateBar& GetNavigateBar() { return m_wndNavigateBar; }
  /// Lists the objects of the job read last in the navigator, when it has not yet.
  void ListNavigator() { m_navigator.List(); }

protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  /// The output pane asks to be shown; the layer pane asks for its menu.
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

  void OnStatusPane(UINT nID);
  void OnPaneBar(UINT nID);
  void OnUpdatePaneBar(CCmdUI* pCmdUI);
  LRESULT OnToolbarMenu(WPARAM wParam, LPARAM lParam);

  DECLARE_MESSAGE_MAP()

private:
  // The navigator as the document sees it: the objects of a job just read are listed once the
  // view has shown the job's first picture, which so does not wait for them.
  class CAfterPictureNavigator : public INavigateWnd {
  public:
    explicit CAfterPictureNavigator(CNavigateBar& bar) : m_bar(bar) {}
    void ResetContent() override;
    void Refill() override { m_bPending = TRUE; }
    void List();

  private:
    CNavigateBar& m_bar;
    BOOL m_bPending = FALSE;
  };

  BOOL CreateStatusBar();
  BOOL CreatePanes();
  void CreateModules();
  CPinscopeView* GetPinscopeView();
  CListBox* LayerRows();

  CLayerBar m_wndLayerBar;
  CPropertyGridBar m_wndPropertyBar;
  CPreviewBar m_wndPreviewBar;
  COutputBar m_wndOutputBar;
  CNavigateBar m_wndNavigateBar;
  CAfterPictureNavigator m_navigator{m_wndNavigateBar};
};
