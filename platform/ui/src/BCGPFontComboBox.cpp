// CBCGPFontComboBox: the families that the font database knows.
#include <ui/BCGPFontComboBox.h>

#include "Peer.h"
#include "UiThread.h"

#include <QFontDatabase>

// Fills the combo box with the font database's families, sorted without regard to case and with
// private ones left out. Selecting and reading a font work on that list, so Setup has to run
// first.
BOOL CBCGPFontComboBox::Setup(int, BYTE, BYTE) {
  VX_UI_THREAD(Setup());
  ResetContent();
  QStringList families = QFontDatabase::families();
  families.sort(Qt::CaseInsensitive);
  for (const QString& f : families)
    if (!QFontDatabase::isPrivateFamily(f)) AddString(vx::ui::FromQt(f));
  return GetCount() > 0;
}

BOOL CBCGPFontComboBox::SelectFont(LPCTSTR lpszName) {
  const CString name(lpszName != nullptr ? lpszName : "");
  // A null name is compared as an empty string; without a match the current selection stays.
  for (int i = 0; i < GetCount(); ++i) {
    CString s;
    GetLBText(i, s);
    if (s.CompareNoCase(name) != 0) continue;
    SetCurSel(i);
    return TRUE;
  }
  return FALSE;
}

CString CBCGPFontComboBox::GetSelFontName() const {
  CString s;
  if (GetCurSel() >= 0) GetLBText(GetCurSel(), s);
  return s;
}
