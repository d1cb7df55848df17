// The sample frame of the tests: an application with a single-document template (resource 128),
// a text document, a view, and a docking frame with a menu bar, a toolbar, a status bar with a
// progress pane, and three panes: "Layer" with a locked toolbar that takes its own commands and
// two edits (a plain one, and one that takes its keys before the accelerators), "Output" tabbed
// with it, and "Preview" docked above them.
#pragma once

#include <base/ResourceModule.h>
#include <ui/BCGPDockingControlBar.h>
#include <ui/BCGPFrameWnd.h>
#include <ui/BCGPStatusBar.h>
#include <ui/BCGPToolBar.h>
#include <ui/BCGPWorkspace.h>
#include <ui/Document.h>
#include <ui/Ui.h>
#include <ui/View.h>

#include <vector>

namespace sample {

constexpr UINT IDR_MAINFRAME = 128;
constexpr UINT IDR_POPUPS = 130;         // menu: "T" (panes and toolbar), "Context"
constexpr UINT IDR_PANE_TOOLBAR = 140;
constexpr UINT IDR_BAD_TOOLBAR = 141;    // a toolbar resource with a malformed line
constexpr UINT IDR_BAD_ACCEL = 142;      // an accelerator table with an unknown key
constexpr UINT ID_BROWSE_NET = 33007;    // accelerator B; handled by the view
constexpr UINT ID_FIND_NEXT = 34056;     // accelerator F3; handled by the frame
constexpr UINT ID_PLACEHOLDER = 32777;   // View/Tool bar: replaced by popup "T" before it shows
constexpr UINT ID_PEN_COLOR = 32790;
constexpr UINT ID_CUSTOMIZE = 32791;
constexpr UINT ID_PANE_LAYER = 32773;
constexpr UINT ID_PANE_OUTPUT = 32780;
constexpr UINT ID_PANE_PREVIEW = 32779;
constexpr UINT ID_PANE_ZOOM = 33100;     // pane toolbar buttons
constexpr UINT ID_PANE_CLEAR = 33101;    // disabled by the pane
constexpr UINT ID_INDICATOR_PROGRESS = 32810;
constexpr UINT ID_INDICATOR_UNIT = 32809;
constexpr UINT ID_INDICATOR_X = 32807;
constexpr int IDC_PLAIN_EDIT = 2001;
constexpr int IDC_KEY_EDIT = 2002;

const CResourceModule& FrameResources();

/// The text document: one string, stored as an archive string. A failing store writes part
/// of the file and then throws.
class CSampleDoc : public CDocument {
  DECLARE_DYNCREATE(CSampleDoc)

public:
  CString m_sText;
  static bool s_bFailStore;
  void Serialize(CArchive& ar) override;
  void DeleteContents() override { m_sText.Empty(); }
};

class CSampleView : public CView {
  DECLARE_DYNCREATE(CSampleView)

public:
  int m_nBrowse = 0;
  void OnBrowseNet() { ++m_nBrowse; }
  DECLARE_MESSAGE_MAP()
};

/// An edit that takes every key before the frame's accelerators see it.
class CKeyEdit : public CEdit {
public:
  BOOL PreTranslateMessage(MSG* pMsg) override;
};

class CLayerPane : public CBCGPDockingControlBar {
public:
  CBCGPToolBar m_wndToolBar;
  CEdit m_plainEdit;
  CKeyEdit m_keyEdit;
  std::vector<UINT> m_commands;

  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnZoom() { m_commands.push_back(ID_PANE_ZOOM); }
  void OnUpdateClear(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }
  DECLARE_MESSAGE_MAP()
};

class CSampleFrame : public CBCGPFrameWnd {
  DECLARE_DYNCREATE(CSampleFrame)

public:
  CBCGPMenuBar m_wndMenuBar;
  CBCGPToolBar m_wndToolBar;
  CBCGPStatusBar m_wndStatusBar;
  CLayerPane m_wndLayer;
  CBCGPDockingControlBar m_wndOutput;
  CBCGPDockingControlBar m_wndPreview;
  std::vector<UINT> m_commands;
  int m_nToolbarMenus = 0;

  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  BOOL OnShowPopupMenu(CBCGPPopupMenu* pMenuPopup) override;
  void OnFindNext() { m_commands.push_back(ID_FIND_NEXT); }
  void OnPenColor() { m_commands.push_back(ID_PEN_COLOR); }
  void OnPaneCommand(UINT nID);
  void OnStatusPane(UINT nID) { m_commands.push_back(nID); }
  void OnCustomize() { ShowCustomizeDialog(); }
  LRESULT OnToolbarMenu(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()
};

class CSampleApp : public CWinApp, public CBCGPWorkspace {
public:
  CSampleApp();
  /// Registry key, workspace, recent files and the document template.
  void Init();
  CSampleFrame* Frame() const { return dynamic_cast<CSampleFrame*>(m_pMainWnd); }
  CSampleDoc* Doc() const;
};

}  // namespace sample
