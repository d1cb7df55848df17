// CSpinButtonCtrl: arrows drawn by a scroll bar without a track; the position and range are
// the control's own, so the arrows step exactly as the desktop's up-down control does.
#include <ui/SpinButtonCtrl.h>

#include "Controls.h"
#include "Peer.h"
#include "UiThread.h"

#include <QScrollBar>

using vx::ui::Peer;

namespace vx::ui {

QWidget* MakeSpinButton(DWORD dwStyle, QWidget* parent) {
  auto* s = new TPeer<QScrollBar>((dwStyle & UDS_HORZ) ? Qt::Horizontal : Qt::Vertical, parent);
  // The bar rests in the middle of 0 to 2, so there is a step left in either direction. These
  // numbers have nothing to do with the control's position, which lives in the properties below.
  s->setRange(0, 2);
  s->setValue(1);
  // These properties are the control's real state, read and written by the CSpinButtonCtrl
  // methods. A new control runs from 0 to 100 and stands at 0.
  s->setProperty("vxLower", 0);
  s->setProperty("vxUpper", 100);
  s->setProperty("vxPos", 0);
  QObject::connect(s, &QAbstractSlider::actionTriggered, s, [s](int action) {
    // Back to the middle before Qt takes over the new position, so the next press finds the same
    // room.
    s->setSliderPosition(1);
    int delta = 0;
    // On a vertical bar the upper arrow is Qt's "sub" step, but here it has to count up, so the
    // sign is turned round. On a horizontal bar the right arrow counts up.
    if (action == QAbstractSlider::SliderSingleStepSub) delta = s->orientation() == Qt::Vertical ? 1 : -1;
    if (action == QAbstractSlider::SliderSingleStepAdd) delta = s->orientation() == Qt::Vertical ? -1 : 1;
    // Page steps and drags are not arrow presses and leave the position alone.
    if (delta == 0) return;
    // The cast isn't checked at run time, so a bar made here has to belong to a CSpinButtonCtrl.
    if (auto* p = static_cast<CSpinButtonCtrl*>(CWnd::FromHandlePermanent(HandleOf(s)))) p->Step(delta);
  });
  return s;
}

}  // namespace vx::ui

namespace {
QScrollBar* Spin(const CWnd* p) { return qobject_cast<QScrollBar*>(Peer(p)); }
}  // namespace

BOOL CSpinButtonCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create("msctls_updown32", nullptr, dwStyle, rect, pParentWnd, nID);
}

int CSpinButtonCtrl::GetPos() const {
  VX_UI_THREAD(GetPos());
  QScrollBar* s = Spin(this);
  return s != nullptr ? s->property("vxPos").toInt() : 0;
}

int CSpinButtonCtrl::SetPos(int nPos) {
  VX_UI_THREAD(SetPos(nPos));
  QScrollBar* s = Spin(this);
  if (s == nullptr) return 0;
  const int old = GetPos();
  // The range may run downward, as from 100 to 0, while std::clamp needs its lower bound first.
  const int lo = std::min(s->property("vxLower").toInt(), s->property("vxUpper").toInt());
  const int hi = std::max(s->property("vxLower").toInt(), s->property("vxUpper").toInt());
  s->setProperty("vxPos", std::clamp(nPos, lo, hi));
  if ((Impl().dwStyle & UDS_SETBUDDYINT) != 0)
    if (CWnd* b = GetBuddy()) {
      CString t;
      // The position is read back after clamping: SetPos(150) on 0 to 100 writes "100" into the
      // buddy.
      t.Format("%d", GetPos());
      b->SetWindowText(t);
    }
  return old;
}

void CSpinButtonCtrl::GetRange(int& nLower, int& nUpper) const {
  VX_UI_THREAD(GetRange(nLower, nUpper));
  QScrollBar* s = Spin(this);
  nLower = s != nullptr ? s->property("vxLower").toInt() : 0;
  nUpper = s != nullptr ? s->property("vxUpper").toInt() : 0;
}

void CSpinButtonCtrl::SetRange(short nLower, short nUpper) { SetRange32(nLower, nUpper); }

void CSpinButtonCtrl::SetRange32(int nLower, int nUpper) {
  VX_UI_THREAD(SetRange32(nLower, nUpper));
  if (QScrollBar* s = Spin(this)) {
    // The ends are stored as given, even reversed, since Step takes its direction from their
    // order. The position isn't adjusted here; the next SetPos or Step brings it inside.
    s->setProperty("vxLower", nLower);
    s->setProperty("vxUpper", nUpper);
  }
}

CWnd* CSpinButtonCtrl::SetBuddy(CWnd* pWndBuddy) {
  VX_UI_THREAD(SetBuddy(pWndBuddy));
  // Fetched before the property is overwritten, because the previous buddy is the return value.
  CWnd* old = GetBuddy();
  if (QScrollBar* s = Spin(this))
    s->setProperty("vxBuddy", QVariant::fromValue<qulonglong>(reinterpret_cast<qulonglong>(pWndBuddy != nullptr ? pWndBuddy->m_hWnd : nullptr)));
  return old;
}

CWnd* CSpinButtonCtrl::GetBuddy() const {
  VX_UI_THREAD(GetBuddy());
  QScrollBar* s = Spin(this);
  if (s == nullptr) return nullptr;
  // The buddy is stored as a window handle and looked up on each call, so no CWnd pointer is kept.
  // A property never set reads as 0, a null handle.
  return CWnd::FromHandlePermanent(reinterpret_cast<HWND>(s->property("vxBuddy").toULongLong()));
}

void CSpinButtonCtrl::Step(int nDelta) {
  VX_UI_THREAD(Step(nDelta));
  int lo = 0, hi = 0;
  GetRange(lo, hi);
  // The arrows move toward the upper end of the range, whichever way it runs.
  const int dir = hi >= lo ? 1 : -1;
  // The parent hears of the step before it happens, with the current position and the signed
  // delta. On a range from 100 to 0 the up arrow at 40 carries -1 and leads to 39.
  NMUPDOWN nm{{nullptr, 0, UDN_DELTAPOS}, GetPos(), nDelta * dir};
  // A nonzero answer from the parent cancels the step, leaving position and buddy as they were.
  if (QScrollBar* s = Spin(this))
    if (vx::ui::NotifyParent(s, nm.hdr) != 0)
      return;
  // Uses the delta in nm rather than nDelta, because a parent may change it while handling
  // UDN_DELTAPOS, for example to step by 5.
  int next = GetPos() + nm.iDelta;
  const int mn = std::min(lo, hi), mx = std::max(lo, hi);
  // Wrapping goes to the opposite end and drops the excess: on 0 to 100, both 100 + 1 and 98 + 5
  // give 0. Without UDS_WRAP they stop at 100.
  if (next < mn || next > mx)
    next = (Impl().dwStyle & UDS_WRAP) ? (next < mn ? mx : mn) : std::clamp(next, mn, mx);
  // Stored before the scroll message goes out, so a parent that calls GetPos while handling it
  // sees the new position, and the buddy's text is already up to date.
  SetPos(next);
  if (QScrollBar* s = Spin(this))
    vx::ui::NotifyScroll(s, (Impl().dwStyle & UDS_HORZ) == 0, SB_THUMBPOSITION, GetPos());
}
