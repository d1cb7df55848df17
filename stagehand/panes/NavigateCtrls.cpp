// The navigator pane's tree and search box.
#include "NavigateCtrls.h"

#include <stagehand/NavigateBar.h>
#include <ui/Accelerator.h>

// Both ways of asking for the menu end in the bar's ShowTreeMenu. The click is turned into screen
// coordinates for OnContextMenu, while the base class still gets the client point.
void CNavigateTree::OnRButtonDown(UINT nFlags, CPoint point) {
  CPoint screen = point;
  ClientToScreen(&screen);
  OnContextMenu(this, screen);
  CTreeCtrl::OnRButtonDown(nFlags, point);
}

void CNavigateTree::OnContextMenu(CWnd*, CPoint pos) {
  m_pBar->ShowTreeMenu(pos);
  SetFocus();
}

BOOL CNavigateEdit::PreTranslateMessage(MSG* pMsg) {
  // Returning TRUE after dispatching ends pre-translation for these keys; other messages take the
  // base class's route.
  if (pMsg->message != WM_KEYDOWN && pMsg->message != WM_KEYUP) return CEdit::PreTranslateMessage(pMsg);
  ::TranslateMessage(pMsg);
  ::DispatchMessage(pMsg);
  return TRUE;
}
