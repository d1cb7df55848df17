// CColorListBox.
#include "ColorListBox.h"

#include <gdi/DC.h>
#include <gdi/GdiApi.h>

#include <algorithm>

// Keeps text and background colours in two tables indexed by line, which grow on demand and may be
// shorter than the list. Entries skipped by the growth stay unset, and the getters answer those
// with the window's colours. DrawItem asks the getters at each paint, so a colour change shows
// only after a repaint. The tables follow positions, not items, so they must be cleared or set
// again when lines move.
void CColorListBox::Put(std::vector<Color>& colors, int nIndex, COLORREF color) {
  if (nIndex < 0) return;
  if (static_cast<size_t>(nIndex) >= colors.size()) colors.resize(static_cast<size_t>(nIndex) + 1);
  colors[static_cast<size_t>(nIndex)] = {color, true};
}

// Does not repaint, so set the text colour before the background colour, whose setter does.
void CColorListBox::SetItemTextColor(int nIndex, COLORREF color) {
  Put(m_text, nIndex, color);
}

void CColorListBox::SetItemBackColor(int nIndex, COLORREF color) {
  Put(m_back, nIndex, color);
  // Colours may be set before the window exists.
  if (m_hWnd != nullptr) Invalidate();
}

void CColorListBox::ClearColors() {
  m_text.clear();
  m_back.clear();
  if (m_hWnd != nullptr) Invalidate();
}

COLORREF CColorListBox::GetItemTextColor(int nIndex) const {
  const size_t n = static_cast<size_t>(nIndex);
  return nIndex >= 0 && n < m_text.size() && m_text[n].bSet ? m_text[n].color : ::GetSysColor(COLOR_WINDOWTEXT);
}

COLORREF CColorListBox::GetItemBackColor(int nIndex) const {
  const size_t n = static_cast<size_t>(nIndex);
  return nIndex >= 0 && n < m_back.size() && m_back[n].bSet ? m_back[n].color : ::GetSysColor(COLOR_WINDOW);
}

void CColorListBox::DrawItem(LPDRAWITEMSTRUCT lpDis) {
  const int nIndex = static_cast<int>(lpDis->itemID);
  // An empty list can ask for item -1, which has no text to fetch.
  if (nIndex < 0 || nIndex >= GetCount()) return;
  CDC* pDC = lpDis->pDC;
  const CRect rc(lpDis->rcItem);
  if ((lpDis->itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) != 0) {
    const BOOL bEnabled = IsWindowEnabled();
    COLORREF crText = bEnabled ? GetItemTextColor(nIndex) : RGB(128, 128, 128);
    COLORREF crBack = GetItemBackColor(nIndex);
    // A disabled list shows grey text and no selection.
    if (bEnabled && (lpDis->itemState & ODS_SELECTED) != 0) {
      if (crText == ::GetSysColor(COLOR_WINDOWTEXT)) crText = ::GetSysColor(COLOR_HIGHLIGHTTEXT);
      // A white background takes the system highlight; others are halved, so (0, 128, 64) becomes
      // (0, 64, 32).
      crBack = crBack == RGB(255, 255, 255) ? ::GetSysColor(COLOR_HIGHLIGHT)
                                            : RGB(GetRValue(crBack) / 2, GetGValue(crBack) / 2, GetBValue(crBack) / 2);
    }
    CString sText;
    GetText(nIndex, sText);
    // Measuring fixed text keeps every line at the same height, whatever letters it holds.
    const int nTextHeight = pDC->GetTextExtent("Ag", 2).cy;
    pDC->SetTextColor(crText);
    pDC->SetBkColor(crBack);
    pDC->ExtTextOut(rc.left + 2, rc.top + std::max(0, (rc.Height() - nTextHeight) / 2), ETO_OPAQUE, &rc, sText,
                    nullptr);
  }
  if ((lpDis->itemAction & ODA_FOCUS) != 0) pDC->DrawFocusRect(&rc);
}
