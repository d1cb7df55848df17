// The rows of the undo drop-down.
#include "UndoListBox.h"

#include "UndoBar.h"

int CUndoListBox::RowAt(CPoint point) const {
  BOOL bOutside = TRUE;
  const UINT nRow = ItemFromPoint(point, bOutside);
  return bOutside || static_cast<int>(nRow) >= GetCount() ? -1 : static_cast<int>(nRow);
}

void CUndoListBox::OnMouseMove(UINT nFlags, CPoint point) {
  const int nRow = RowAt(point);
  if (nRow >= 0 && nRow != m_nLastRow) {
    m_nLastRow = nRow;
    for (int i = GetCount() - 1; i > nRow; --i) SetSel(i, FALSE);
    for (int i = 0; i <= nRow; ++i) SetSel(i, TRUE);
    m_pBar->SetCount(nRow + 1);
  }
  CListBox::OnMouseMove(nFlags, point);
}

void CUndoListBox::OnLButtonUp(UINT nFlags, CPoint point) {
  CListBox::OnLButtonUp(nFlags, point);
  // The count is the clicked row and every newer one above it: the number the label shows.
  const int nRow = RowAt(point);
  if (nRow >= 0) m_pBar->Choose(nRow + 1);
}
