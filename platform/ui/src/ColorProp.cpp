// CBCGPColorProp: a colour row of the property list.
#include <ui/ColorProp.h>
#include <ui/PropList.h>

#include <cstdio>

CBCGPColorProp::CBCGPColorProp(const CString& strName, COLORREF color, CPalette*, LPCTSTR lpszDescr, DWORD_PTR dwData)
    : CBCGPProp(strName, _variant_t(static_cast<int>(color)), lpszDescr, dwData), m_color(color) {}

void CBCGPColorProp::SetColor(COLORREF color) {
  m_color = color;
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

BOOL CBCGPColorProp::TextToVar(const CString& strText) {
  unsigned r = 0, g = 0, b = 0;
  char tail = 0;
  if (std::sscanf(strText, "%u , %u , %u %c", &r, &g, &b, &tail) != 3 || r > 255 || g > 255 || b > 255) return FALSE;
  SetColor(RGB(BYTE(r), BYTE(g), BYTE(b)));
  return TRUE;
}
