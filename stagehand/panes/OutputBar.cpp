// The output pane: the lines modules report, their context menu and their browsing options.
#include <stagehand/OutputBar.h>

#include "panes/OutputListBox.h"
#include "panes/PaneFrame.h"
#include "res/StagehandResource.h"

#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <base/Prompt.h>
#include <base/ResourceScope.h>
#include <base/SaveFile.h>
#include <boardkeep/IFeature.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/IGraphicFeature.h>
#include <boardkeep/ILayer.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPhysicLayer.h>
#include <corekit/IReg.h>
#include <corekit/OptionValues.h>
#include <gdi/DC.h>
#include <stagehand/PaneNotify.h>
#include <ui/BCGPPopupMenu.h>
#include <ui/CmdTarget.h>
#include <ui/FileDialog.h>
#include <ui/Menu.h>
#include <ui/PaintDC.h>
#include <ui/WinApp.h>

#include <algorithm>

namespace {

constexpr UINT kOutputListId = 1;
/// Posted to the pane when a worker thread handed work over.
constexpr UINT WM_OUTPUT_RUN_PENDING = WM_USER + 0x1F0;
constexpr const char* kOutputBarRegPath = "Vexa-Cam\\Stagehand\\OutputBar";

BOOL IsCopperType(int nType) {
  return nType == LAYER_TYPE_TOP || nType == LAYER_TYPE_BOTTOM || nType == LAYER_TYPE_SIGNAL ||
         nType == LAYER_TYPE_POWERGROUND;
}

/// Selects or deselects every feature of the net on the positive logic layers of the copper.
void SelectNet(ILayerList* pLayers, int nNet, BOOL bSelect) {
  for (int i = 0; i < pLayers->GetLayerCount(); ++i) {
    ILayer* pLayer = pLayers->GetLayer(i);
    // The cast below relies on this test, because static_cast checks nothing at run time.
    if (pLayer->GetLayerKind() != LAYER_KIND_GRAPHIC || !IsCopperType(pLayer->GetLayerType())) continue;
    auto* pPhysic = static_cast<IPhysicLayer*>(pLayer);
    for (int j = 0; j < pPhysic->GetLogicLayerCount(); ++j) {
      ILogicLayer* pLogic = pPhysic->GetLogicLayer(j);
      if (pLogic->GetPolarity() != 1) continue;
      FEATURE_POS pos;
      pLogic->GetHeadPosition(&pos);
      // GetNext moves pos onward and an index of -1 ends the walk, so a layer whose head position
      // is already -1 is passed over.
      while (pos.nIndex != -1) {
        IFeature* pFeature = pLogic->GetNext(&pos);
        // Only graphic features are asked for a net, and the class test has to come before the
        // cast.
        if (pFeature != nullptr && pFeature->GetFeatureClass() == FEATURE_GRAPHIC &&
            static_cast<IGraphicFeature*>(pFeature)->GetNet() == nNet)
          pFeature->SetSelected(bSelect);
      }
    }
  }
}

}  // namespace

// Reported lines, resets and NextSel go through RunInOrder: on the user-interface thread they run
// at once, from another thread they wait in m_pending until WM_OUTPUT_RUN_PENDING is handled. The
// menu commands work directly on the list, whose item data holds the target of each line, and on
// the board data reached through m_pInfo.
BEGIN_MESSAGE_MAP(COutputBar, CBCGPDockingControlBar)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_SIZE()
ON_WM_PAINT()
ON_WM_SETFOCUS()
ON_WM_CONTEXTMENU()
ON_COMMAND(ID_OUTPUT_CLEAR_ALL, OnOutputClearAll)
ON_COMMAND(ID_OUTPUT_CLEAR_ONE, OnOutputClearOne)
ON_UPDATE_COMMAND_UI(ID_OUTPUT_CLEAR_ONE, OnUpdateOutputClearOne)
ON_COMMAND(ID_OUTPUT_SAVE_AS, OnOutputSaveAs)
ON_COMMAND(ID_OUTPUT_MARK_ALL, OnOutputMarkAll)
ON_COMMAND(ID_OUTPUT_CANCEL_MARK_ALL, OnOutputCancelMarkAll)
ON_COMMAND(ID_OUTPUT_SELECT_ALL, OnOutputSelectAll)
ON_COMMAND(ID_OUTPUT_CANCEL_SELECT_ALL, OnOutputCancelSelectAll)
ON_COMMAND(ID_OUTPUT_CLOSE_OTHER_LAYER, OnCloseOtherLayer)
ON_UPDATE_COMMAND_UI(ID_OUTPUT_CLOSE_OTHER_LAYER, OnUpdateCloseOtherLayer)
ON_COMMAND(ID_OUTPUT_SET_FOCUS_FEATURE, OnSetFocusFeature)
ON_UPDATE_COMMAND_UI(ID_OUTPUT_SET_FOCUS_FEATURE, OnUpdateSetFocusFeature)
ON_COMMAND(ID_OUTPUT_PAN_ONLY, OnPanOnly)
ON_UPDATE_COMMAND_UI(ID_OUTPUT_PAN_ONLY, OnUpdatePanOnly)
ON_MESSAGE(WM_OUTPUT_RUN_PENDING, OnRunPending)
END_MESSAGE_MAP()

COutputBar::COutputBar() : m_pList(new COutputListBox) {
  // AdjusrHorzScroll measures with this same font, so the scroll width fits the text as the list
  // draws it.
  m_font.CreateStockObject(DEFAULT_GUI_FONT);
  m_pList->SetTextFont(&m_font);
  // The options are fields of the list, so the list has to exist before they are loaded.
  LoadEnvionment();
}

COutputBar::~COutputBar() {
  SaveEnvionment();
  // Queued functions hold raw target pointers. Running them hands each target to AppendLine, which
  // stores it in the list or, without a list window, frees it; dropping the queue would leak the
  // targets and the references they hold.
  for (auto& fn : m_pending) fn();
  // Targets can be reached only through the list window's item data, so they are freed while that
  // window and the list object still exist.
  if (m_pList->GetSafeHwnd() != nullptr) m_pList->DeleteAllLines();
  delete m_pList;
}

void COutputBar::SetFunctionModuleInfo(IFunctionModuleInfo* pInfo) {
  m_pInfo = pInfo;
  m_pList->SetFunctionModuleInfo(pInfo);
}

void COutputBar::LoadEnvionment() {
  // These defaults stand when the registry key is missing: other layers stay open, no feature gets
  // the focus and the view pans without zooming.
  m_pList->m_bCloseOtherLayer = FALSE;
  m_pList->m_bSetFocusFeature = FALSE;
  m_pList->m_bPanOnly = TRUE;
  if (HKEY hKey = IReg::GetRegLoadKey(kOutputBarRegPath); hKey != nullptr) {
    IReg::RegLoadInt(hKey, "m_bCloseOtherLayer", m_pList->m_bCloseOtherLayer);
    IReg::RegLoadInt(hKey, "m_bSetFocusFeature", m_pList->m_bSetFocusFeature);
    IReg::RegLoadInt(hKey, "m_bPanOnly", m_pList->m_bPanOnly);
    RegCloseKey(hKey);
  }
  // Taken after loading, this copy is the baseline that SaveEnvionment and KeepOptions pass along
  // when they store the options.
  m_startOptions = Options();
}

void COutputBar::SaveEnvionment() {
  Options().StoreChanged(m_startOptions);
}

void COutputBar::KeepOptions() {
  Options().StoreConfirmed(m_startOptions);
}

COptionValues COutputBar::Options() const {
  COptionValues options(kOutputBarRegPath);
  // The value names must match those LoadEnvionment reads, or a stored option is not found again.
  options.DWord("m_bCloseOtherLayer", static_cast<DWORD>(m_pList->m_bCloseOtherLayer));
  options.DWord("m_bSetFocusFeature", static_cast<DWORD>(m_pList->m_bSetFocusFeature));
  options.DWord("m_bPanOnly", static_cast<DWORD>(m_pList->m_bPanOnly));
  return options;
}

int COutputBar::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CBCGPDockingControlBar::OnCreate(lpCreateStruct) == -1) return -1;
  CWnd* pParent = GetParent();
  // Kept as the window that SendShowRequest notifies; while it is null, no request is sent.
  m_hParent = pParent != nullptr ? pParent->GetSafeHwnd() : nullptr;
  const DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL | LBS_NOINTEGRALHEIGHT;
  // The empty rectangle is enough because OnSize places the list. A result of -1 makes the
  // creation of the whole pane fail.
  if (!m_pList->Create(dwStyle, CRect(0, 0, 0, 0), this, kOutputListId)) return -1;
  return 0;
}

void COutputBar::OnDestroy() {
  // WM_DESTROY reaches the pane before its child windows go, so the targets can still be read from
  // the list. RunInOrder first adds any queued lines, and these are then freed too.
  ResetContent();
  CBCGPDockingControlBar::OnDestroy();
}

void COutputBar::OnSize(UINT nType, int cx, int cy) {
  CBCGPDockingControlBar::OnSize(nType, cx, cy);
  // A size message can arrive before OnCreate has made the list.
  if (m_pList->GetSafeHwnd() == nullptr) return;
  // One pixel stays free on each side for the frame that OnPaint draws. A client area of 200 by
  // 100 gives a list of 198 by 98, and max keeps a width of 0 or 1 from turning negative.
  m_pList->MoveWindow(1, 1, std::max(0, cx - 2), std::max(0, cy - 2));
  AdjusrHorzScroll();
}

void COutputBar::OnPaint() {
  CPaintDC dc(this);
  DrawPaneFrame(dc, this, m_pList);
}

void COutputBar::OnSetFocus(CWnd* pOldWnd) {
  CBCGPDockingControlBar::OnSetFocus(pOldWnd);
  if (m_pList->GetSafeHwnd() != nullptr) m_pList->SetFocus();
}

void COutputBar::OnContextMenu(CWnd*, CPoint point) {
  CResourceScope scope(StagehandResources());
  CMenu menu;
  if (!menu.LoadMenu(IDR_STAGEHAND_PANE_MENU)) return;
  CMenu* pPopup = menu.GetSubMenu(0);
  if (pPopup == nullptr) return;
  // The popup lives on the heap because it stays open after this function returns.
  auto* pMenu = new CBCGPPopupMenu;
  pMenu->Create(this, point.x, point.y, pPopup->GetSafeHmenu(), FALSE, TRUE);
  if (m_pList->GetSafeHwnd() != nullptr) m_pList->SetFocus();
}

// A list box does not work out its own horizontal extent, so the widest line is measured here.
// Widths of 120, 340 and 90 give 340, and an empty list gives 0, which leaves nothing to scroll.
void COutputBar::AdjusrHorzScroll() {
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  CFont* pOld = dc.SelectObject(&m_font);
  int nWidest = 0;
  CString sText;
  for (int i = 0; i < m_pList->GetCount(); ++i) {
    m_pList->GetText(i, sText);
    nWidest = std::max(nWidest, static_cast<int>(dc.GetTextExtent(sText).cx));
  }
  // The old font goes back before the DC is destroyed, so that m_font is not left selected in it.
  dc.SelectObject(pOld);
  m_pList->SetHorizontalExtent(nWidest);
}

// Lines and resets ---------------------------------------------------------------------------

void COutputBar::RunInOrder(std::function<void()> fn) {
  // Calls queued earlier run before fn, which keeps the order of reporting. If a worker queued
  // lines A and B and this thread now reports C, the list shows A, B, C.
  if (AfxIsUiThread()) {
    RunPendingCalls();
    fn();
    return;
  }
  {
    std::lock_guard<std::mutex> lock(m_pendingMutex);
    m_pending.push_back(std::move(fn));
  }
  // Without a window nothing is posted; the call stays queued until the next RunInOrder on the
  // user-interface thread, or until the destructor runs it.
  if (m_hWnd != nullptr) PostMessage(WM_OUTPUT_RUN_PENDING);
}

void COutputBar::RunPending() {
  RunPendingCalls();
  ApplyPendingSelection();
}

void COutputBar::ApplyPendingSelection() {
  // The member is cleared first, so a deferred selection is applied once at most. The range check
  // drops an index that is past the end because lines were deleted in the meantime.
  const int nIndex = m_nPendingSel;
  m_nPendingSel = -1;
  if (nIndex >= 0 && nIndex < m_pList->GetCount()) m_pList->SetCurSel(nIndex);
}

void COutputBar::RunPendingCalls() {
  for (;;) {
    std::function<void()> fn;
    {
      // The lock covers only taking one call off the queue. A queued NextSel may open a message
      // box, whose message loop can handle WM_OUTPUT_RUN_PENDING and enter this method again; with
      // the mutex still held, the same thread would lock it twice.
      std::lock_guard<std::mutex> lock(m_pendingMutex);
      if (m_pending.empty()) return;
      fn = std::move(m_pending.front());
      m_pending.pop_front();
    }
    fn();
  }
}

LRESULT COutputBar::OnRunPending(WPARAM, LPARAM) {
  RunPending();
  return 0;
}

void COutputBar::AppendLine(const CString& sText, OUTPUT_ITEM* pItem, BOOL bSelect) {
  // This method owns pItem from here on. Without a list window it is freed at once; otherwise
  // AddLine takes it over, even when adding the line fails.
  if (m_pList->GetSafeHwnd() == nullptr) {
    FreeTarget(pItem);
    return;
  }
  const int nIndex = m_pList->AddLine(sText, pItem);
  // Selecting makes the list lay out every row again, so a run of lines selects its last one
  // once, when the user-interface thread is next idle or the selection is next needed.
  if (bSelect && nIndex >= 0) {
    if (m_nPendingSel < 0) PostMessage(WM_OUTPUT_RUN_PENDING);
    m_nPendingSel = nIndex;
  }
  if (!IsWindowVisible()) SendShowRequest();
}

void COutputBar::SendShowRequest() {
  if (m_hParent == nullptr) return;
  // SendMessage returns only after the parent has handled the notification, so the structure can
  // live on the stack.
  NMHDR nm{m_hWnd, static_cast<UINT_PTR>(GetDlgCtrlID()), static_cast<UINT>(PANE_NOTIFY_SHOW)};
  ::SendMessage(m_hParent, WM_NOTIFY, static_cast<WPARAM>(nm.idFrom), reinterpret_cast<LPARAM>(&nm));
}

void COutputBar::OutputText(const char* pszText, ILayer* pLayer, IFeature* pFeature) {
  // The target is made on the calling thread, so its references already hold the layer and the
  // feature while the line waits in the queue. If either is null the line is plain text.
  OUTPUT_ITEM* pItem = pLayer != nullptr && pFeature != nullptr ? NewFeatureTarget(pLayer, pFeature) : nullptr;
  // The text is copied because the caller's buffer may be gone when a queued call runs.
  RunInOrder([this, sText = CString(pszText), pItem] { AppendLine(sText, pItem, TRUE); });
}

void COutputBar::OutputNet(const char* pszText, int nNet) {
  // Net -1 means no net: the line gets no target, and NextSel passes over it.
  OUTPUT_ITEM* pItem = nNet != -1 ? NewNetTarget(nNet) : nullptr;
  RunInOrder([this, sText = CString(pszText), pItem] { AppendLine(sText, pItem, FALSE); });
}

void COutputBar::OutputPos(const char* pszText, ILayer* pLayer, POINT* pPt) {
  // A point is enough for a target. With a null layer, browsing moves the view and leaves the
  // layers as they are.
  OUTPUT_ITEM* pItem = pPt != nullptr ? NewPositionTarget(pLayer, *pPt) : nullptr;
  RunInOrder([this, sText = CString(pszText), pItem] { AppendLine(sText, pItem, FALSE); });
}

void COutputBar::ResetContent() {
  // A reset takes its place in the queue like a line, so it clears what was reported before it and
  // leaves what comes after.
  RunInOrder([this] {
    // The waiting index names a line that is about to go; if kept, it could select an unrelated
    // line added later.
    m_nPendingSel = -1;
    if (m_pList->GetSafeHwnd() != nullptr) m_pList->DeleteAllLines();
  });
}

void COutputBar::NextSel(int bMessage) {
  RunInOrder([this, bMessage] { DoNextSel(bMessage, TRUE); });
}

void COutputBar::MoveToFeature(ILayerList* pLayers, int bCloseOther, IGraphicWnd* pView, ILayer* pLayer,
                               IFeature* pFeature, int bSetFocus, int bPanOnly) {
  // The list's method takes the view before bCloseOther, the other way round from this one. The
  // call is not queued but runs on the calling thread.
  m_pList->MoveToFeature(pLayers, pView, bCloseOther, pLayer, pFeature, bSetFocus, bPanOnly);
}

void COutputBar::MoveToNet(int nNet) {
  m_pList->MoveToNet(nNet);
}

// Browsing -------------------------------------------------------------------------------------

void COutputBar::DoNextSel(BOOL bMessage, BOOL bWrap) {
  if (m_pList->GetSafeHwnd() == nullptr) return;
  ApplyPendingSelection();
  for (;;) {
    const int nCount = m_pList->GetCount();
    for (int i = m_pList->GetCurSel() + 1; i < nCount; ++i) {
      if (m_pList->GetTarget(i) == nullptr) continue;
      m_pList->SetCurSel(0);
      m_pList->SetCurSel(i);
      m_pList->GoToLine(i);
      return;
    }
    // bWrap is already FALSE on the second pass, so a list without targets ends here and does not
    // loop for ever.
    if (!bWrap) return;
    if (bMessage) {
      CResourceScope scope(StagehandResources());
      AfxMessageBox(StagehandString(IDS_STAGEHAND_FIND_TO_END), MB_OK);
    }
    m_pList->SetCurSel(-1);
    bMessage = FALSE;
    bWrap = FALSE;
  }
}

void COutputBar::RedrawView() {
  IGraphicWnd* pView = m_pInfo != nullptr ? m_pInfo->GetGraphicWnd() : nullptr;
  if (pView != nullptr) pView->Invalidate(nullptr, FALSE);
}

void COutputBar::DoSelectAll(BOOL bSelect) {
  IGraphicData* pData = m_pInfo != nullptr ? m_pInfo->GetGraphicData() : nullptr;
  ILayerList* pLayers = pData != nullptr ? pData->GetLayerList() : nullptr;
  for (int i = 0; i < m_pList->GetCount(); ++i) {
    const OUTPUT_ITEM* pItem = m_pList->GetTarget(i);
    // A feature is selected through its own pointer, a net by walking the copper layers. Position
    // lines have nothing to select.
    if (IsUsableFeature(pItem))
      pItem->pFeature->SetSelected(bSelect);
    else if (pItem != nullptr && pItem->nKind == OUTPUT_NET && pLayers != nullptr)
      SelectNet(pLayers, pItem->nNet, bSelect);
  }
  RedrawView();
}

// Context menu -------------------------------------------------------------------------------

void COutputBar::OnOutputClearAll() {
  ResetContent();
}

void COutputBar::OnOutputClearOne() {
  // A selection still waiting is applied first, or the line selected before it would be deleted.
  ApplyPendingSelection();
  m_pList->DeleteLine(m_pList->GetCurSel());
}

void COutputBar::OnUpdateOutputClearOne(CCmdUI* pCmdUI) {
  ApplyPendingSelection();
  pCmdUI->Enable(m_pList->GetCurSel() >= 0);
}

void COutputBar::OnOutputSaveAs() {
  CResourceScope scope(StagehandResources());
  const CString sFilter = StagehandString(IDS_STAGEHAND_TEXT_FILTER);
  CFileDialog dlg(FALSE, "txt", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, sFilter, this);
  if (dlg.DoModal() != IDOK) return;
  SaveLines(dlg.GetPathName());
}

BOOL COutputBar::SaveLines(const char* pszPath) {
  COutputText text;
  CString sText;
  for (int i = 0; i < m_pList->GetCount(); ++i) {
    m_pList->GetText(i, sText);
    text.Line(sText);
  }
  // All lines are collected before the file is written, and a failure is reported to the user as
  // well as returned.
  if (SaveFileReplacing(pszPath, text)) return TRUE;
  CResourceScope scope(StagehandResources());
  AfxMessageBox(StagehandString(IDS_STAGEHAND_FAIL_OPEN_FILE), MB_OK | MB_ICONERROR);
  return FALSE;
}

void COutputBar::OnOutputMarkAll() {
  // Old marks go first, so that repeating the command does not pile marks on the same points. This
  // clears the marks of every layer in the list, whatever set them.
  OnOutputCancelMarkAll();
  for (int i = 0; i < m_pList->GetCount(); ++i) {
    const OUTPUT_ITEM* pItem = m_pList->GetTarget(i);
    // Net targets carry no layer, so they get no mark.
    if (pItem == nullptr || pItem->pLayer == nullptr) continue;
    if (IsUsableFeature(pItem)) {
      RECT rc;
      // A feature is marked at the middle of its rectangle: left 100 and right 300 put the mark at
      // x 200.
      pItem->pFeature->GetRect(&rc, pItem->pLayer);
      pItem->pLayer->AddMark(POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2});
    } else if (pItem->nKind == OUTPUT_POSITION) {
      pItem->pLayer->AddMark(pItem->pt);
    }
  }
  RedrawView();
}

void COutputBar::OnOutputCancelMarkAll() {
  IGraphicData* pData = m_pInfo != nullptr ? m_pInfo->GetGraphicData() : nullptr;
  ILayerList* pLayers = pData != nullptr ? pData->GetLayerList() : nullptr;
  if (pLayers != nullptr)
    for (int i = 0; i < pLayers->GetLayerCount(); ++i) pLayers->GetLayer(i)->RemoveAllMarks();
  RedrawView();
}

void COutputBar::OnOutputSelectAll() {
  DoSelectAll(TRUE);
}

void COutputBar::OnOutputCancelSelectAll() {
  DoSelectAll(FALSE);
}

void COutputBar::OnCloseOtherLayer() {
  // The new value goes to KeepOptions straight away and does not wait for the destructor; the
  // other two toggles do the same.
  m_pList->m_bCloseOtherLayer = !m_pList->m_bCloseOtherLayer;
  KeepOptions();
}

void COutputBar::OnUpdateCloseOtherLayer(CCmdUI* pCmdUI) {
  pCmdUI->SetCheck(m_pList->m_bCloseOtherLayer ? 1 : 0);
}

void COutputBar::OnSetFocusFeature() {
  m_pList->m_bSetFocusFeature = !m_pList->m_bSetFocusFeature;
  KeepOptions();
}

void COutputBar::OnUpdateSetFocusFeature(CCmdUI* pCmdUI) {
  pCmdUI->SetCheck(m_pList->m_bSetFocusFeature ? 1 : 0);
}

void COutputBar::OnPanOnly() {
  m_pList->m_bPanOnly = !m_pList->m_bPanOnly;
  KeepOptions();
}

void COutputBar::OnUpdatePanOnly(CCmdUI* pCmdUI) {
  pCmdUI->SetCheck(m_pList->m_bPanOnly ? 1 : 0);
}
