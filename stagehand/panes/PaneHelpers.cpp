// What the framework's docking panes share, and the hold that keeps every pane off the board
// while a worker command owns it.
#include "PaneHelpers.h"

#include <corekit/WorkerBusy.h>
#include <ui/BCGPDockingControlBar.h>
#include <ui/BCGPToolBar.h>

namespace {

// Set when the library loads, so that every pane of every host follows the worker.
[[maybe_unused]] const bool g_bPanesFollowTheWorker = [] {
  CBCGPDockingControlBar::SetHoldTest(&CWorkerBusy::IsBusy);
  return true;
}();

}  // namespace

namespace pane {

BOOL CreateToolBar(CBCGPToolBar& toolBar, CWnd* pPane, UINT nResId) {
  const DWORD dwStyle = (AFX_DEFAULT_TOOLBAR_STYLE | CBRS_TOOLTIPS | CBRS_FLYBY) & ~static_cast<DWORD>(CBRS_GRIPPER);
  if (!toolBar.Create(pPane, dwStyle, nResId) || !toolBar.LoadToolBar(nResId, 0, 0, TRUE)) return FALSE;
  toolBar.SetBarStyle(toolBar.GetBarStyle() &
                      ~static_cast<DWORD>(CBRS_GRIPPER | CBRS_BORDER_LEFT | CBRS_BORDER_TOP | CBRS_BORDER_RIGHT |
                                          CBRS_BORDER_BOTTOM | CBRS_SIZE_DYNAMIC));
  toolBar.SetOwner(pPane);
  toolBar.SetRouteCommandsViaFrame(FALSE);
  return TRUE;
}

int ToolBarHeight(CBCGPToolBar& toolBar) {
  return toolBar.CalcFixedLayout(FALSE, TRUE).cy;
}

void NotifyOwner(CWnd* pPane, int nCode) {
  CWnd* pOwner = pPane->GetOwner();
  if (pOwner == nullptr) pOwner = pPane->GetParent();
  if (pOwner == nullptr) return;
  NMHDR hdr{};
  hdr.hwndFrom = pPane->m_hWnd;
  hdr.idFrom = static_cast<UINT_PTR>(pPane->GetDlgCtrlID());
  hdr.code = static_cast<UINT>(nCode);
  pOwner->SendMessage(WM_NOTIFY, hdr.idFrom, reinterpret_cast<LPARAM>(&hdr));
}

}  // namespace pane
