// CBCGPColorProp: a colour row of the property list.
#include <ui/ColorProp.h>
#include <ui/PropList.h>

#include <algorithm>
#include <string_view>

// Keeps a property row's colour in two forms that must agree, the COLORREF in m_color and the
// integer in m_varValue. SetColor writes both, and TextToVar reaches it only after all three
// channels have parsed, so bad text changes nothing. FormatProperty shows the automatic label or
// three decimal channels, the latter in the form TextToVar reads.
CBCGPColorProp::CBCGPColorProp(const CString& strName, COLORREF color, CPalette*, LPCTSTR lpszDescr, DWORD_PTR dwData)
    : CBCGPProp(strName, _variant_t(static_cast<int>(color)), lpszDescr, dwData), m_color(color) {}

void CBCGPColorProp::SetColor(COLORREF color) {
  m_color = color;
  // Choosing the automatic colour by its value counts as automatic too, as long as that button is
  // enabled.
  m_bAutomatic = m_bAuto && color == m_colorAutomatic;
  m_varValue = _variant_t(static_cast<int>(color));
  if (m_pWndList != nullptr) m_pWndList->Invalidate(FALSE);
}

void CBCGPColorProp::EnableOtherButton(LPCTSTR lpszLabel, BOOL, BOOL bIsOtherButtonEnabled) {
  m_bOther = bIsOtherButtonEnabled;
  m_strOtherLabel = lpszLabel != nullptr ? lpszLabel : "";
}

void CBCGPColorProp::EnableAutomaticButton(LPCTSTR lpszLabel, COLORREF colorAutomatic, BOOL bEnable) {
  m_bAuto = bEnable;
  m_strAutoLabel = lpszLabel != nullptr ? lpszLabel : "";
  m_colorAutomatic = colorAutomatic;
}

CString CBCGPColorProp::FormatProperty() const {
  if (m_bAutomatic) return m_strAutoLabel;
  CString s;
  s.Format("%u, %u, %u", GetRValue(m_color), GetGValue(m_color), GetBValue(m_color));
  return s;
}

namespace {

// One channel of "r, g, b": blanks around up to three digits of 0 to 255, nothing else.
bool Channel(std::string_view sField, unsigned& nValue) {
  while (!sField.empty() && (sField.front() == ' ' || sField.front() == '\t')) sField.remove_prefix(1);
  while (!sField.empty() && (sField.back() == ' ' || sField.back() == '\t')) sField.remove_suffix(1);
  // At most three digits keep the number below 1000, so the sum cannot overflow before the range
  // test.
  if (sField.empty() || sField.size() > 3) return false;
  nValue = 0;
  for (const char c : sField) {
    if (c < '0' || c > '9') return false;
    nValue = nValue * 10 + static_cast<unsigned>(c - '0');
  }
  return nValue <= 255;
}

}  // namespace

BOOL CBCGPColorProp::TextToVar(const CString& strText) {
  std::string_view sRest(strText.GetString());
  unsigned rgb[3] = {0, 0, 0};
  for (int i = 0; i < 3; ++i) {
    // The last field takes all that is left, so "1, 2, 3, 4" hands "3, 4" to Channel, which
    // refuses it.
    const size_t nComma = i < 2 ? sRest.find(',') : sRest.size();
    if (nComma == std::string_view::npos || !Channel(sRest.substr(0, nComma), rgb[i])) return FALSE;
    // Steps over the comma as well; the last field has none, so the count is held to what remains.
    sRest.remove_prefix(std::min(nComma + 1, sRest.size()));
  }
  SetColor(RGB(BYTE(rgb[0]), BYTE(rgb[1]), BYTE(rgb[2])));
  return TRUE;
}
