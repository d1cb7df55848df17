// The frame around a pane's content control.
#include "PaneFrame.h"

#include <gdi/DC.h>
#include <gdi/GdiApi.h>
#include <ui/Wnd.h>

// Draws the frame one pixel outside the child's window rectangle, so that it falls on the parent
// and the child cannot cover it.
void DrawPaneFrame(CDC& dc, CWnd* pParent, CWnd* pChild) {
  if (pChild == nullptr || pChild->GetSafeHwnd() == nullptr) return;
  CRect rc;
  pChild->GetWindowRect(&rc);
  pParent->ScreenToClient(&rc);
  rc.InflateRect(1, 1);
  const COLORREF cr = ::GetSysColor(COLOR_BTNSHADOW);
  dc.Draw3dRect(&rc, cr, cr);
}
