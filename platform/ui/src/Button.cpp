// CButton over the button peers (QPushButton, QCheckBox, QRadioButton, QGroupBox).
#include <ui/Button.h>

#include "Backing.h"
#include "Peer.h"
#include "UiThread.h"

#include <QAbstractButton>
#include <QIcon>
#include <QPixmap>
#include <QPushButton>

using vx::ui::Peer;

// Drives a Qt button widget on behalf of CButton, looked up afresh through Peer(this) in the
// methods that touch it. The check state travels as BM_GETCHECK and BM_SETCHECK messages, while
// the pressed state, clicks and icons go straight to QAbstractButton. The button kind lives in
// Impl().dwStyle. A peer that is no QAbstractButton, such as a QGroupBox, makes the cast yield
// null, and the pressed state, click and SetBitmap paths then have no effect.
BOOL CButton::Create(LPCTSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create("Button", lpszCaption, dwStyle, rect, pParentWnd, nID);
}

int CButton::GetCheck() const { return static_cast<int>(const_cast<CButton*>(this)->SendMessage(BM_GETCHECK)); }
void CButton::SetCheck(int nCheck) { SendMessage(BM_SETCHECK, static_cast<WPARAM>(nCheck)); }

UINT CButton::GetState() const {
  VX_UI_THREAD(GetState());
  auto* b = qobject_cast<QAbstractButton*>(Peer(this));
  // The check value fills the low bits: a checked button (1) that is held down gives 1 | 4 = 5.
  UINT state = static_cast<UINT>(GetCheck());
  if (b != nullptr && b->isDown()) state |= 0x0004;
  if (b != nullptr && b->hasFocus()) state |= 0x0008;
  return state;
}

void CButton::SetState(BOOL bHighlight) {
  VX_UI_THREAD(SetState(bHighlight));
  if (auto* b = qobject_cast<QAbstractButton*>(Peer(this))) b->setDown(bHighlight != FALSE);
}

UINT CButton::GetButtonStyle() const { return Impl().dwStyle & 0xFFFF; }

void CButton::SetButtonStyle(UINT nStyle, BOOL) {
  VX_UI_THREAD(SetButtonStyle(nStyle, TRUE));
  // Only the low 16 bits are replaced, so the window styles above them survive: 0x50010000 with
  // nStyle 3 becomes 0x50010003.
  Impl().dwStyle = (Impl().dwStyle & 0xFFFF0000u) | (nStyle & 0xFFFF);
  if (auto* p = qobject_cast<QPushButton*>(Peer(this)))
    p->setDefault((nStyle & BS_TYPEMASK) == BS_DEFPUSHBUTTON);
}

void CButton::Click() {
  VX_UI_THREAD(Click());
  if (auto* b = qobject_cast<QAbstractButton*>(Peer(this))) b->click();
}

HBITMAP CButton::SetBitmap(HBITMAP hBitmap) {
  VX_UI_THREAD(SetBitmap(hBitmap));
  auto* b = qobject_cast<QAbstractButton*>(Peer(this));
  if (b == nullptr) return nullptr;
  // Read before the property is overwritten, or the caller could not get the earlier handle back.
  const HBITMAP old = GetBitmap();
  b->setProperty("vxBitmap", QVariant::fromValue<qulonglong>(reinterpret_cast<qulonglong>(hBitmap)));
  const QImage img = vx::ui::ImageOfBitmap(hBitmap);
  b->setIcon(img.isNull() ? QIcon() : QIcon(QPixmap::fromImage(img)));
  b->setIconSize(img.size());
  return old;
}

HBITMAP CButton::GetBitmap() const {
  VX_UI_THREAD(GetBitmap());
  QWidget* w = Peer(this);
  return w != nullptr ? reinterpret_cast<HBITMAP>(w->property("vxBitmap").toULongLong()) : nullptr;
}
