// CSliderCtrl over QSlider.
#include <ui/SliderCtrl.h>

#include "Controls.h"
#include "Peer.h"
#include "UiThread.h"

#include <QSlider>

using vx::ui::Peer;

namespace vx::ui {

namespace {

UINT StepCode(int action) {
  switch (action) {
    case QAbstractSlider::SliderSingleStepSub: return SB_LINEUP;
    case QAbstractSlider::SliderSingleStepAdd: return SB_LINEDOWN;
    case QAbstractSlider::SliderPageStepSub: return SB_PAGEUP;
    case QAbstractSlider::SliderPageStepAdd: return SB_PAGEDOWN;
    case QAbstractSlider::SliderToMinimum: return SB_TOP;
    case QAbstractSlider::SliderToMaximum: return SB_BOTTOM;
    // Reached when the value changed without a recorded action.
    default: return SB_THUMBPOSITION;
  }
}

}  // namespace

QWidget* MakeSlider(DWORD dwStyle, QWidget* parent) {
  const bool vertical = (dwStyle & TBS_VERT) != 0;
  auto* s = new TPeer<QSlider>(vertical ? Qt::Vertical : Qt::Horizontal, parent);
  s->setRange(0, 100);
  // Qt uses the same flag for ticks on the right, so it serves vertical sliders too.
  s->setTickPosition((dwStyle & TBS_NOTICKS) ? QSlider::NoTicks : QSlider::TicksBelow);
  // The user's moves only (programmatic ones block the signals), reported once the slider has
  // moved, as the desktop track bar does: the step's code, then the end of the move.
  QObject::connect(s, &QAbstractSlider::actionTriggered, s, [s](int action) { s->setProperty("vxAction", action); });
  // actionTriggered comes before the value changes, so vxAction already names the step that led
  // here.
  QObject::connect(s, &QSlider::valueChanged, s, [s, vertical](int v) {
    const int action = s->property("vxAction").toInt();
    // Cleared at once, so that a later change without an action isn't reported under this step's
    // code.
    s->setProperty("vxAction", QAbstractSlider::SliderNoAction);
    // While dragging, each change is only tracked. The closing codes come from sliderReleased, so
    // a drag ends once and not at every move.
    if (s->isSliderDown() || action == QAbstractSlider::SliderMove) {
      NotifyScroll(s, vertical, SB_THUMBTRACK, v);
      return;
    }
    // v is the position already reached: a page step of 10 from 10 sends SB_PAGEDOWN with 20, then
    // SB_ENDSCROLL with 20.
    NotifyScroll(s, vertical, StepCode(action), v);
    NotifyScroll(s, vertical, SB_ENDSCROLL, v);
  });
  QObject::connect(s, &QSlider::sliderReleased, s, [s, vertical] {
    NotifyScroll(s, vertical, SB_THUMBPOSITION, s->value());
    NotifyScroll(s, vertical, SB_ENDSCROLL, s->value());
  });
  return s;
}

}  // namespace vx::ui

namespace {
// Null when the peer is missing or isn't a QSlider; the getters then return 0 and the setters
// change nothing.
QSlider* Slider(const CWnd* p) { return qobject_cast<QSlider*>(Peer(p)); }
}  // namespace

BOOL CSliderCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create("msctls_trackbar32", nullptr, dwStyle, rect, pParentWnd, nID);
}

int CSliderCtrl::GetPos() const {
  VX_UI_THREAD(GetPos());
  QSlider* s = Slider(this);
  return s != nullptr ? s->value() : 0;
}

void CSliderCtrl::SetPos(int nPos) {
  VX_UI_THREAD(SetPos(nPos));
  if (QSlider* s = Slider(this)) {
    // Without the block, valueChanged would run the handler in MakeSlider and tell the parent of a
    // move the user didn't make.
    QSignalBlocker block(s);
    s->setValue(nPos);
  }
}

void CSliderCtrl::GetRange(int& nMin, int& nMax) const {
  nMin = GetRangeMin();
  nMax = GetRangeMax();
}

int CSliderCtrl::GetRangeMin() const {
  VX_UI_THREAD(GetRangeMin());
  QSlider* s = Slider(this);
  return s != nullptr ? s->minimum() : 0;
}

int CSliderCtrl::GetRangeMax() const {
  VX_UI_THREAD(GetRangeMax());
  QSlider* s = Slider(this);
  return s != nullptr ? s->maximum() : 0;
}

void CSliderCtrl::SetRange(int nMin, int nMax, BOOL) {
  VX_UI_THREAD(SetRange(nMin, nMax, FALSE));
  if (QSlider* s = Slider(this)) {
    // A narrower range can move the value too: at 80, a new range of 0 to 50 takes it to 50. The
    // block keeps that from the parent as well.
    QSignalBlocker block(s);
    s->setRange(nMin, nMax);
  }
}

// The other end is read back and kept. Qt raises a maximum that lies below the minimum, so
// SetRangeMin(150) on 0 to 100 gives 150 to 150; to reach 150 to 200, set both ends with SetRange
// or the maximum first.
void CSliderCtrl::SetRangeMin(int nMin, BOOL) { SetRange(nMin, GetRangeMax()); }
// A maximum below the current minimum ends at that minimum: SetRangeMax(-10) on 0 to 100 gives 0
// to 0.
void CSliderCtrl::SetRangeMax(int nMax, BOOL) { SetRange(GetRangeMin(), nMax); }

int CSliderCtrl::SetPageSize(int nSize) {
  VX_UI_THREAD(SetPageSize(nSize));
  QSlider* s = Slider(this);
  if (s == nullptr) return 0;
  // Read before the change, as the caller gets the previous size back.
  const int old = s->pageStep();
  s->setPageStep(nSize);
  return old;
}

int CSliderCtrl::SetLineSize(int nSize) {
  VX_UI_THREAD(SetLineSize(nSize));
  QSlider* s = Slider(this);
  if (s == nullptr) return 0;
  const int old = s->singleStep();
  s->setSingleStep(nSize);
  return old;
}

void CSliderCtrl::SetTicFreq(int nFreq) {
  VX_UI_THREAD(SetTicFreq(nFreq));
  // Sets only the spacing: a slider made with TBS_NOTICKS still shows no ticks.
  if (QSlider* s = Slider(this)) s->setTickInterval(nFreq);
}
