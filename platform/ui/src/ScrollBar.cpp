// CScrollBar over QScrollBar.
#include <ui/ScrollBar.h>

#include "Controls.h"
#include "Peer.h"
#include "UiThread.h"

#include <QScrollBar>

using vx::ui::Peer;

namespace vx::ui {

void NotifyScroll(QWidget* control, bool bVertical, UINT nSBCode, int nPos) {
  CWnd* pCtl = CWnd::FromHandlePermanent(HandleOf(control));
  CWnd* pParent = pCtl != nullptr ? pCtl->GetParent() : nullptr;
  // A control without a permanent CWnd, or one without a parent, has nobody to tell, so the scroll
  // is dropped.
  if (pParent == nullptr)
    return;
  // Code and position share one WPARAM at 16 bits each, so a position of 70000 would arrive as
  // 4464. The control's handle goes along so that the parent can tell its bars apart.
  pParent->SendMessage(bVertical ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(static_cast<WORD>(nSBCode), static_cast<WORD>(nPos)),
                       reinterpret_cast<LPARAM>(pCtl->m_hWnd));
}

QWidget* MakeScrollBar(DWORD dwStyle, QWidget* parent) {
  const bool vertical = (dwStyle & SBS_VERT) != 0;
  auto* s = new TPeer<QScrollBar>(vertical ? Qt::Vertical : Qt::Horizontal, parent);
  s->setRange(0, 100);
  // Qt emits actionTriggered when sliderPosition() has moved but value() has not, so the handler
  // sees both the proposed and the current position.
  QObject::connect(s, &QAbstractSlider::actionTriggered, s, [s, vertical](int action) {
    UINT code = SB_ENDSCROLL;
    switch (action) {
      case QAbstractSlider::SliderSingleStepSub: code = SB_LINEUP; break;
      case QAbstractSlider::SliderSingleStepAdd: code = SB_LINEDOWN; break;
      case QAbstractSlider::SliderPageStepSub: code = SB_PAGEUP; break;
      case QAbstractSlider::SliderPageStepAdd: code = SB_PAGEDOWN; break;
      case QAbstractSlider::SliderToMinimum: code = SB_TOP; break;
      case QAbstractSlider::SliderToMaximum: code = SB_BOTTOM; break;
      case QAbstractSlider::SliderMove: code = SB_THUMBTRACK; break;
      default: return;
    }
    // The owner decides the position, as a desktop scroll bar leaves it to its owner.
    const int proposed = s->sliderPosition();
    // The proposed position must be read before this line puts the slider back. With value 10 and
    // a page step of 10, the parent gets SB_PAGEDOWN with 20 while the bar stays at 10 until the
    // parent calls SetScrollPos(20).
    s->setSliderPosition(s->value());
    NotifyScroll(s, vertical, code, proposed);
  });
  // Only the end of a drag sends SB_ENDSCROLL; the steps and pages above send their own code
  // alone.
  QObject::connect(s, &QAbstractSlider::sliderReleased, s, [s, vertical] {
    NotifyScroll(s, vertical, SB_THUMBPOSITION, s->sliderPosition());
    NotifyScroll(s, vertical, SB_ENDSCROLL, 0);
  });
  return s;
}

}  // namespace vx::ui

namespace {
QScrollBar* Bar(const CWnd* p) { return qobject_cast<QScrollBar*>(Peer(p)); }
}  // namespace

BOOL CScrollBar::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create("ScrollBar", nullptr, dwStyle, rect, pParentWnd, nID);
}

int CScrollBar::GetScrollPos() const {
  VX_UI_THREAD(GetScrollPos());
  QScrollBar* s = Bar(this);
  return s != nullptr ? s->value() : 0;
}

int CScrollBar::SetScrollPos(int nPos, BOOL) {
  VX_UI_THREAD(SetScrollPos(nPos, TRUE));
  QScrollBar* s = Bar(this);
  if (s == nullptr) return 0;
  const int old = s->value();
  QSignalBlocker block(s);
  // Qt keeps the value inside the range, so a position past the end lands on the last one.
  s->setValue(nPos);
  return old;
}

void CScrollBar::GetScrollRange(LPINT lpMinPos, LPINT lpMaxPos) const {
  VX_UI_THREAD(GetScrollRange(lpMinPos, lpMaxPos));
  QScrollBar* s = Bar(this);
  *lpMinPos = s != nullptr ? s->minimum() : 0;
  *lpMaxPos = s != nullptr ? s->maximum() + s->property("vxPage").toInt() : 0;
}

void CScrollBar::SetScrollRange(int nMinPos, int nMaxPos, BOOL) {
  // Only SIF_RANGE is set, so the page in force is kept and enters into the new maximum.
  SCROLLINFO si{sizeof(SCROLLINFO), SIF_RANGE, nMinPos, nMaxPos, 0, 0, 0};
  SetScrollInfo(&si);
}

BOOL CScrollBar::SetScrollInfo(LPSCROLLINFO lpScrollInfo, BOOL) {
  VX_UI_THREAD(SetScrollInfo(lpScrollInfo, TRUE));
  QScrollBar* s = Bar(this);
  if (s == nullptr) return FALSE;
  QSignalBlocker block(s);
  // A bar that never had a page has no such property and reads as 0, which means no page.
  int page = s->property("vxPage").toInt();
  int lo = s->minimum(), hi = s->maximum() + page;
  if (lpScrollInfo->fMask & SIF_PAGE) page = static_cast<int>(lpScrollInfo->nPage);
  if (lpScrollInfo->fMask & SIF_RANGE) { lo = lpScrollInfo->nMin; hi = lpScrollInfo->nMax; }
  s->setProperty("vxPage", page);
  // With a page, the last position is the one that shows the range's end: max - page + 1.
  s->setRange(lo, std::max(lo, page > 0 ? hi - page + 1 : hi));
  // Qt gets a step of at least 1 even when there is no page. That is why the page itself is kept
  // in vxPage, where 0 can be told from 1.
  s->setPageStep(std::max(page, 1));
  // The position comes after the range because setValue clamps to the range in force: going from
  // 0..100 to 0..200 with position 150 would otherwise stop at 100.
  if (lpScrollInfo->fMask & SIF_POS) s->setValue(lpScrollInfo->nPos);
  return TRUE;
}

BOOL CScrollBar::GetScrollInfo(LPSCROLLINFO lpScrollInfo, UINT nMask) {
  VX_UI_THREAD(GetScrollInfo(lpScrollInfo, nMask));
  QScrollBar* s = Bar(this);
  if (s == nullptr) return FALSE;
  const int page = s->property("vxPage").toInt();
  // The mask is only stored: the fields below are filled whatever it asks for.
  lpScrollInfo->fMask = nMask;
  lpScrollInfo->nMin = s->minimum();
  // Takes back the page offset in the Qt maximum: a range of 0 to 100 with page 10 is held as
  // maximum 91, and 91 + 10 - 1 gives 100 again.
  lpScrollInfo->nMax = page > 0 ? s->maximum() + page - 1 : s->maximum();
  lpScrollInfo->nPage = static_cast<UINT>(page);
  lpScrollInfo->nPos = s->value();
  lpScrollInfo->nTrackPos = s->sliderPosition();
  return TRUE;
}
