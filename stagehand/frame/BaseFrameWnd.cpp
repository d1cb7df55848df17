// The main-frame base: progress, status texts, frame modules, pane commands, undo and redo, and
// the stored layout's version.
#include <stagehand/BaseFrameWnd.h>

#include <IFunctionModule.h>
#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <IUndoWnd.h>
#include <base/Prompt.h>
#include <base/ResourceScope.h>
#include <base/SyncObject.h>
#include <boardkeep/IGraphicData.h>
#include <corekit/IReg.h>
#include <corekit/WorkerBusy.h>
#include <stagehand/BaseGraphicView.h>
#include <stagehand/UnitInfo.h>
#include <ui/BCGPColorMenuButton.h>
#include <ui/BCGPDockingControlBar.h>
#include <ui/BCGPGlobalData.h>
#include <ui/BCGPPopupMenuBar.h>
#include <ui/BCGPVisualManager.h>
#include <ui/WinApp.h>

#include <climits>
#include <vector>

#include "res/StagehandResource.h"

namespace {

// Runs the shared parts of the main frame: status panes and progress, commands passed to function
// modules, bar toggles, undo and redo, and the choice between a stored and a built-in layout.
// Progress and text calls travel as window messages, and the pane handlers turn an indicator role
// into a command ID and then into a pane index. PreCreateWindow settles the layout before OnCreate
// builds the menu bar. While a worker is busy, OnCmdMsg holds commands back, OnClose refuses and
// OnDestroy waits.
constexpr UINT kMenuBarId = 59398;
constexpr UINT kColorTearOffId = 35024;
constexpr int kProgressWidth = 100;

// The unit pane's text of each unit.
constexpr const char* kUnitNames[] = {"Inch", "mm", "mil"};

// A coordinate as the X and Y panes show it in a unit.
CString CoordinateText(IUnitInfo* pUnit, UINT nUnit, long nValue) {
  // The decimals are asked for the same unit as the text, so a value can also be written in a unit
  // that is not the current one, as WidenUnitAndXYPanes needs.
  return pUnit->ValueToString(nValue, nUnit, pUnit->GetUnitDecimal(nullptr, nUnit), FALSE, FALSE);
}

// The key the frame's own settings live under.
CString FrameKeyPath() {
  return "Vexa-Cam\\BaseFrameWnd";
}

// Whether the stored docking layout must give way to the built-in one.
bool AsksDefaultWindows(HKEY hKey) {
  DWORD bDefault = 0;
  return IReg::RegLoadDWord(hKey, "bDefaultWindows", bDefault) && bDefault != 0;
}

// The flag outranks the version. Stored 2 against current 3 is outdated, while 3 or 4 against 3 is
// not. With no version stored, the layout counts as outdated unless the current version is 0.
bool IsLayoutOutdated(HKEY hKey, DWORD nCurrent) {
  if (AsksDefaultWindows(hKey)) return true;
  DWORD nStored = 0;
  if (IReg::RegLoadDWord(hKey, "nWindowVersion", nStored)) return nStored < nCurrent;
  return nCurrent != 0;
}

// A layout of an older version is dropped where one is stored; with none stored, and the default
// windows not asked for, there is nothing to drop and nothing is written.
bool DropsLayout(const CString& sPath, HKEY hKey, DWORD nCurrent) {
  if (!IsLayoutOutdated(hKey, nCurrent)) return false;
  // A request for the default windows holds even with no layout stored, because the caller must
  // still clear the flag.
  if (AsksDefaultWindows(hKey)) return true;
  // The key is opened only to learn whether a layout exists, and is closed at once.
  HKEY hLayout = IReg::GetRegLoadKey(sPath + "\\Settings");
  if (hLayout == nullptr) return false;
  RegCloseKey(hLayout);
  return true;
}

}  // namespace

BEGIN_MESSAGE_MAP(CBaseFrameWnd, CBCGPFrameWnd)
ON_WM_CREATE()
ON_MESSAGE(WM_SHOWPROGRESS, OnShowProgress)
ON_MESSAGE(WM_SETPROGRESSPOS, OnSetProgressPos)
ON_MESSAGE(WM_SETPANETEXT, OnSetPaneText)
ON_MESSAGE(WM_PROGRESSSTEPIT, OnProgressStepIt)
ON_MESSAGE(WM_SHOWXY, OnShowXY)
ON_MESSAGE(WM_SETTEXT, OnSetText)
END_MESSAGE_MAP()

CBaseFrameWnd::CBaseFrameWnd(IFunctionModuleInfo* pInfo) : m_pInfo(pInfo) {}

// The array holds bare pointers, so each module's reference is released before the array is
// emptied. The bars in the map are only forgotten here, not deleted.
CBaseFrameWnd::~CBaseFrameWnd() {
  for (INT_PTR i = 0; i < m_functionModules.GetSize(); ++i)
    static_cast<IFunctionModule*>(m_functionModules[i])->Release();
  m_functionModules.RemoveAll();
  m_viewBars.clear();
}

void CBaseFrameWnd::LoadEnvionment(HKEY) {}
void CBaseFrameWnd::SaveEnvionment(HKEY) {}
UINT CBaseFrameWnd::GetIndicator(UINT) {
  return static_cast<UINT>(-1);
}
CString CBaseFrameWnd::GetRegPath() {
  return "Vexa-Cam\\Base";
}
DWORD CBaseFrameWnd::GetCurWindowVersion() {
  return 0;
}

// SendMessage runs the handler on the thread that owns the window and returns when it is done. A
// worker thread can therefore report progress without touching the status bar itself, but it waits
// until the frame's thread takes messages.
void CBaseFrameWnd::Show(BOOL bShow) {
  SendMessage(WM_SHOWPROGRESS, 0, bShow);
}
void CBaseFrameWnd::SetPos(int nPos) {
  SendMessage(WM_SETPROGRESSPOS, 0, nPos);
}
void CBaseFrameWnd::StepIt() {
  SendMessage(WM_PROGRESSSTEPIT, 0, 0);
}

// The text travels as a bare pointer. That works because SendMessage returns only after the
// handler has used it; a posted message could arrive when the text is gone.
void CBaseFrameWnd::SetText(const char* pszText) {
  SendMessage(WM_SETPANETEXT, GetIndicator(INDICATOR_PROGRESS_TEXT), reinterpret_cast<LPARAM>(pszText));
}

void CBaseFrameWnd::SetRolePaneText(UINT nRole, const CString& sText) {
  SendMessage(WM_SETPANETEXT, GetIndicator(nRole), reinterpret_cast<LPARAM>(sText.GetString()));
}

void CBaseFrameWnd::UpdateUnitStr() {
  const UINT nUnit = m_pInfo->GetUnitInfo()->GetUnit();
  // The unit number indexes the name table, so a number above UNIT_MIL gives an empty text instead
  // of a read past the end.
  SetRolePaneText(INDICATOR_UNIT, nUnit <= UNIT_MIL ? kUnitNames[nUnit] : "");
}

// Makes the panes wide enough for any unit up front, so a later change of unit needs no new width.
// Three units with two extreme values each give three names and six coordinate texts to fit.
void CBaseFrameWnd::WidenUnitAndXYPanes() {
  IUnitInfo* pUnit = m_pInfo->GetUnitInfo();
  std::vector<CString> names;
  std::vector<CString> coordinates;
  for (UINT nUnit = UNIT_INCH; nUnit <= UNIT_MIL; ++nUnit) {
    names.emplace_back(kUnitNames[nUnit]);
    // Both ends of the int range are tried, since the negative end also needs room for its sign.
    for (const long nEnd : {static_cast<long>(INT_MIN), static_cast<long>(INT_MAX)})
      coordinates.push_back(CoordinateText(pUnit, nUnit, nEnd));
  }
  m_wndStatusBar.WidenPaneToTexts(m_wndStatusBar.CommandToIndex(GetIndicator(INDICATOR_UNIT)), names);
  for (const UINT nRole : {INDICATOR_X, INDICATOR_Y})
    m_wndStatusBar.WidenPaneToTexts(m_wndStatusBar.CommandToIndex(GetIndicator(nRole)), coordinates);
}

void CBaseFrameWnd::UpdateXYTypeStr() {
  IGraphicWnd* pWnd = m_pInfo->GetGraphicWnd();
  // Without a graphic window the pane shows the absolute text, as it does for each mode other than
  // 1.
  const bool bUser = pWnd != nullptr && pWnd->GetAbsUserXY() == 1;
  SetRolePaneText(INDICATOR_XY_TYPE, StagehandString(bUser ? IDS_STAGEHAND_USER_XY : IDS_STAGEHAND_ABS_XY));
}

void CBaseFrameWnd::UpdateSnapStr() {
  IGraphicWnd* pWnd = m_pInfo->GetGraphicWnd();
  const bool bNoSnap = pWnd == nullptr || pWnd->GetSnapMode() == 0;
  SetRolePaneText(INDICATOR_SNAP, StagehandString(bNoSnap ? IDS_STAGEHAND_NO_SNAP : IDS_STAGEHAND_SNAP));
}

int CBaseFrameWnd::ProgressPane() {
  return m_wndStatusBar.CommandToIndex(GetIndicator(INDICATOR_PROGRESS));
}

void CBaseFrameWnd::ShowProgressPos() {
  const int nPane = ProgressPane();
  if (nPane >= 0) m_wndStatusBar.SetPaneProgress(nPane, m_nProgressPos);
}

// Hiding sets the width to 0 and the range to -1, which turns the bar off. Showing gives it 100
// pixels and a range of 100, and starts the position at 0 so that nothing remains from the
// previous run.
LRESULT CBaseFrameWnd::OnShowProgress(WPARAM, LPARAM lParam) {
  const int nPane = ProgressPane();
  if (nPane < 0) return 0;
  const bool bShow = lParam != 0;
  m_wndStatusBar.SetPaneWidth(nPane, bShow ? kProgressWidth : 0);
  if (bShow) m_nProgressPos = 0;
  m_wndStatusBar.EnablePaneProgressBar(nPane, bShow ? 100 : -1);
  return 0;
}

LRESULT CBaseFrameWnd::OnSetProgressPos(WPARAM, LPARAM lParam) {
  m_nProgressPos = static_cast<int>(lParam);
  ShowProgressPos();
  return 0;
}

// Counts on from the last position: after SetPos(40), two steps give 42. The count goes on even
// where the frame has no progress pane.
LRESULT CBaseFrameWnd::OnProgressStepIt(WPARAM, LPARAM) {
  ++m_nProgressPos;
  ShowProgressPos();
  return 0;
}

LRESULT CBaseFrameWnd::OnSetPaneText(WPARAM wParam, LPARAM lParam) {
  // wParam carries the pane's command ID, not its index; an ID without a pane is ignored.
  const int nPane = m_wndStatusBar.CommandToIndex(static_cast<UINT>(wParam));
  if (nPane >= 0) m_wndStatusBar.SetPaneText(nPane, reinterpret_cast<LPCTSTR>(lParam));
  return 0;
}

LRESULT CBaseFrameWnd::OnShowXY(WPARAM wParam, LPARAM lParam) {
  const int nX = m_wndStatusBar.CommandToIndex(GetIndicator(INDICATOR_X));
  const int nY = m_wndStatusBar.CommandToIndex(GetIndicator(INDICATOR_Y));
  // The two coordinates are shown together or not at all.
  if (nX < 0 || nY < 0) return 0;
  IUnitInfo* pUnit = m_pInfo->GetUnitInfo();
  const UINT nUnit = pUnit->GetUnit();
  // WPARAM is unsigned, so the cast to long brings back the sign of a negative X.
  m_wndStatusBar.SetPaneText(nX, CoordinateText(pUnit, nUnit, static_cast<long>(wParam)));
  m_wndStatusBar.SetPaneText(nY, CoordinateText(pUnit, nUnit, static_cast<long>(lParam)));
  return 0;
}

// Adds the job name to each caption set on the frame: "Cam" with the job "/jobs/a" becomes "Cam -
// [/jobs/a]". The caption stays as given when there is no job name.
LRESULT CBaseFrameWnd::OnSetText(WPARAM wParam, LPARAM lParam) {
  CString sText = reinterpret_cast<LPCTSTR>(lParam);
  IGraphicData* pData = m_pInfo != nullptr ? m_pInfo->GetGraphicData() : nullptr;
  CString sJob;
  if (pData != nullptr) pData->GetJobName(&sJob);
  if (!sJob.IsEmpty()) sText += " - [" + sJob + "]";
  // The text goes straight to the default procedure; setting it through the window again would
  // send WM_SETTEXT and come back here.
  return DefWindowProc(WM_SETTEXT, wParam, reinterpret_cast<LPARAM>(sText.GetString()));
}

// A module's ID is also its command ID. If two modules share one, the first in the array gets the
// command.
IFunctionModule* CBaseFrameWnd::FindFunctionModule(UINT nId) {
  for (INT_PTR i = 0; i < m_functionModules.GetSize(); ++i) {
    auto* pModule = static_cast<IFunctionModule*>(m_functionModules[i]);
    if (pModule->GetID() == nId) return pModule;
  }
  return nullptr;
}

void CBaseFrameWnd::OnCommandRange(UINT nId) {
  if (IFunctionModule* pModule = FindFunctionModule(nId)) pModule->OnCommand(m_pInfo);
}

void CBaseFrameWnd::OnUpdateCommandRange(CCmdUI* pCmdUI) {
  if (IFunctionModule* pModule = FindFunctionModule(pCmdUI->m_nID)) {
    pModule->OnUpdateCommand(m_pInfo, pCmdUI);
    return;
  }
  // With no module behind the command, the item is shown unchecked and disabled.
  pCmdUI->SetCheck(0);
  pCmdUI->Enable(FALSE);
}

// The bar must not be null and must outlive its entry, because the view bar handlers use the
// pointer unchecked. A second bar under the same ID replaces the first.
void CBaseFrameWnd::AddViewBarCommand(UINT nId, CBCGPBaseControlBar* pBar) {
  m_viewBars[nId] = pBar;
}

void CBaseFrameWnd::OnViewBarRange(UINT nId) {
  const auto it = m_viewBars.find(nId);
  if (it == m_viewBars.end()) return;
  ShowControlBar(it->second, !it->second->IsVisible(), FALSE, TRUE);
}

void CBaseFrameWnd::OnUpdateViewBarRange(CCmdUI* pCmdUI) {
  const auto it = m_viewBars.find(pCmdUI->m_nID);
  if (it != m_viewBars.end()) pCmdUI->SetCheck(it->second->IsVisible() ? 1 : 0);
}

// Only sets a flag: the layout itself is dropped by PreCreateWindow at the next start.
// OnLayoutKept leaves the flag alone, so a layout stored on the way out does not cancel the
// request.
void CBaseFrameWnd::OnDefaultWindows() {
  if (AfxMessageBox(StagehandString(IDS_STAGEHAND_RESET_ALL), MB_YESNO) != IDYES) return;
  HKEY hKey = IReg::GetRegStoreKey(GetRegPath());
  if (hKey == nullptr) return;
  IReg::RegStoreDWord(hKey, "bDefaultWindows", 1);
  RegCloseKey(hKey);
  // The close is posted, so this handler returns before the frame starts to go, and OnClose can
  // still refuse it.
  if (AfxMessageBox(StagehandString(IDS_STAGEHAND_APPLY_NEXT), MB_YESNO) == IDYES) PostMessage(WM_CLOSE);
}

void CBaseFrameWnd::OnViewCustomize() {
  ShowCustomizeDialog();
}

// Before a view registered its undo window there is nothing to undo: the items stay disabled.
void CBaseFrameWnd::OnEditUndo() {
  if (IUndoWnd* pUndo = m_pInfo->GetUndoWnd()) pUndo->OnEditUndo();
}

void CBaseFrameWnd::OnUpdateEditUndo(CCmdUI* pCmdUI) {
  if (IUndoWnd* pUndo = m_pInfo->GetUndoWnd())
    pUndo->OnUpdateEditUndo(pCmdUI);
  else
    pCmdUI->Enable(FALSE);
}

void CBaseFrameWnd::OnEditRedo() {
  if (IUndoWnd* pUndo = m_pInfo->GetUndoWnd()) pUndo->OnEditRedo();
}

void CBaseFrameWnd::OnUpdateEditRedo(CCmdUI* pCmdUI) {
  if (IUndoWnd* pUndo = m_pInfo->GetUndoWnd())
    pUndo->OnUpdateEditRedo(pCmdUI);
  else
    pCmdUI->Enable(FALSE);
}

// Stops at the first busy module, so later ones are not asked and cannot change sDesc.
bool CBaseFrameWnd::IsFunctionDoing(CPtrArray& modules, CString& sDesc) {
  for (INT_PTR i = 0; i < modules.GetSize(); ++i)
    if (static_cast<IFunctionModule*>(modules[i])->IsDoing(sDesc) != 0) return true;
  return false;
}

void CBaseFrameWnd::ReportProccessing(CString& sDesc) {
  CString sText;
  sText.Format(StagehandString(IDS_STAGEHAND_PROCESSING), sDesc.GetString());
  AfxMessageBox(sText, MB_OK);
}

void CBaseFrameWnd::SetPaneWidth(UINT nId, int nWidth) {
  const int nPane = m_wndStatusBar.CommandToIndex(nId);
  if (nPane >= 0) m_wndStatusBar.SetPaneWidth(nPane, nWidth);
}

void CBaseFrameWnd::SetPaneStyle(UINT nId, UINT nStyle) {
  const int nPane = m_wndStatusBar.CommandToIndex(nId);
  // The new bits are added to the pane's present style; none are cleared.
  if (nPane >= 0) m_wndStatusBar.SetPaneStyle(nPane, m_wndStatusBar.GetPaneStyle(nPane) | nStyle);
}

void CBaseFrameWnd::SetBarIcon(CBCGPDockingControlBar* pBar, UINT nIconId) {
  pBar->SetIcon(::LoadIcon(nullptr, MAKEINTRESOURCE(nIconId)), FALSE);
}

// Returns FALSE before any docking if the bar cannot be created or its resource not loaded. A bar
// that starts hidden is docked all the same, so it has its place when shown.
BOOL CBaseFrameWnd::CreateToolBar(CBCGPToolBar& bar, UINT nId, UINT nResId, CBCGPToolBar* pLeftOf, BOOL bVisible) {
  DWORD dwStyle = WS_CHILD | CBRS_TOP | CBRS_GRIPPER | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC;
  if (bVisible) dwStyle |= WS_VISIBLE;
  if (!bar.CreateEx(this, TBSTYLE_FLAT, dwStyle, CRect(1, 1, 1, 1), nId) || !bar.LoadToolBar(nResId)) return FALSE;
  bar.EnableDocking(CBRS_ALIGN_ANY);
  if (pLeftOf != nullptr)
    DockControlBarLeftOf(&bar, pLeftOf);
  else
    DockControlBar(&bar);
  bar.EnableCustomizeButton(TRUE, static_cast<int>(-1), "");
  return TRUE;
}

// The caller owns the returned button and must delete it.
CBCGPColorMenuButton* CBaseFrameWnd::CreateColorButton(UINT nId, CString& sText, COLORREF color, COLORREF autoColor) {
  auto* pButton = new CBCGPColorMenuButton(nId, sText);
  pButton->EnableAutomaticButton(StagehandString(IDS_STAGEHAND_AUTOMATIC), autoColor);
  pButton->EnableOtherButton(StagehandString(IDS_STAGEHAND_MORE_COLORS));
  pButton->EnableTearOff(kColorTearOffId, 5, 2);
  pButton->SetColor(color, FALSE);
  return pButton;
}

void CBaseFrameWnd::ReplaceColorMenuButton(CBCGPPopupMenuBar& menuBar, UINT nId, COLORREF color, COLORREF autoColor) {
  const int nIndex = menuBar.CommandToIndex(nId);
  if (nIndex < 0) return;
  CBCGPToolbarButton* pItem = menuBar.GetButton(nIndex);
  // An item that is already a color button is left alone, so a repeated call keeps its present
  // color.
  if (dynamic_cast<CBCGPColorMenuButton*>(pItem) != nullptr) return;
  CString sText = pItem->m_strText;
  CBCGPColorMenuButton* pButton = CreateColorButton(nId, sText, color, autoColor);
  menuBar.ReplaceButton(nId, *pButton);
  // The menu bar was given the button by reference, and this one was only a pattern for it.
  delete pButton;
}

// Asks the frame's modules, then the active view, then the worker flag. If one is busy the base
// handler is not called, so the window stays open and the user is told why.
void CBaseFrameWnd::OnClose() {
  CString sDesc;
  auto* pView = dynamic_cast<CBaseGraphicView*>(GetActiveView());
  if (IsFunctionDoing(m_functionModules, sDesc) || (pView != nullptr && pView->IsFunctionDoing(sDesc)) ||
      CWorkerBusy::IsBusy()) {
    ReportProccessing(sDesc);
    return;
  }
  CBCGPFrameWnd::OnClose();
}

// Destruction can't be refused as a close can, so the view is told to stop and the frame waits for
// the worker before the base handler takes the window down.
void CBaseFrameWnd::OnDestroy() {
  if (CWorkerBusy::IsBusy()) {
    if (auto* pView = dynamic_cast<CBaseGraphicView*>(GetActiveView())) pView->StopDoing(TRUE);
    // Messages are pumped during the wait because a worker inside SendMessage needs this thread to
    // answer; a plain wait could block both for good.
    AfxPumpMessagesUntil([] { return !CWorkerBusy::IsBusy(); }, INFINITE);
  }
  CBCGPFrameWnd::OnDestroy();
}

BOOL CBaseFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra) {
  // A worker command owns the board: nothing else may change or read it until it is done.
  const bool bBars = m_viewBars.count(nID) != 0 || nID == ID_VIEW_TOOLBAR || nID == ID_VIEW_STATUS_BAR;
  // Bar toggles don't touch the board, and exit leads to OnClose, which does its own refusing.
  if (bBars || nID == ID_APP_EXIT || !CWorkerBusy::IsBusy()) return CBCGPFrameWnd::OnCmdMsg(nID, nCode, pExtra);
  if (nCode == CN_UPDATE_COMMAND_UI) {
    static_cast<CCmdUI*>(pExtra)->Enable(FALSE);
    return TRUE;
  }
  // A command is reported as handled without being run, which also stops one from a shortcut key.
  // Other notifications still go to the base.
  return nCode == CN_COMMAND ? TRUE : CBCGPFrameWnd::OnCmdMsg(nID, nCode, pExtra);
}

// Runs before the window exists, so an outdated layout is gone before it could be loaded. On a
// first start there is no key and nothing is done.
BOOL CBaseFrameWnd::PreCreateWindow(CREATESTRUCT& cs) {
  const CString sPath = GetRegPath();
  if (HKEY hKey = IReg::GetRegLoadKey(sPath); hKey != nullptr) {
    const bool bOutdated = DropsLayout(sPath, hKey, GetCurWindowVersion());
    // The key is closed before the subtree below it is deleted.
    RegCloseKey(hKey);
    if (bOutdated) {
      IReg::RegDeleteKeyTree(sPath + "\\Settings");
      NoteLayoutVersion(sPath);
    }
  }
  return CBCGPFrameWnd::PreCreateWindow(cs);
}

void CBaseFrameWnd::OnLayoutKept() {
  // The layout just stored is of this version: the next start keeps it, also after a first start
  // that noted no version.
  if (HKEY hKey = IReg::GetRegStoreKey(GetRegPath()); hKey != nullptr) {
    IReg::RegStoreDWord(hKey, "nWindowVersion", GetCurWindowVersion());
    RegCloseKey(hKey);
  }
}

// Clears the request and stores the current version together. If either stayed as it was, the next
// start could drop the layout again.
void CBaseFrameWnd::NoteLayoutVersion(const CString& sPath) {
  if (HKEY hStore = IReg::GetRegStoreKey(sPath); hStore != nullptr) {
    IReg::RegStoreDWord(hStore, "bDefaultWindows", 0);
    IReg::RegStoreDWord(hStore, "nWindowVersion", GetCurWindowVersion());
    RegCloseKey(hStore);
  }
}

int CBaseFrameWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CBCGPFrameWnd::OnCreate(lpCreateStruct) == -1) return -1;
  // The old font is deleted first because a font object must be empty before CreateFont attaches a
  // new handle. The negative height asks for a character height of 12 rather than a cell height.
  globalData.fontRegular.DeleteObject();
  globalData.fontRegular.CreateFont(-12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                                    CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS,
                                    StagehandString(IDS_STAGEHAND_BAR_FONT));
  // The frame must allow docking before the menu bar can be docked to it below.
  EnableDocking(CBRS_ALIGN_ANY);
  EnableAutoHideBars(CBRS_ALIGN_ANY);
  CBCGPVisualManager::SetDefaultManager(RUNTIME_CLASS(CBCGPVisualManager2003));
  CBCGPToolBar::AllowAltCustomization();
  if (!m_wndMenuBar.Create(this, AFX_DEFAULT_TOOLBAR_STYLE, kMenuBarId)) return -1;
  m_wndMenuBar.SetBarStyle(m_wndMenuBar.GetBarStyle() | CBRS_SIZE_DYNAMIC);
  m_wndMenuBar.EnableDocking(CBRS_ALIGN_ANY);
  DockControlBar(&m_wndMenuBar);
  // The stored settings are read last, when the menu bar is already in place.
  if (HKEY hKey = IReg::GetRegLoadKey(FrameKeyPath()); hKey != nullptr) {
    LoadEnvionment(hKey);
    RegCloseKey(hKey);
  }
  return 0;
}

void CBaseFrameWnd::PostNcDestroy() {
  if (HKEY hKey = IReg::GetRegStoreKey(FrameKeyPath()); hKey != nullptr) {
    SaveEnvionment(hKey);
    RegCloseKey(hKey);
  }
  // The base call comes last because the framework's frame class deletes the object there; no
  // member may be used after it.
  CBCGPFrameWnd::PostNcDestroy();
}
