// The viewer's main frame.
#include "frame/MainFrame.h"

#include <IFunctionModule.h>
#include <base/ResourceScope.h>
#include <fixturedesk/IctFunctionModule.h>
#include <stagehand/KeptSettings.h>
#include <stagehand/PaneNotify.h>
#include <stagehand/SystemManager.h>
#include <ui/BCGPGlobalData.h>
#include <ui/BCGPPopupMenu.h>
#include <ui/BCGPPopupMenuBar.h>
#include <ui/BCGPToolBar.h>
#include <ui/ListBox.h>
#include <ui/Menu.h>
#include <ui/StdIds.h>

#include "app/PinscopeApp.h"
#include "res/ViewerResource.h"
#include "splash/SplashWnd.h"
#include "view/PinscopeView.h"

namespace {

// Builds the viewer's main window step by step and ties its parts to the shared system manager.
// OnCreate makes the toolbar, then the status bar, then the docking panes, and only then registers
// the frame for progress and units and creates the command modules; a bar that cannot be made
// stops the creation. The destructor takes the registrations back, because the manager was given
// pointers to the frame and its members. The navigator is filled in two steps: a refill is first
// only noted, and List carries it out later.
struct ModuleName {
  // Passed as it stands to CreateIctFunctionModule, so a changed spelling asks for a different
  // module.
  const char* pszName;
  UINT nID;
};

// The frame's commands, made in this order.
constexpr ModuleName kFrameModules[] = {
    {"D_ZoomHome", 34012},
    {"D_ViewTopSide", 34057},
    {"D_ViewBotSide", 34058},
    {"GoToXY", 34030},
    {"LayerSetting", 34003},
    {"MirrorLayers", 34035},
    {"DrcCheck", 34007},
    {"PartStatistic", 34036},
    {"TestPtReport", 34015},
    {"ProbeDB", 34009},
    {"ProbeReport", 34016},
    {"MapReport", 34017},
    {"LayerDefaultColorSetting", 34020},
    {"EnvionmentSetting", 34048},
    {"UnitMIL", 34053},
    {"UnitMM", 34054},
    {"UnitINCH", 34055},
    {"FindNext", 34056},
};

// Status panes, left to right, with their widths.
struct Pane {
  UINT nID;
  int nWidth;
};

/// The layer pane's list of rows.
constexpr UINT kLayerRows = 100;

// This is the order on screen, not the order GetIndicator counts in. The progress pane starts with
// width 0, and the 200 of the message pane is only a start, since CreateStatusBar makes that pane
// stretch.
constexpr Pane kPanes[] = {
    {ID_INDICATOR_COMMAND, 100}, {ID_INDICATOR_MESSAGE, 200}, {ID_INDICATOR_PROGRESS, 0},
    {ID_INDICATOR_UNIT, 30},     {ID_INDICATOR_X, 60},        {ID_INDICATOR_Y, 60},
};

}  // namespace

IMPLEMENT_DYNCREATE(CMainFrame, CBCGPFrameWnd)

BEGIN_MESSAGE_MAP(CMainFrame, CBaseFrameWnd)
ON_COMMAND_RANGE(ID_FRAME_COMMAND_FIRST, ID_FRAME_COMMAND_LAST, OnCommandRange)
ON_UPDATE_COMMAND_UI_RANGE(ID_FRAME_COMMAND_FIRST, ID_FRAME_COMMAND_LAST, OnUpdateCommandRange)
ON_COMMAND_RANGE(ID_INDICATOR_X, ID_INDICATOR_MESSAGE, OnStatusPane)
ON_COMMAND_RANGE(ID_VIEW_BAR_FIRST, ID_VIEW_BAR_LAST, OnPaneBar)
ON_UPDATE_COMMAND_UI_RANGE(ID_VIEW_BAR_FIRST, ID_VIEW_BAR_LAST, OnUpdatePaneBar)
ON_COMMAND_RANGE(ID_PROPERTY_BAR, ID_PROPERTY_BAR, OnPaneBar)
ON_UPDATE_COMMAND_UI_RANGE(ID_PROPERTY_BAR, ID_PROPERTY_BAR, OnUpdatePaneBar)
ON_COMMAND_RANGE(ID_LAYER_BAR, ID_LAYER_BAR, OnPaneBar)
ON_UPDATE_COMMAND_UI_RANGE(ID_LAYER_BAR, ID_LAYER_BAR, OnUpdatePaneBar)
ON_COMMAND_RANGE(ID_PREVIEW_BAR, ID_PREVIEW_BAR, OnPaneBar)
ON_UPDATE_COMMAND_UI_RANGE(ID_PREVIEW_BAR, ID_PREVIEW_BAR, OnUpdatePaneBar)
ON_COMMAND_RANGE(ID_OUTPUT_BAR, ID_OUTPUT_BAR, OnPaneBar)
ON_UPDATE_COMMAND_UI_RANGE(ID_OUTPUT_BAR, ID_OUTPUT_BAR, OnUpdatePaneBar)
ON_COMMAND_RANGE(AFX_IDW_TOOLBAR, AFX_IDW_TOOLBAR, OnPaneBar)
ON_UPDATE_COMMAND_UI_RANGE(AFX_IDW_TOOLBAR, AFX_IDW_TOOLBAR, OnUpdatePaneBar)
ON_COMMAND(ID_DEFAULT_WINDOWS, OnDefaultWindows)
ON_REGISTERED_MESSAGE(BCGM_TOOLBARMENU, OnToolbarMenu)
END_MESSAGE_MAP()

CMainFrame::CMainFrame() : CBaseFrameWnd(&TheSystemManager()) {}

// Drops a noted refill as well, otherwise a later List would fill the navigator again after it was
// emptied.
void CMainFrame::CAfterPictureNavigator::ResetContent() {
  m_bPending = FALSE;
  m_bar.ResetContent();
}

// Runs at most one refill for each time Refill was noted: two Refill calls followed by two List
// calls fill the bar once. The flag is cleared before the bar is filled, so a refill noted
// meanwhile is not lost.
void CMainFrame::CAfterPictureNavigator::List() {
  if (!m_bPending) return;
  m_bPending = FALSE;
  m_bar.Refill();
}

// Runs while the panes still exist, as members are destroyed after this body. m_pInfo is the
// system manager the constructor handed to the base class, which makes the static cast valid. The
// progress bar is cleared only if it is still this frame, so that one set by somebody else stays.
CMainFrame::~CMainFrame() {
  CSystemManager& manager = *static_cast<CSystemManager*>(m_pInfo);
  manager.SetPropertyGrid(nullptr);
  manager.SetOutputWnd(nullptr);
  manager.SetPreviewWnd(nullptr);
  manager.SetNavigateWnd(nullptr);
  if (manager.GetProgressBar() == this) manager.SetProgressBar(nullptr);
  manager.GetUnitInfo()->SetUnitInfoWnd(nullptr);
}

CString CMainFrame::GetRegPath() {
  return "Vexa-Cam\\Pinscope";
}

DWORD CMainFrame::GetCurWindowVersion() {
  return 2;
}

// Index 0 is the unit pane and 5 the command pane; from 6 on the result is -1 as a UINT. The limit
// 6 has to follow the length of the array.
UINT CMainFrame::GetIndicator(UINT nIndex) {
  static constexpr UINT kIndicators[] = {ID_INDICATOR_UNIT,     ID_INDICATOR_X,       ID_INDICATOR_Y,
                                         ID_INDICATOR_PROGRESS, ID_INDICATOR_MESSAGE, ID_INDICATOR_COMMAND};
  return nIndex < 6 ? kIndicators[nIndex] : static_cast<UINT>(-1);
}

void CMainFrame::UpdateUnitStr() {
  CBaseFrameWnd::UpdateUnitStr();
  if (CPinscopeView* pView = GetPinscopeView()) pView->DropStaleViewNote();
}

// The order matters: the base class makes the view, which CreateStatusBar asks for its command
// names. Returning -1 makes the creation of the window fail.
int CMainFrame::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  CSplashWnd::ShowSplashScreen(this);
  if (CBaseFrameWnd::OnCreate(lpCreateStruct) == -1) return -1;
  if (!CreateToolBar(m_wndToolBar, AFX_IDW_TOOLBAR, IDR_MAINFRAME, nullptr, TRUE)) return -1;
  // Lists of the window's bars name it.
  m_wndToolBar.SetWindowText(ViewerString(IDS_TOOLBAR_NAME));
  if (!CreateStatusBar() || !CreatePanes()) return -1;
  CSystemManager& manager = TheSystemManager();
  // Registered only now, when the status bar with its progress and unit panes exists.
  manager.SetProgressBar(this);
  manager.GetUnitInfo()->SetUnitInfoWnd(this);
  CreateModules();
  AddViewBarCommand(ID_OUTPUT_BAR, &m_wndOutputBar);
  AddViewBarCommand(ID_LAYER_BAR, &m_wndLayerBar);
  AddViewBarCommand(ID_PREVIEW_BAR, &m_wndPreviewBar);
  AddViewBarCommand(ID_PROPERTY_BAR, &m_wndPropertyBar);
  AddViewBarCommand(ID_NAVIGATE_BAR, &m_wndNavigateBar);
  AddViewBarCommand(AFX_IDW_TOOLBAR, &m_wndToolBar);
  return 0;
}

namespace {

// Creates a pane on the host services, docking on every side.
template <class Bar>
BOOL CreatePane(Bar& bar, CMainFrame* pFrame, const CString& sCaption, CSize size, UINT nID) {
  // Set before Create, so that the pane already has the host services while its window is being
  // made.
  bar.SetFunctionModuleInfo(&TheSystemManager());
  if (!bar.Create(sCaption, pFrame, size, TRUE, nID, WS_CHILD | WS_VISIBLE | CBRS_LEFT)) return FALSE;
  bar.EnableDocking(CBRS_ALIGN_ANY);
  return TRUE;
}

}  // namespace

// The property, output and navigator panes share a tab group; the layer pane sits above it and
// the preview pane above the layer pane.
BOOL CMainFrame::CreatePanes() {
  CSystemManager& manager = TheSystemManager();
  manager.SetPropertyGrid(&m_wndPropertyBar);
  if (!CreatePane(m_wndPropertyBar, this, "123", CSize(150, 600), ID_PROPERTY_BAR)) return FALSE;
  // Docked first, because the output pane is attached to it as a tab and the others are placed
  // relative to that group.
  DockControlBar(&m_wndPropertyBar);
  manager.SetOutputWnd(&m_wndOutputBar);
  if (!CreatePane(m_wndOutputBar, this, ViewerString(IDS_PANE_OUTPUT), CSize(150, 300), ID_OUTPUT_BAR)) return FALSE;
  CBCGPDockingControlBar* pTabbed = m_wndOutputBar.AttachToTabWnd(&m_wndPropertyBar, BCGP_DM_SHOW, FALSE);
  // When no tab window comes back, the property pane itself serves as the anchor for the panes
  // that follow.
  CBCGPDockingControlBar* pGroup = pTabbed != nullptr ? pTabbed : &m_wndPropertyBar;
  // The manager gets the delaying wrapper and not the bar itself; with the bar, a refill would run
  // at once instead of waiting for List.
  manager.SetNavigateWnd(&m_navigator);
  if (!CreatePane(m_wndNavigateBar, this, ViewerString(IDS_PANE_NAVIGATOR), CSize(150, 300), ID_NAVIGATE_BAR))
    return FALSE;
  m_wndNavigateBar.AttachToTabWnd(pGroup, BCGP_DM_SHOW, FALSE);
  if (!CreatePane(m_wndLayerBar, this, ViewerString(IDS_PANE_LAYER), CSize(150, 800), ID_LAYER_BAR)) return FALSE;
  manager.SetPreviewWnd(&m_wndPreviewBar);
  if (!CreatePane(m_wndPreviewBar, this, ViewerString(IDS_PANE_PREVIEW), CSize(150, 150), ID_PREVIEW_BAR)) return FALSE;
  // Each pane docked above the tab group goes between the panes already there and the group.
  m_wndPreviewBar.DockToWindow(pGroup, CBRS_ALIGN_TOP);
  m_wndLayerBar.DockToWindow(pGroup, CBRS_ALIGN_TOP);
  // The icon ids are looked up in the viewer's resources for as long as this scope lives, which is
  // to the end of the method.
  CResourceScope scope(ViewerResources());
  SetBarIcon(&m_wndPropertyBar, IDI_PROPERTY_BAR);
  SetBarIcon(&m_wndOutputBar, IDI_OUTPUT_BAR);
  SetBarIcon(&m_wndNavigateBar, IDI_NAVIGATE_BAR);
  SetBarIcon(&m_wndLayerBar, IDI_LAYER_BAR);
  return TRUE;
}

// Null when the pane has no such child or the child is not a list box; both callers test for it.
CListBox* CMainFrame::LayerRows() {
  return dynamic_cast<CListBox*>(m_wndLayerBar.GetDlgItem(kLayerRows));
}

// A missing list and a list without a selection give the same -1.
int CMainFrame::GetLayerRow() {
  CListBox* pRows = LayerRows();
  return pRows != nullptr ? pRows->GetCurSel() : -1;
}

void CMainFrame::HighlightLayerRow(int nRow) {
  if (CListBox* pRows = LayerRows(); pRows != nullptr) pRows->SetCurSel(nRow);
}

BOOL CMainFrame::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  const auto* pHeader = reinterpret_cast<const NMHDR*>(lParam);
  // The code is unsigned in the header, so it is cast before it is compared with the pane
  // notification. Whatever is not handled here goes to the base class.
  if (pHeader == nullptr || static_cast<int>(pHeader->code) != PANE_NOTIFY_SHOW)
    return CBaseFrameWnd::OnNotify(wParam, lParam, pResult);
  if (pHeader->idFrom == ID_OUTPUT_BAR) {
    ShowControlBar(&m_wndOutputBar, TRUE, FALSE, TRUE);
  } else if (pHeader->idFrom == ID_LAYER_BAR) {
    // The menu opens at the mouse pointer, in screen coordinates.
    CPoint pt;
    ::GetCursorPos(&pt);
    ShowViewerPopup(POPUP_LAYER_BAR, this, pt.x, pt.y);
  } else {
    return CBaseFrameWnd::OnNotify(wParam, lParam, pResult);
  }
  if (pResult != nullptr) *pResult = 0;
  return TRUE;
}

BOOL CMainFrame::CreateStatusBar() {
  UINT ids[std::size(kPanes)];
  for (size_t i = 0; i < std::size(kPanes); ++i) ids[i] = kPanes[i].nID;
  if (!m_wndStatusBar.Create(this) || !m_wndStatusBar.SetIndicators(ids, static_cast<int>(std::size(ids))))
    return FALSE;
  // Widths can be set only after SetIndicators has made the panes. The widening below comes later
  // still, or these fixed widths would undo it.
  for (const Pane& pane : kPanes) SetPaneWidth(pane.nID, pane.nWidth);
  WidenUnitAndXYPanes();
  // The view and its tools are made before the status bar: the command pane takes their names.
  if (CPinscopeView* pView = GetPinscopeView())
    m_wndStatusBar.WidenPaneToTexts(m_wndStatusBar.CommandToIndex(ID_INDICATOR_COMMAND), pView->EditCommandNames());
  SetPaneStyle(ID_INDICATOR_MESSAGE, SBPS_STRETCH);
  m_wndStatusBar.EnablePaneDoubleClick();
  return TRUE;
}

void CMainFrame::CreateModules() {
  // A module that cannot be made is left out and the rest are still created, so a position in
  // m_functionModules need not match one in kFrameModules.
  for (const ModuleName& m : kFrameModules) {
    if (IFunctionModule* pModule = CreateIctFunctionModule(m.pszName, m.nID)) m_functionModules.Add(pModule);
  }
}

// Finds the view by its child window id; null when there is no view yet or the child is of another
// class, so callers test the result.
CPinscopeView* CMainFrame::GetPinscopeView() {
  return dynamic_cast<CPinscopeView*>(GetDlgItem(AFX_IDW_PANE_FIRST));
}

void CMainFrame::OnClose() {
  CString sDesc;
  CPinscopeView* pView = GetPinscopeView();
  // While a module of the view is busy the user is told which one, and the method returns before
  // the base class can close anything.
  if (pView != nullptr && IsFunctionDoing(pView->GetModules(), sDesc)) {
    ReportProccessing(sDesc);
    return;
  }
  // What the closing windows could not save is told once they are gone, at the program's end.
  const HWND hWnd = m_hWnd;
  HoldSettingsBoxes(TRUE);
  CBaseFrameWnd::OnClose();
  // A window that still exists means the base class did not close it, so the boxes are released
  // again. The handle was copied beforehand because the frame object may be gone once its window
  // is destroyed; no member may be used here.
  if (::IsWindow(hWnd)) HoldSettingsBoxes(FALSE);
}

void CMainFrame::OnStatusPane(UINT nID) {
  // The handler covers a whole range of pane ids, but only the unit pane has a menu.
  if (nID != ID_INDICATOR_UNIT) return;
  CPoint pt;
  ::GetCursorPos(&pt);
  ShowViewerPopup(POPUP_UNIT, this, pt.x, pt.y);
}

// The panes and the toolbar of popup T show and hide with a check mark; a pane the frame does
// not have stays disabled.
void CMainFrame::OnPaneBar(UINT nID) {
  OnViewBarRange(nID);
}

void CMainFrame::OnUpdatePaneBar(CCmdUI* pCmdUI) {
  if (m_viewBars.count(pCmdUI->m_nID) == 0) {
    pCmdUI->SetCheck(0);
    pCmdUI->Enable(FALSE);
    return;
  }
  OnUpdateViewBarRange(pCmdUI);
}

// FALSE keeps the popup from opening while toolbars are being customized. A popup without the
// placeholder command opens unchanged, as does one for which the viewer's menu cannot be loaded.
BOOL CMainFrame::OnShowPopupMenu(CBCGPPopupMenu* pMenuPopup) {
  if (CBCGPToolBar::IsCustomizeMode()) return FALSE;
  CBCGPPopupMenuBar* pBar = pMenuPopup != nullptr ? pMenuPopup->GetMenuBar() : nullptr;
  if (pBar == nullptr || pBar->CommandToIndex(ID_VIEW_TOOLBAR_LIST) < 0) return TRUE;
  CResourceScope scope(ViewerResources());
  CMenu menu;
  if (menu.LoadMenu(IDR_VIEWER_POPUPS)) pBar->ImportFromMenu(menu.GetSubMenu(POPUP_BARS)->m_hMenu);
  return TRUE;
}

LRESULT CMainFrame::OnToolbarMenu(WPARAM, LPARAM lParam) {
  // The macros keep the sign of the packed coordinates: a low word of 0xFFF6 is x = -10, as on a
  // monitor to the left of the main one.
  ShowViewerPopup(POPUP_BARS, this, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
  return 0;
}
