// CClientDC, CPaintDC and the painting of windows that draw themselves.
#include <ui/PaintDC.h>

#include <gdi/GdiApi.h>

#include "Backing.h"
#include "Painting.h"
#include "UiThread.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QPaintEvent>

CClientDC::CClientDC(CWnd* pWnd) : m_hWnd(pWnd != nullptr ? pWnd->m_hWnd : nullptr) {
  if (m_hWnd == nullptr)
    return;
  m_pBacking = vx::ui::BackingOf(pWnd);
  m_pBacking->m_lock.lock();
  AttachSurface(m_pBacking->Bitmap());
}

CClientDC::~CClientDC() {
  if (!m_pBacking)
    return;
  DeleteDC();
  m_pBacking->m_lock.unlock();
  // Inside a paint event the peer shows the bitmap itself; asking again would paint forever.
  if (!m_bShowOnRelease)
    return;
  // What was drawn shows at once, without a repaint by the window's own OnPaint.
  const HWND h = m_hWnd;
  auto show = [h] {
    if (QWidget* w = vx::ui::WidgetOf(h)) w->update();
  };
  if (vx::ui::IsUiThread()) show();
  else vx::ui::PostToUiThread(show);
}

CPaintDC::CPaintDC(CWnd* pWnd) : CClientDC(pWnd), m_ps{m_hDC, FALSE, {0, 0, 0, 0}} {
  if (!m_pBacking)
    return;
  vx::ui::WndImpl& impl = pWnd->Impl();
  impl.bBackingPainted = true;
  m_bShowOnRelease = !impl.bInPaintEvent;
  m_ps.rcPaint = impl.rcPaint;
  ::IntersectClipRect(m_hDC, m_ps.rcPaint.left, m_ps.rcPaint.top, m_ps.rcPaint.right, m_ps.rcPaint.bottom);
  if (impl.bErasePending) {
    impl.bErasePending = false;
    m_ps.fErase = pWnd->SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(m_hDC)) == 0;
  }
}

CPaintDC::~CPaintDC() = default;

namespace vx::ui {

namespace {

UINT CtlColorMessage(QWidget* w) {
  if (qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w)) return WM_CTLCOLOREDIT;
  if (qobject_cast<QListWidget*>(w) || qobject_cast<QComboBox*>(w)) return WM_CTLCOLORLISTBOX;
  if (qobject_cast<QAbstractButton*>(w) || qobject_cast<QGroupBox*>(w)) return WM_CTLCOLORBTN;
  if (qobject_cast<QLabel*>(w)) return WM_CTLCOLORSTATIC;
  return 0;
}

QColor ToColor(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

// Asks the parent for the control's colours (OnCtlColor) and shows them through the palette.
void ApplyCtlColor(CWnd* pWnd, QWidget* w) {
  const UINT message = CtlColorMessage(w);
  CWnd* pParent = message != 0 ? pWnd->GetParent() : nullptr;
  if (pParent == nullptr) return;
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  const COLORREF defaultText = dc.GetTextColor();
  auto hbr = reinterpret_cast<HBRUSH>(pParent->SendMessage(message, reinterpret_cast<WPARAM>(dc.m_hDC), reinterpret_cast<LPARAM>(pWnd->m_hWnd)));
  QPalette pal = w->palette();
  const QPalette::ColorRole back = message == WM_CTLCOLOREDIT || message == WM_CTLCOLORLISTBOX ? QPalette::Base
                                   : message == WM_CTLCOLORBTN ? QPalette::Button : QPalette::Window;
  LOGBRUSH lb{};
  if (hbr != nullptr && ::GetObject(hbr, sizeof(lb), &lb) == sizeof(lb) && lb.lbStyle == BS_SOLID) {
    pal.setColor(back, ToColor(lb.lbColor));
    pal.setColor(QPalette::Window, ToColor(lb.lbColor));
    w->setAutoFillBackground(true);
  }
  if (hbr != nullptr && dc.GetTextColor() != defaultText) {
    pal.setColor(QPalette::WindowText, ToColor(dc.GetTextColor()));
    pal.setColor(QPalette::Text, ToColor(dc.GetTextColor()));
    pal.setColor(QPalette::ButtonText, ToColor(dc.GetTextColor()));
  }
  // Setting an equal palette again would ask for another paint, and so on for ever.
  if (pal != w->palette()) w->setPalette(pal);
}

bool IsOwnerDrawn(CWnd* pWnd) {
  const CString& cls = pWnd->Impl().sClass;
  const DWORD s = pWnd->Impl().dwStyle;
  return (cls.CompareNoCase("Button") == 0 && (s & BS_TYPEMASK) == BS_OWNERDRAW) ||
         (cls.CompareNoCase("Static") == 0 && (s & SS_TYPEMASK) == SS_OWNERDRAW);
}

// An owner-drawn button or static: the parent draws it (WM_DRAWITEM) into its backing bitmap.
void DrawOwnerItem(CWnd* pWnd, QWidget* w) {
  CWnd* pParent = pWnd->GetParent();
  if (pParent == nullptr) return;
  std::shared_ptr<Backing> backing = BackingOf(pWnd);
  std::lock_guard lock(backing->m_lock);
  CDC dc;
  dc.AttachSurface(backing->Bitmap());
  const bool button = pWnd->Impl().sClass.CompareNoCase("Button") == 0;
  auto* b = qobject_cast<QAbstractButton*>(w);
  DRAWITEMSTRUCT dis{};
  dis.CtlType = button ? ODT_BUTTON : ODT_STATIC;
  dis.CtlID = static_cast<UINT>(pWnd->GetDlgCtrlID());
  dis.itemAction = ODA_DRAWENTIRE;
  dis.itemState = ((b != nullptr && b->isDown()) ? ODS_SELECTED : 0) | (w->hasFocus() ? ODS_FOCUS : 0) |
                  (w->isEnabled() ? 0 : ODS_DISABLED);
  dis.hwndItem = pWnd->m_hWnd;
  dis.pDC = &dc;
  dis.rcItem = CRect(0, 0, w->width(), w->height());
  pParent->SendMessage(WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
  dc.DeleteDC();
  pWnd->Impl().bBackingPainted = true;
}

}  // namespace

void PaintPeer(CWnd* pWnd, QWidget* w, QEvent* e, const NativeEvent& native) {
  WndImpl& impl = pWnd->Impl();
  const QRect r = static_cast<QPaintEvent*>(e)->rect();
  const HWND h = pWnd->m_hWnd;
  const bool selfDrawn = IsSelfDrawn(pWnd);
  impl.bBackingPainted = selfDrawn;
  // A window that draws itself repaints only what it invalidated; anything else Qt asks to
  // paint (exposure, a grab, the feedback of a CClientDC) is shown from the backing bitmap.
  const QRegion need = selfDrawn ? impl.invalid.intersected(r) : QRegion(r);
  if (!selfDrawn)
    ApplyCtlColor(pWnd, w);
  if (!selfDrawn && IsOwnerDrawn(pWnd)) {
    DrawOwnerItem(pWnd, w);
  } else if (!need.isEmpty()) {
    const QRect b = need.boundingRect();
    impl.rcPaint = CRect(b.left(), b.top(), b.left() + b.width(), b.top() + b.height());
    impl.invalid -= b;
    // A window that draws itself has no painting of its own to fall back on.
    impl.bInPaintEvent = true;
    Dispatch(pWnd, WM_PAINT, 0, 0, selfDrawn ? nullptr : &native, e);
    if (CWnd::FromHandlePermanent(h) == pWnd) impl.bInPaintEvent = false;
  }
  if (CWnd::FromHandlePermanent(h) != pWnd || !impl.bBackingPainted || !impl.backing)
    return;
  std::shared_ptr<Backing> backing = impl.backing;
  if (!backing->m_lock.try_lock()) {
    // A worker is drawing into the bitmap; show it when it lets go.
    PostToUiThread([h] { if (QWidget* p = WidgetOf(h)) p->update(); });
    return;
  }
  QPainter painter(w);
  const QRect area = r.intersected(QRect(0, 0, backing->Width(), backing->Height()));
  painter.drawImage(area.topLeft(), backing->OpaqueView(area));
  backing->m_lock.unlock();
}

}  // namespace vx::ui

CDC* CWnd::GetDC() { return m_hWnd != nullptr ? new CClientDC(this) : nullptr; }
CDC* CWnd::GetWindowDC() { return GetDC(); }

int CWnd::ReleaseDC(CDC* pDC) {
  if (pDC == nullptr)
    return 0;
  delete pDC;
  return 1;
}
