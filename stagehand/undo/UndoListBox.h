// CUndoListBox: the rows of the undo drop-down. Hovering row r selects rows 0 to r and labels the
// bar with the count; a click on a row undoes (or redoes) that many records.
#pragma once

#include <ui/ListBox.h>

class CUndoBar;

class CUndoListBox : public CListBox {
public:
  explicit CUndoListBox(CUndoBar* pBar) : m_pBar(pBar) {}

  void OnMouseMove(UINT nFlags, CPoint point) override;
  void OnLButtonUp(UINT nFlags, CPoint point) override;

private:
  /// The row under a client point, or -1.
  int RowAt(CPoint point) const;

  CUndoBar* m_pBar;
  int m_nLastRow = -1;
};
