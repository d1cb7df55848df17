// CStatic over QLabel.
#include <ui/Static.h>

#include "Backing.h"
#include "IconResource.h"
#include "Peer.h"
#include "UiThread.h"

#include <QLabel>
#include <QPixmap>

using vx::ui::Peer;

BOOL CStatic::Create(LPCTSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create("Static", lpszText, dwStyle, rect, pParentWnd, nID);
}

HBITMAP CStatic::SetBitmap(HBITMAP hBitmap) {
  VX_UI_THREAD(SetBitmap(hBitmap));
  auto* l = qobject_cast<QLabel*>(Peer(this));
  if (l == nullptr) return nullptr;
  // Read before the property is replaced. Neither handle is freed here; the old one goes back to
  // the caller.
  const HBITMAP old = GetBitmap();
  // The label holds only a pixmap, so the handle is kept beside it for GetBitmap to return.
  l->setProperty("vxBitmap", QVariant::fromValue<qulonglong>(reinterpret_cast<qulonglong>(hBitmap)));
  const QImage img = vx::ui::ImageOfBitmap(hBitmap);
  // No image, no picture: the label is emptied, though the handle given is still recorded.
  if (img.isNull()) l->clear();
  else l->setPixmap(QPixmap::fromImage(img));
  return old;
}

HBITMAP CStatic::GetBitmap() const {
  VX_UI_THREAD(GetBitmap());
  QWidget* w = Peer(this);
  // A widget that never had a bitmap set has no such property, which reads as 0 and gives null.
  return w != nullptr ? reinterpret_cast<HBITMAP>(w->property("vxBitmap").toULongLong()) : nullptr;
}

HICON CStatic::SetIcon(HICON hIcon) {
  VX_UI_THREAD(SetIcon(hIcon));
  auto* l = qobject_cast<QLabel*>(Peer(this));
  if (l == nullptr) return nullptr;
  const HICON old = GetIcon();
  // Kept apart from vxBitmap, but both share one label, so the later of SetIcon and SetBitmap
  // decides what is shown.
  l->setProperty("vxIcon", QVariant::fromValue<qulonglong>(reinterpret_cast<qulonglong>(hIcon)));
  const QImage img = vx::ui::ImageOfIcon(hIcon);
  if (img.isNull()) l->clear();
  else l->setPixmap(QPixmap::fromImage(img));
  return old;
}

HICON CStatic::GetIcon() const {
  VX_UI_THREAD(GetIcon());
  QWidget* w = Peer(this);
  // Null before the first SetIcon, as for GetBitmap.
  return w != nullptr ? reinterpret_cast<HICON>(w->property("vxIcon").toULongLong()) : nullptr;
}
