// The check list with its own drawn polarity signs.
#include "ColorCheckListBox.h"

#include <gdi/DC.h>
#include <gdi/GdiApi.h>
#include <gdi/Pen.h>

// Paints one list row: a square box with its sign at the left, the item text beside it. DrawItem
// clears the row, lets DrawBox draw the sign from the check state, then writes the text in normal,
// disabled or highlight colours. Both put back what they selected into the shared device context.
void CColorCheckListBox::DrawBox(CDC& dc, const CRect& rcItem, bool bChecked) {
  const int nSide = rcItem.Height() - 4;
  const CRect rcBox(rcItem.left, rcItem.top + 2, rcItem.left + nSide, rcItem.top + 2 + nSide);
  dc.Rectangle(&rcBox);
  const int cx = rcBox.left + nSide / 2;
  const int cy = rcBox.top + nSide / 2;
  CPen pen(PS_SOLID, 1, SIGN_COLOR);
  CPen* pOld = dc.SelectObject(&pen);
  // Two neighbouring strokes make the sign two pixels thick. LineTo leaves out its end point, so
  // each covers cx - 4 to cx + 3.
  for (int y : {cy, cy - 1}) {
    dc.MoveTo(cx - 4, y);
    dc.LineTo(cx + 4, y);
  }
  for (int x : {cx, cx - 1}) {
    if (!bChecked) break;
    dc.MoveTo(x, cy - 4);
    dc.LineTo(x, cy + 4);
  }
  dc.SelectObject(pOld);
}

void CColorCheckListBox::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) {
  const int nItem = static_cast<int>(lpDrawItemStruct->itemID);
  // An empty list sends item -1, and a mere focus change needs no repainting.
  if (nItem < 0 || (lpDrawItemStruct->itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) == 0) return;
  CDC& dc = *lpDrawItemStruct->pDC;
  const CRect rcItem(lpDrawItemStruct->rcItem);
  const bool bEnabled = IsWindowEnabled() && IsEnabled(nItem) && (lpDrawItemStruct->itemState & ODS_DISABLED) == 0;
  const bool bSelected = bEnabled && (lpDrawItemStruct->itemState & ODS_SELECTED) != 0;
  COLORREF crText = bEnabled ? ::GetSysColor(COLOR_WINDOWTEXT) : DISABLED_TEXT_COLOR;
  COLORREF crBack = ::GetSysColor(COLOR_WINDOW);
  dc.FillSolidRect(&rcItem, crBack);
  DrawBox(dc, rcItem, GetCheck(nItem) != 0);
  if (bSelected) {
    crText = ::GetSysColor(COLOR_HIGHLIGHTTEXT);
    crBack = ::GetSysColor(COLOR_HIGHLIGHT);
  }
  CString sText;
  GetText(nItem, sText);
  CGdiObject* pOldFont = dc.SelectStockObject(DEFAULT_GUI_FONT);
  if (m_cyText == 0) m_cyText = dc.GetTextExtent("Xg", 2).cy;
  CRect rcText(rcItem);
  // A row 20 high has a box of 16, so the text starts at 18.
  rcText.left += rcItem.Height() - 4 + 2;
  const int nTop = rcItem.top + (rcItem.Height() - m_cyText) / 2;
  const COLORREF crOldText = dc.SetTextColor(crText);
  const COLORREF crOldBack = dc.SetBkColor(crBack);
  dc.ExtTextOut(rcText.left, nTop > rcItem.top ? nTop : rcItem.top, ETO_OPAQUE, &rcText, sText, nullptr);
  dc.SetTextColor(crOldText);
  dc.SetBkColor(crOldBack);
  if (pOldFont != nullptr) dc.SelectObject(pOldFont);
}
