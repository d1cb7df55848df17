// CBCGPColorButton: the colour swatch on the button face and the popup of colour choices.
#include <ui/BCGPColorButton.h>

#include <ui/ColorDialog.h>
#include <ui/Menu.h>

#include "Peer.h"
#include "UiResources.h"
#include "UiThread.h"

#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>

namespace {

// Keeps one colour for a push button, paints it as the button's icon and replaces it from a popup
// menu. A click arrives in OnChildNotify, which runs ChooseFromPopup; a choice goes through
// SetColor, which stores it and has ShowColor repaint the swatch. kAutomatic is stored as a
// marker, not a colour, so m_ColorAutomatic must take its place wherever a real colour is needed.
constexpr COLORREF kAutomatic = 0xFFFFFFFFu;
constexpr UINT kMenuAutomatic = 1;
constexpr UINT kMenuOther = 2;
// Palette entry i has command 16 + i, so the 18 entries use 16 to 33, clear of the two commands
// above and of 0, which means no choice.
constexpr UINT kMenuFirstColour = 16;

// The palette; entry i is named by string IDS_COLOR_FIRST + i.
const COLORREF kPalette[] = {
    RGB(0, 0, 0),     RGB(255, 255, 255), RGB(255, 0, 0),     RGB(0, 255, 0),     RGB(0, 0, 255),   RGB(255, 255, 0),
    RGB(0, 255, 255), RGB(255, 0, 255),   RGB(128, 0, 0),     RGB(0, 128, 0),     RGB(0, 0, 128),   RGB(128, 128, 0),
    RGB(0, 128, 128), RGB(128, 0, 128),   RGB(128, 128, 128), RGB(192, 192, 192), RGB(255, 128, 0), RGB(128, 64, 0),
};

}  // namespace

void CBCGPColorButton::SetColor(COLORREF color) {
  // The marker survives only while the automatic entry is enabled; otherwise it becomes the
  // present automatic colour and no longer follows later changes to it.
  m_Color = color == kAutomatic && !m_bAutomaticButton ? m_ColorAutomatic : color;
  ShowColor();
}

void CBCGPColorButton::EnableAutomaticButton(LPCTSTR lpszLabel, COLORREF colorAutomatic, BOOL bEnable) {
  m_bAutomaticButton = bEnable;
  m_strAutoColorText = lpszLabel != nullptr ? lpszLabel : "";
  m_ColorAutomatic = colorAutomatic;
  ShowColor();
}

void CBCGPColorButton::EnableOtherButton(LPCTSTR lpszLabel, BOOL, BOOL bEnable) {
  m_bOtherButton = bEnable;
  m_strOtherText = lpszLabel != nullptr ? lpszLabel : "";
}

void CBCGPColorButton::ShowColor() {
  VX_UI_THREAD(ShowColor());
  auto* b = qobject_cast<QPushButton*>(vx::ui::Peer(this));
  if (b == nullptr) return;
  const COLORREF shown = m_Color == kAutomatic ? m_ColorAutomatic : m_Color;
  // The floors keep the pixmap valid on a tiny button; one of 100 by 25 gets a swatch of 72 by 15.
  const int h = std::max(8, b->height() - 10);
  QPixmap swatch(std::max(16, b->width() - 28), h);
  swatch.fill(QColor(GetRValue(shown), GetGValue(shown), GetBValue(shown)));
  QPainter p(&swatch);
  p.setPen(Qt::black);
  p.drawRect(0, 0, swatch.width() - 1, swatch.height() - 1);
  // Painting has to end before the icon copies the pixmap.
  p.end();
  b->setIcon(QIcon(swatch));
  b->setIconSize(swatch.size());
}

BOOL CBCGPColorButton::ChooseFromPopup() {
  CMenu menu;
  menu.CreatePopupMenu();
  if (m_bAutomaticButton) menu.AppendMenu(MF_STRING, kMenuAutomatic, m_strAutoColorText);
  for (UINT i = 0; i < std::size(kPalette); ++i)
    menu.AppendMenu(MF_STRING, kMenuFirstColour + i, vx::ui::UiString(vx::ui::IDS_COLOR_FIRST + i));
  if (m_bOtherButton) menu.AppendMenu(MF_STRING, kMenuOther, m_strOtherText);
  CRect rc;
  GetWindowRect(&rc);
  // TPM_RETURNCMD makes the call return the command itself; a dismissed menu gives 0, which passes
  // both tests below and ends in FALSE.
  const UINT nChoice = static_cast<UINT>(menu.TrackPopupMenu(TPM_RETURNCMD, rc.left, rc.bottom, this));
  if (nChoice == kMenuAutomatic) {
    SetColor(kAutomatic);
    return TRUE;
  }
  if (nChoice >= kMenuFirstColour && nChoice < kMenuFirstColour + std::size(kPalette)) {
    SetColor(kPalette[nChoice - kMenuFirstColour]);
    return TRUE;
  }
  if (nChoice != kMenuOther) return FALSE;
  CColorDialog dlg(m_Color == kAutomatic ? m_ColorAutomatic : m_Color, CC_FULLOPEN, this);
  if (dlg.DoModal() != IDOK) return FALSE;
  SetColor(dlg.GetColor());
  return TRUE;
}

BOOL CBCGPColorButton::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message != WM_COMMAND || HIWORD(wParam) != BN_CLICKED)
    return CBCGPButton::OnChildNotify(message, wParam, lParam, pResult);
  // The parent hears of the click only once a colour was chosen.
  return ChooseFromPopup() ? FALSE : TRUE;
}
