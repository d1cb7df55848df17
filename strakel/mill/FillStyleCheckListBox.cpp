// The fill-style check list: row texts with their style prefix and the drawing of a row.
#include <gdi/Brush.h>
#include <gdi/DC.h>
#include <gdi/GdiApi.h>
#include <gdi/Pen.h>
#include <corekit/NumberScan.h>
#include <strakel/FillStyleCheckListBox.h>

namespace {

// Keeps the fill style of a row inside its list text, as four decimal fields before the label, so
// that no separate record per row is needed. FormatItem builds this text and ParseItem takes it
// apart, and the other methods read or write rows through these two, so a change of the format has
// to be made in both. DrawItem paints a row from left to right: check box, swatch, label.
constexpr int kCheckBoxSide = 13;
constexpr int kCheckBoxMargin = 2;
// Measured from the right of the check box area, not from the row's edge: the label starts at 2 +
// 13 + 2 + 34 = 51.
constexpr int kLabelLeft = 34;

// One decimal field of the style prefix (0 to 255), starting at nPos and ended by a blank.
bool StyleField(const CString& sText, int& nPos, int& nValue) {
  const int nLength = sText.GetLength();
  int nEnd = nPos;
  while (nEnd < nLength && sText[nEnd] >= '0' && sText[nEnd] <= '9' && nEnd - nPos < 4) ++nEnd;
  // A field that is empty, runs to the end of the text or ends in anything but a blank is no style
  // field.
  if (nEnd == nPos || nEnd >= nLength || sText[nEnd] != ' ') return false;
  const CString sField = sText.Mid(nPos, nEnd - nPos);
  // nPos moves on before the range is checked, so it means nothing after a failure; ParseItem then
  // falls back to the whole text.
  nPos = nEnd + 1;
  return CNumberScan::Int(sField.GetString(), nValue, 0, 255) == NUMBER_OK;
}

}  // namespace

// Type 2 in red with the label "Pads" becomes "2 255 0 0 Pads". A null label still leaves the
// blank that ends the fourth field, so the text can be read back.
CString CFillStyleCheckListBox::FormatItem(LPCSTR pszLabel, BYTE nFillType, COLORREF crColor) {
  CString sText;
  sText.Format("%d %d %d %d %s", nFillType, GetRValue(crColor), GetGValue(crColor), GetBValue(crColor),
               pszLabel != nullptr ? pszLabel : "");
  return sText;
}

// Text without four good fields is all label, with type 0 and NO_STYLE_COLOR. Otherwise the label
// is everything after the fourth blank, so "2 255 0 0 5 mil" gives "5 mil".
void CFillStyleCheckListBox::ParseItem(const CString& sText, CString& sLabel, BYTE& nFillType, COLORREF& crColor) {
  int nPos = 0;
  int aValues[4] = {0, 0, 0, 0};
  for (int& nValue : aValues) {
    if (StyleField(sText, nPos, nValue)) continue;
    sLabel = sText;
    nFillType = 0;
    crColor = NO_STYLE_COLOR;
    return;
  }
  nFillType = static_cast<BYTE>(aValues[0]);
  crColor = RGB(aValues[1], aValues[2], aValues[3]);
  sLabel = sText.Mid(nPos);
}

int CFillStyleCheckListBox::AddItem(LPCSTR pszLabel, BYTE nFillType, COLORREF crColor) {
  return AddString(FormatItem(pszLabel, nFillType, crColor));
}

// Either pointer may be null. A row out of range returns FALSE and leaves the outputs untouched.
BOOL CFillStyleCheckListBox::GetItemInfo(int nItem, CString& sLabel, BYTE* pFillType, COLORREF* pColor) const {
  if (nItem < 0 || nItem >= GetCount()) return FALSE;
  CString sText;
  GetText(nItem, sText);
  BYTE nFillType = 0;
  COLORREF crColor = 0;
  ParseItem(sText, sLabel, nFillType, crColor);
  if (pFillType != nullptr) *pFillType = nFillType;
  if (pColor != nullptr) *pColor = crColor;
  return TRUE;
}

BOOL CFillStyleCheckListBox::GetItemStyle(int nItem, BYTE* pFillType, COLORREF* pColor) const {
  CString sLabel;
  return GetItemInfo(nItem, sLabel, pFillType, pColor);
}

void CFillStyleCheckListBox::SetItem(int nItem, LPCSTR pszLabel, BYTE nFillType, COLORREF crColor) {
  if (nItem < 0 || nItem >= GetCount()) return;
  // The text is replaced by deleting the row and inserting a new one at the same index. Check
  // state and selection would be lost with the old row, so they are read first and put back
  // afterwards.
  const int nCheck = GetCheck(nItem);
  const bool bCurrent = GetCurSel() == nItem;
  DeleteString(static_cast<UINT>(nItem));
  InsertString(nItem, FormatItem(pszLabel, nFillType, crColor));
  SetCheck(nItem, nCheck);
  if (bCurrent) SetCurSel(nItem);
}

void CFillStyleCheckListBox::SetItemStyle(int nItem, BYTE nFillType, COLORREF crColor) {
  CString sLabel;
  if (GetItemInfo(nItem, sLabel, nullptr, nullptr)) SetItem(nItem, sLabel, nFillType, crColor);
}

void CFillStyleCheckListBox::MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) {
  lpMeasureItemStruct->itemHeight = ITEM_HEIGHT;
}

// Returns the part of the row right of the box, where swatch and label go. The box is centred: in
// a row 19 high it starts 3 below the top.
CRect CFillStyleCheckListBox::DrawCheckBox(CDC& dc, const CRect& rcItem, int nCheck, COLORREF crFrame) {
  const int nTop = rcItem.top + (rcItem.Height() - kCheckBoxSide) / 2;
  const CRect rcBox(rcItem.left + kCheckBoxMargin, nTop, rcItem.left + kCheckBoxMargin + kCheckBoxSide,
                    nTop + kCheckBoxSide);
  dc.FillSolidRect(&rcBox, ::GetSysColor(COLOR_WINDOW));
  dc.Draw3dRect(&rcBox, crFrame, crFrame);
  if (nCheck != 0) {
    CPen pen(PS_SOLID, 2, crFrame);
    CPen* pOld = dc.SelectObject(&pen);
    dc.MoveTo(rcBox.left + 3, rcBox.top + 6);
    dc.LineTo(rcBox.left + 5, rcBox.bottom - 4);
    dc.LineTo(rcBox.right - 3, rcBox.top + 3);
    // The old pen goes back before the local one is destroyed, as GDI objects must not be deleted
    // while selected.
    dc.SelectObject(pOld);
  }
  CRect rcRest(rcItem);
  rcRest.left = rcBox.right + kCheckBoxMargin;
  return rcRest;
}

void CFillStyleCheckListBox::DrawSwatch(CDC& dc, const CRect& rcSwatch, BYTE nFillType, COLORREF crColor) {
  CPen pen(PS_SOLID, 1, crColor);
  CBrush brush;
  // Types below FILL_SOLID serve directly as GDI hatch styles.
  if (nFillType >= FILL_SOLID)
    brush.CreateSolidBrush(crColor);
  else
    brush.CreateHatchBrush(nFillType, crColor);
  CPen* pOldPen = dc.SelectObject(&pen);
  CBrush* pOldBrush = dc.SelectObject(&brush);
  dc.Rectangle(&rcSwatch);
  dc.SelectObject(pOldBrush);
  dc.SelectObject(pOldPen);
}

void CFillStyleCheckListBox::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) {
  const int nItem = static_cast<int>(lpDrawItemStruct->itemID);
  // Windows sends item ID -1 for an empty list, when there is no row to draw.
  if (nItem < 0 || (lpDrawItemStruct->itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) == 0) return;
  CDC& dc = *lpDrawItemStruct->pDC;
  const CRect rcItem(lpDrawItemStruct->rcItem);
  const bool bEnabled = IsWindowEnabled() && IsEnabled(nItem) && (lpDrawItemStruct->itemState & ODS_DISABLED) == 0;
  const bool bSelected = bEnabled && (lpDrawItemStruct->itemState & ODS_SELECTED) != 0;
  COLORREF crText = bEnabled ? ::GetSysColor(COLOR_WINDOWTEXT) : DISABLED_TEXT_COLOR;
  COLORREF crBack = ::GetSysColor(COLOR_WINDOW);
  dc.FillSolidRect(&rcItem, crBack);
  const CRect rcRow = DrawCheckBox(dc, rcItem, GetCheck(nItem), crText);
  // The highlight colours are chosen after the check box is drawn, so the box keeps its window
  // colours and the label area alone shows the selection.
  if (bSelected) {
    crText = ::GetSysColor(COLOR_HIGHLIGHTTEXT);
    crBack = ::GetSysColor(COLOR_HIGHLIGHT);
  }
  CString sText;
  GetText(nItem, sText);
  CString sLabel;
  BYTE nFillType = 0;
  COLORREF crColor = 0;
  ParseItem(sText, sLabel, nFillType, crColor);
  // ParseItem lets types up to 255 through; those above FILL_SOLID are drawn as type 0.
  if (nFillType > FILL_SOLID) nFillType = 0;
  // GDI paints the gaps of a hatch brush in the background colour, so this has to be set before
  // the swatch is drawn.
  const COLORREF crOldBack = dc.SetBkColor(::GetSysColor(COLOR_WINDOW));
  const CRect rcSwatch(rcRow.left + 2, rcRow.top + 1, rcRow.left + rcRow.Height(), rcRow.bottom - 1);
  DrawSwatch(dc, rcSwatch, nFillType, crColor);
  CRect rcText(rcRow);
  rcText.left += kLabelLeft;
  CGdiObject* pOldFont = dc.SelectStockObject(DEFAULT_GUI_FONT);
  const int cyText = dc.GetTextExtent("Xg", 2).cy;
  const int nTop = rcText.top + (rcText.Height() - cyText) / 2;
  const COLORREF crOldText = dc.SetTextColor(crText);
  dc.SetBkColor(crBack);
  // ETO_OPAQUE fills the whole label area with crBack. Text taller than the row starts at its top
  // edge instead of above it.
  dc.ExtTextOut(rcText.left, nTop > rcText.top ? nTop : rcText.top, ETO_OPAQUE, &rcText, sLabel,
                static_cast<UINT>(sLabel.GetLength()), nullptr);
  if ((lpDrawItemStruct->itemState & ODS_FOCUS) != 0) dc.DrawFocusRect(&rcText);
  dc.SetTextColor(crOldText);
  dc.SetBkColor(crOldBack);
  if (pOldFont != nullptr) dc.SelectObject(pOldFont);
}
