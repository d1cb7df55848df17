// The layer pane.
#include <stagehand/LayerBar.h>

#include "LayerListBox.h"
#include "LayerPropertyObjView.h"
#include "PaneFrame.h"
#include "PaneHelpers.h"
#include "res/StagehandResource.h"

#include <IDCodeManagerWnd.h>
#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <IPropertyGrid.h>
#include <base/Prompt.h>
#include <base/ResourceScope.h>
#include <boardkeep/IDraw.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/ILayer.h>
#include <boardkeep/ILayerList.h>
#include <ui/BCGPToolBar.h>
#include <ui/CmdTarget.h>
#include <ui/FrameWnd.h>
#include <ui/PaintDC.h>
#include <ui/SystemMetrics.h>
#include <ui/WinApp.h>

namespace {

/// A layer-list notification queued from another thread.
constexpr UINT WM_LAYERLISTUPDATE = 0x49A;
constexpr UINT kLayerListId = 100;
/// The rebuild kept while a worker command owns the layer list.
constexpr UINT kRebuildWork = 1;

// Takes a copy of the layer's state, so that OnLayerPropertyChanged can compare what the row
// showed with what the layer holds now.
LAYER_ROW RowOf(ILayer* pLayer) {
  LAYER_ROW row;
  row.crLine = pLayer->GetLineColor();
  row.crPad = pLayer->GetPadColor();
  row.bWork = pLayer->IsCurrent() ? TRUE : FALSE;
  row.bShown = pLayer->IsVisible() ? TRUE : FALSE;
  row.bLocked = pLayer->IsLocked() ? TRUE : FALSE;
  row.bHasSelection = pLayer->HasSelection() ? TRUE : FALSE;
  pLayer->GetName(&row.sName);
  row.nType = pLayer->GetLayerType();
  row.nKind = pLayer->GetLayerKind();
  row.bLinesShown = pLayer->IsLinesVisible() ? TRUE : FALSE;
  row.bPadsShown = pLayer->IsPadsVisible() ? TRUE : FALSE;
  return row;
}

}  // namespace

BEGIN_MESSAGE_MAP(CLayerBar, CBCGPDockingControlBar)
ON_COMMAND(ID_LAYER_DELETE, OnDeleteLayer)
ON_UPDATE_COMMAND_UI(ID_LAYER_DELETE, OnUpdateDeleteLayer)
ON_COMMAND(ID_LAYER_ALL_ON, OnLayerAllOn)
ON_COMMAND(ID_LAYER_ALL_OFF, OnLayerAllOff)
ON_LBN_SELCHANGE(kLayerListId, OnSelchangeLayer)
END_MESSAGE_MAP()

CLayerBar::CLayerBar() : m_pList(std::make_unique<CLayerListBox>()), m_pToolBar(std::make_unique<CBCGPToolBar>()) {}

CLayerBar::~CLayerBar() {
  ResetContent();
}

int CLayerBar::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CBCGPDockingControlBar::OnCreate(lpCreateStruct) == -1) return -1;
  CResourceScope scope(StagehandResources());
  const DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT;
  // The list exists before the callback is added below, so a change told from then on finds a
  // window to fill.
  if (!m_pList->Create(dwStyle, CRect(0, 0, 0, 0), this, kLayerListId)) return -1;
  pane::CreateToolBar(*m_pToolBar, this, IDR_LAYER_BAR);
  // Without m_pInfo there is no layer list here, and the pane is not registered for changes; it
  // has to be set before the window is created.
  if (ILayerList* pList = LayerList()) pList->AddCallBack(this);
  AdjustLayout();
  return 0;
}

void CLayerBar::OnDestroy() {
  // Taken back while the window still exists, so later changes are not sent to a destroyed pane.
  if (ILayerList* pList = LayerList()) pList->RemoveCallBack(this);
  CBCGPDockingControlBar::OnDestroy();
}

void CLayerBar::OnSize(UINT nType, int cx, int cy) {
  CBCGPDockingControlBar::OnSize(nType, cx, cy);
  AdjustLayout();
  // The frame's first layout once shown (from its stored layout, say) may be narrower than the
  // names of the job opened before it showed.
  CFrameWnd* pFrame = GetDockSite();
  if (m_bNamesFittedShown || pFrame == nullptr || !pFrame->IsWindowVisible() || cx <= 0) return;
  // Set before the widening, so that a size message caused by it does not come through here again.
  m_bNamesFittedShown = TRUE;
  // Zero differs from the width the names need, which makes ShowNamesWhole ask for that width
  // again.
  m_nNamesWidth = 0;
  ShowNamesWhole();
}

// Puts the toolbar across the top and the list below it, one pixel in from each side. For a client
// area of 180 by 400 with a toolbar 24 high, the list starts at (1, 25) and measures 178 by 374.
void CLayerBar::AdjustLayout() {
  if (m_hWnd == nullptr || m_pList->m_hWnd == nullptr) return;
  CRect rc;
  GetClientRect(&rc);
  const int h = m_pToolBar->m_hWnd != nullptr ? pane::ToolBarHeight(*m_pToolBar) : 0;
  if (m_pToolBar->m_hWnd != nullptr) m_pToolBar->SetWindowPos(nullptr, rc.left, rc.top, rc.Width(), h, SWP_NOZORDER);
  m_pList->SetWindowPos(nullptr, rc.left + 1, rc.top + h + 1, rc.Width() - 2, rc.Height() - h - 2, SWP_NOZORDER);
  m_pList->UpdateTips();
}

void CLayerBar::OnPaint() {
  CPaintDC dc(this);
  DrawPaneFrame(dc, this, m_pList.get());
}

// Left empty so that the base class does not handle the message. The menu request the pane does
// answer is WM_LAYERBARCONTEXTMENU, which WindowProc passes to the owner.
void CLayerBar::OnContextMenu(CWnd*, CPoint) {}

ILayerList* CLayerBar::LayerList() const {
  IGraphicData* pData = m_pInfo != nullptr ? m_pInfo->GetGraphicData() : nullptr;
  return pData != nullptr ? pData->GetLayerList() : nullptr;
}

// Checks the index against the layer list as it is now, not against the rows. The pointer is
// borrowed, and null stands for no list or an index out of range, such as the -1 of an empty
// selection.
ILayer* CLayerBar::LayerAt(int nIndex) const {
  ILayerList* pList = LayerList();
  return pList != nullptr && nIndex >= 0 && nIndex < pList->GetLayerCount() ? pList->GetLayer(nIndex) : nullptr;
}

void CLayerBar::RedrawView() {
  if (IGraphicWnd* pView = m_pInfo != nullptr ? m_pInfo->GetGraphicWnd() : nullptr) pView->Invalidate(nullptr, TRUE);
}

void CLayerBar::OnLayerListChange(ILayerList*) {
  // A rebuild asked for while earlier ones wait in the queue waits behind them.
  if (AfxIsUiThread() && m_nQueuedUpdates.load() == 0) {
    RebuildWhenFree();
    return;
  }
  // Counted before posting, since the user-interface thread may take the message and count it down
  // at once. If the post fails the count is taken back; otherwise it would never return to zero
  // and every later change would be queued.
  ++m_nQueuedUpdates;
  if (!::PostMessage(m_hWnd, WM_LAYERLISTUPDATE, 0, 0)) --m_nQueuedUpdates;
}

LRESULT CLayerBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_LAYERLISTUPDATE:
      // Taken off the count before the rebuild, so this message no longer makes a new change wait
      // behind it.
      --m_nQueuedUpdates;
      RebuildWhenFree();
      return 0;
    case WM_WORKLAYERCHANGE: OnWorkLayerChange(static_cast<BOOL>(wParam), static_cast<int>(lParam)); return 0;
    case WM_LAYERSHOWCHANGE:
      // For the show and lock messages wParam carries the new state and lParam the layer's index.
      // An index without a layer changes nothing; only showing or hiding redraws the view.
      if (ILayer* pLayer = LayerAt(static_cast<int>(lParam))) pLayer->SetVisible(static_cast<BOOL>(wParam));
      RedrawView();
      return 0;
    case WM_LAYERLOCKCHANGE:
      if (ILayer* pLayer = LayerAt(static_cast<int>(lParam))) pLayer->SetLocked(static_cast<BOOL>(wParam));
      return 0;
    case WM_LAYERBARCONTEXTMENU: pane::NotifyOwner(this, -100); return 0;
    default: return CBCGPDockingControlBar::WindowProc(message, wParam, lParam);
  }
}

void CLayerBar::RebuildWhenFree() {
  // The layer list is read only once a running worker command is done with it.
  RunWhenFree(kRebuildWork, [this] { Update(); });
}

// A layer that stops being the work layer only has its mark cleared. One that becomes it also gets
// the focus in the D-code window, and the view is redrawn unless its drawing is transparent; a
// view without a draw object counts as not transparent.
void CLayerBar::OnWorkLayerChange(BOOL bState, int nIndex) {
  ILayer* pLayer = LayerAt(nIndex);
  if (pLayer != nullptr) pLayer->SetCurrent(bState);
  if (!bState) return;
  if (IDCodeManagerWnd* pDCode = m_pInfo != nullptr ? m_pInfo->GetDCodeManagerWnd() : nullptr)
    pDCode->SetFocusLayer(pLayer);
  IGraphicWnd* pView = m_pInfo != nullptr ? m_pInfo->GetGraphicWnd() : nullptr;
  IDraw* pDraw = pView != nullptr ? pView->GetDraw() : nullptr;
  if (pLayer != nullptr && (pDraw == nullptr || !pDraw->GetDrawTransparent())) RedrawView();
}

// The rows and m_layers are emptied together because they share their indexes. The window check
// lets the destructor call this after the list's window has gone.
void CLayerBar::ResetContent() {
  m_layers.clear();
  if (m_pList->m_hWnd != nullptr) m_pList->RemoveAllRows();
}

void CLayerBar::Update() {
  if (m_hWnd == nullptr || m_pList->m_hWnd == nullptr) return;
  const int nSel = m_pList->GetCurSel();
  // The selected layer stays alive while the rows are rebuilt, so that it can be found again.
  const CQvRef<ILayer> noted =
      nSel >= 0 && nSel < static_cast<int>(m_layers.size()) ? m_layers[static_cast<size_t>(nSel)] : CQvRef<ILayer>();
  ResetContent();
  int nFound = -1;
  ILayerList* pList = LayerList();
  const int nCount = pList != nullptr ? pList->GetLayerCount() : 0;
  for (int i = 0; i < nCount; ++i) {
    ILayer* pLayer = pList->GetLayer(i);
    const int nRow = m_pList->AddRow(RowOf(pLayer));
    // Layers are compared by address. The reference held in noted keeps that address from being
    // reused by a new layer, which would give a false match.
    if (pLayer == noted.Get()) nFound = nRow;
    // Added for each row in the same order, so the selected row's number finds its layer at the
    // next Update.
    m_layers.push_back(CQvRef<ILayer>::Share(pLayer));
  }
  // The earlier selection is restored by layer, not by position: if a layer is inserted above the
  // selected one in row 2, row 3 is selected.
  if (nFound >= 0)
    m_pList->SelectRow(nFound);
  else
    OnSelchangeLayer();
  ShowNamesWhole();
}

void CLayerBar::ShowNamesWhole() {
  // The pane widens to the longest name, its list's frame and scroll bar and its inset, as far
  // as the view keeps its room; a name longer than that ends in dots, whole in its tip. A width
  // the user gives the pane stands until the names ask for another.
  CRect window;
  CRect client;
  m_pList->GetWindowRect(&window);
  m_pList->GetClientRect(&client);
  // The 2 is the pixel that AdjustLayout leaves free on each side of the list.
  const int nFrame = window.Width() - client.Width() + ::GetSystemMetrics(SM_CXVSCROLL) + 2;
  const int nWidth = m_pList->GetWholeRowsWidth() + nFrame;
  if (nWidth != m_nNamesWidth) WidenClientTo(nWidth);
  // Remembered as the width asked for, not the width the pane got, so the same names do not ask
  // twice.
  m_nNamesWidth = nWidth;
  m_pList->UpdateTips();
}

void CLayerBar::OnSelchangeLayer() {
  const int nSel = m_pList->m_hWnd != nullptr ? m_pList->GetCurSel() : -1;
  ILayer* pLayer = LayerAt(nSel);
  IPropertyGrid* pGrid = m_pInfo != nullptr ? m_pInfo->GetPropertyGrid() : nullptr;
  // Checked before the property view is created, so none is made without a grid to take it.
  if (pLayer == nullptr || pGrid == nullptr) return;
  pGrid->SetFocusObject(pLayer, new CLayerPropertyObjView(this, nSel), nullptr);
}

// Brings one row up to date without rebuilding the list. The view is redrawn only for a visible
// layer whose colours or shown lines or pads differ from the row; a new name changes just the row.
void CLayerBar::OnLayerPropertyChanged(int nRow) {
  ILayer* pLayer = LayerAt(nRow);
  const LAYER_ROW* pRow = m_pList->GetRow(nRow);
  if (pLayer == nullptr || pRow == nullptr) return;
  const LAYER_ROW now = RowOf(pLayer);
  // Compared before UpdateRow replaces the old values that pRow points to.
  const bool bLook = pRow->crLine != now.crLine || pRow->crPad != now.crPad || pRow->bLinesShown != now.bLinesShown ||
                     pRow->bPadsShown != now.bPadsShown;
  if (now.bShown && bLook) RedrawView();
  m_pList->UpdateRow(nRow, now);
}

// Deletes the current work layer, which need not be the row selected in the list. Nothing is
// changed until the user answers yes.
void CLayerBar::OnDeleteLayer() {
  ILayerList* pList = LayerList();
  const int nIndex = pList != nullptr ? pList->GetCurrentLayerIndex() : -1;
  if (nIndex < 0) return;
  ILayer* pLayer = pList->GetLayer(nIndex);
  CString sName;
  pLayer->GetName(&sName);
  CResourceScope scope(StagehandResources());
  CString sAsk;
  sAsk.Format(StagehandString(IDS_LAYER_DELETE_ASK), static_cast<const char*>(sName));
  if (AfxMessageBox(sAsk, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  // A visible layer is hidden and the view redrawn before the layer is removed.
  if (pLayer->IsVisible()) {
    pLayer->SetVisible(FALSE);
    RedrawView();
  }
  m_pInfo->GetGraphicData()->RemoveLayer(nIndex);
  // The row and its reference go together, so the later rows keep matching their entries in
  // m_layers.
  if (nIndex < static_cast<int>(m_layers.size())) {
    m_pList->DeleteRow(nIndex);
    m_layers.erase(m_layers.begin() + nIndex);
  }
  if (IGraphicWnd* pView = m_pInfo->GetGraphicWnd()) pView->SetModifiedFlag(TRUE);
  // The row now selected may stand for another layer, so the property grid is given that one.
  OnSelchangeLayer();
}

void CLayerBar::OnUpdateDeleteLayer(CCmdUI* pCmdUI) {
  ILayerList* pList = LayerList();
  // The index is -1 when no layer is current, and OnDeleteLayer would then do nothing.
  pCmdUI->Enable(pList != nullptr && pList->GetCurrentLayerIndex() != -1);
}

// Works through the list control; the pane itself applies a shown state to a layer in the
// WM_LAYERSHOWCHANGE case of WindowProc.
void CLayerBar::OnLayerAllOn() {
  m_pList->SetAllShown(TRUE);
}

void CLayerBar::OnLayerAllOff() {
  m_pList->SetAllShown(FALSE);
}
