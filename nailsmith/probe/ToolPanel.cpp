// Where the library's tools show their modeless settings panels.
#include "probe/ToolPanel.h"

#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <ui/Wnd.h>

// Works out the panel's new place from both windows' screen rectangles: a view bottom of 900 and a
// panel height of 200 put its top at 700. MoveWindow takes these as they are, so the panel must be
// a top-level window.
void PlaceAtViewCorner(CWnd& panel, IFunctionModuleInfo* pInfo) {
  IGraphicWnd* pWnd = pInfo != nullptr ? pInfo->GetGraphicWnd() : nullptr;
  CWnd* pView = pWnd != nullptr ? pWnd->GetWnd() : nullptr;
  if (pView == nullptr) return;
  CRect rcView;
  CRect rcSelf;
  pView->GetWindowRect(&rcView);
  panel.GetWindowRect(&rcSelf);
  panel.MoveWindow(rcView.left, rcView.bottom - rcSelf.Height(), rcSelf.Width(), rcSelf.Height(), TRUE);
}
