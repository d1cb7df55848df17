// CBCGPButton over the push-button peer: icon, tooltip, flatness, text colour, check mode.
#include <ui/BCGPButton.h>

#include <base/ResourceScope.h>

#include <optional>

#include "Backing.h"
#include "BitmapResource.h"
#include "Peer.h"
#include "UiThread.h"

#include <QIcon>
#include <QPixmap>
#include <QPushButton>
#include <QStyle>

using vx::ui::Peer;

namespace {
// Button images of the resources use light grey for "no colour".
constexpr COLORREF kImageBackground = RGB(192, 192, 192);

// Null when the window has no peer or the peer is not a push button; callers must test it.
QPushButton* Push(const CWnd* pWnd) {
  return qobject_cast<QPushButton*>(Peer(pWnd));
}

void ShowImage(QPushButton* b, const QImage& img) {
  b->setIcon(QIcon(QPixmap::fromImage(img)));
  // Without this the icon would be scaled down to the style's default icon size.
  b->setIconSize(img.size());
}
}  // namespace

BOOL CBCGPButton::SetImage(UINT uiBmpResId, UINT, UINT) {
  VX_UI_THREAD(SetImage(uiBmpResId));
  QPushButton* b = Push(this);
  if (b == nullptr) return FALSE;
  const QImage img = vx::ui::LoadBitmapResourceImage(uiBmpResId);
  if (img.isNull()) return FALSE;
  // The image is replaced only after it has loaded, so a failed call keeps the old one.
  ShowImage(b, vx::ui::WithTransparentColour(img, kImageBackground));
  m_bHasImage = TRUE;
  ApplyLook();
  return TRUE;
}

// Unlike the resource form, it shows the bitmap as it is, with no colour made transparent.
BOOL CBCGPButton::SetImage(HBITMAP hBitmap, BOOL, HBITMAP, HBITMAP) {
  VX_UI_THREAD(SetImage(hBitmap));
  QPushButton* b = Push(this);
  const QImage img = vx::ui::ImageOfBitmap(hBitmap);
  if (b == nullptr || img.isNull()) return FALSE;
  ShowImage(b, img);
  m_bHasImage = TRUE;
  ApplyLook();
  return TRUE;
}

void CBCGPButton::SetTooltip(LPCTSTR lpszToolTipText) {
  VX_UI_THREAD(SetTooltip(lpszToolTipText));
  // Null becomes an empty text, which removes the tooltip.
  if (QWidget* w = Peer(this)) w->setToolTip(vx::ui::ToQt(lpszToolTipText != nullptr ? lpszToolTipText : ""));
  ApplyLook();
}

CString CBCGPButton::GetTooltip() const {
  VX_UI_THREAD(GetTooltip());
  QWidget* w = Peer(this);
  return w != nullptr ? vx::ui::FromQt(w->toolTip()) : CString();
}

CSize CBCGPButton::SizeToContent(BOOL bCalcOnly) {
  VX_UI_THREAD(SizeToContent(bCalcOnly));
  QPushButton* b = Push(this);
  if (b == nullptr) return CSize(0, 0);
  // Comes before the size hint, which can depend on the flat style; so even a call that only
  // calculates updates the look.
  ApplyLook();
  const QSize s = b->sizeHint();
  if (!bCalcOnly) b->resize(s);
  return CSize(s.width(), s.height());
}

void CBCGPButton::SetTextColor(COLORREF clrText) {
  m_clrText = clrText;
  ApplyLook();
}

void CBCGPButton::SetCheckMode(BOOL bCheck) {
  VX_UI_THREAD(SetCheckMode(bCheck));
  m_bCheckMode = bCheck;
  // A push-like automatic check box: each click toggles it before the parent hears it.
  ModifyStyle(BS_TYPEMASK | BS_PUSHLIKE, bCheck ? BS_AUTOCHECKBOX | BS_PUSHLIKE : BS_PUSHBUTTON);
  if (QPushButton* b = Push(this)) b->setCheckable(bCheck != FALSE);
}

// Carries m_nFlatStyle and m_clrText over to the peer; setting the fields alone changes nothing on
// screen. CLR_INVALID_TEXT brings back the style's own text colour, undoing an earlier one.
void CBCGPButton::ApplyLook() {
  VX_UI_THREAD(ApplyLook());
  QPushButton* b = Push(this);
  if (b == nullptr) return;
  b->setFlat(m_nFlatStyle != BUTTONSTYLE_3D);
  QPalette pal = b->palette();
  if (m_clrText != CLR_INVALID_TEXT)
    pal.setColor(QPalette::ButtonText, QColor(GetRValue(m_clrText), GetGValue(m_clrText), GetBValue(m_clrText)));
  else
    pal.setColor(QPalette::ButtonText, b->style()->standardPalette().color(QPalette::ButtonText));
  b->setPalette(pal);
}

void SetButtonImageAndTip(CBCGPButton& button, UINT nBitmap, CString sTooltip, const CResourceModule* pModule) {
  // Lives to the end of the function, so the bitmap number is looked up in the given module; with
  // a null module the resources already in force are used.
  std::optional<CResourceScope> scope;
  if (pModule != nullptr) scope.emplace(*pModule);
  // Set before the calls below, since each of them may apply the look; SetTooltip does so even
  // when the image fails to load.
  button.m_nFlatStyle = CBCGPButton::BUTTONSTYLE_FLAT;
  button.SetImage(nBitmap);
  button.SetTooltip(sTooltip);
  button.SizeToContent();
  button.Invalidate();
}
