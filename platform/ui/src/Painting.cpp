// Painting of the peers.
#include "Painting.h"

#include "UiThread.h"

#include <QAbstractScrollArea>

namespace vx::ui {

bool IsSelfDrawn(const CWnd* pWnd) { return pWnd->Impl().sClass.IsEmpty(); }


}  // namespace vx::ui

// Invalidation and redrawing: safe from any thread (the update is queued for the
// user-interface thread).

void CWnd::Invalidate(BOOL bErase) { InvalidateRect(nullptr, bErase); }

void CWnd::InvalidateRect(LPCRECT lpRect, BOOL bErase) {
  const HWND h = m_hWnd;
  if (h == nullptr)
    return;
  const bool whole = lpRect == nullptr;
  const CRect rc = whole ? CRect() : CRect(*lpRect);
  auto update = [h, whole, rc, bErase] {
    CWnd* p = CWnd::FromHandlePermanent(h);
    QWidget* w = vx::ui::Peer(p);
    if (w == nullptr || !p->Impl().bRedraw)
      return;
    if (bErase)
      p->Impl().bErasePending = true;
    const QRect area = whole ? w->rect() : QRect(rc.left, rc.top, rc.Width(), rc.Height()).normalized();
    p->Impl().invalid += area;
    w->update(area);
    // A scrolling control draws its content in its view, which an update of the frame leaves.
    if (auto* pScroll = qobject_cast<QAbstractScrollArea*>(w))
      pScroll->viewport()->update(QRect(pScroll->viewport()->mapFrom(w, area.topLeft()), area.size()));
  };
  if (vx::ui::IsUiThread())
    update();
  else
    vx::ui::PostToUiThread(update);
}

void CWnd::ValidateRect(LPCRECT) {}

void CWnd::UpdateWindow() {
  VX_UI_THREAD(UpdateWindow());
  if (QWidget* w = vx::ui::Peer(this))
    w->repaint();
}

BOOL CWnd::RedrawWindow(LPCRECT lpRectUpdate, void*, UINT flags) {
  if (flags & (RDW_INVALIDATE | RDW_ERASE))
    InvalidateRect(lpRectUpdate, (flags & RDW_ERASE) != 0);
  if (flags & (RDW_UPDATENOW | RDW_ERASENOW))
    UpdateWindow();
  return TRUE;
}

void CWnd::SetRedraw(BOOL bRedraw) {
  VX_UI_THREAD(SetRedraw(bRedraw));
  Impl().bRedraw = bRedraw != FALSE;
  if (QWidget* w = vx::ui::Peer(this))
    w->setUpdatesEnabled(bRedraw != FALSE);
}
