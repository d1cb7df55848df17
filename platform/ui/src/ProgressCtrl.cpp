// CProgressCtrl over QProgressBar.
#include <ui/ProgressCtrl.h>

#include "Controls.h"
#include "Peer.h"
#include "UiThread.h"

#include <QProgressBar>

using vx::ui::Peer;

namespace vx::ui {

// Drives a QProgressBar that itself holds the range, the position and, as the dynamic property
// vxStep, the step. The methods look the bar up through Bar() on each call, and without one they
// return zero or do nothing. New positions are clamped first, because QProgressBar ignores a value
// outside its range.
QWidget* MakeProgress(DWORD dwStyle, QWidget* parent) {
  auto* p = new TPeer<QProgressBar>(parent);
  p->setOrientation((dwStyle & PBS_VERTICAL) ? Qt::Vertical : Qt::Horizontal);
  p->setRange(0, 100);
  p->setValue(0);
  p->setTextVisible(false);
  p->setProperty("vxStep", 10);
  return p;
}

}  // namespace vx::ui

namespace {
QProgressBar* Bar(const CWnd* p) { return qobject_cast<QProgressBar*>(Peer(p)); }
}  // namespace

BOOL CProgressCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create("msctls_progress32", nullptr, dwStyle, rect, pParentWnd, nID);
}

void CProgressCtrl::SetRange(short nLower, short nUpper) { SetRange32(nLower, nUpper); }

void CProgressCtrl::SetRange32(int nLower, int nUpper) {
  VX_UI_THREAD(SetRange32(nLower, nUpper));
  // An upper limit below the lower one collapses the range to nLower instead of reaching Qt
  // reversed.
  if (QProgressBar* p = Bar(this)) p->setRange(nLower, std::max(nLower, nUpper));
}

void CProgressCtrl::GetRange(int& nLower, int& nUpper) const {
  VX_UI_THREAD(GetRange(nLower, nUpper));
  QProgressBar* p = Bar(this);
  nLower = p != nullptr ? p->minimum() : 0;
  nUpper = p != nullptr ? p->maximum() : 0;
}

int CProgressCtrl::GetPos() const {
  VX_UI_THREAD(GetPos());
  QProgressBar* p = Bar(this);
  // Qt resets the value to one below the minimum when a new range excludes it, so a bar at 80 that
  // is cut to 0..50 holds -1 and reports 0 here.
  return p != nullptr ? std::max(p->value(), p->minimum()) : 0;
}

int CProgressCtrl::SetPos(int nPos) {
  VX_UI_THREAD(SetPos(nPos));
  QProgressBar* p = Bar(this);
  if (p == nullptr) return 0;
  const int old = GetPos();
  p->setValue(std::clamp(nPos, p->minimum(), p->maximum()));
  return old;
}

int CProgressCtrl::OffsetPos(int nPos) { return SetPos(GetPos() + nPos); }

int CProgressCtrl::SetStep(int nStep) {
  VX_UI_THREAD(SetStep(nStep));
  QProgressBar* p = Bar(this);
  if (p == nullptr) return 0;
  const int old = p->property("vxStep").toInt();
  p->setProperty("vxStep", nStep);
  return old;
}

int CProgressCtrl::StepIt() {
  VX_UI_THREAD(StepIt());
  QProgressBar* p = Bar(this);
  if (p == nullptr) return 0;
  const int old = GetPos();
  int next = old + p->property("vxStep").toInt();
  // Stepping past the end wraps to the start, as the desktop bar does.
  if (next > p->maximum()) next = p->minimum() + (next - p->maximum());
  // With range 0..100 and step 10, 95 makes 105 and wraps to 5, while 90 stops at 100. The clamp
  // catches negative steps and steps longer than the range.
  p->setValue(std::clamp(next, p->minimum(), p->maximum()));
  return old;
}
