// CUndoBar: the content of the undo drop-down: the list of records above a label that names how
// many are chosen.
#pragma once

#include "UndoListBox.h"

#include <ui/BCGPPopupMenuBar.h>

class CUndoBar : public CBCGPPopupMenuBar {
public:
  /// bUndo: the undo records (else the redo records).
  explicit CUndoBar(BOOL bUndo);

  CSize CalcSize(BOOL bVertDock) override;
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnPaint() override;

  /// Shows "Undo <n> Actions" in the label.
  void SetCount(int nCount);
  /// Undoes or redoes nCount records through the frame, then closes the drop-down.
  void Choose(int nCount);
  CUndoListBox& GetList() { return m_list; }
  const CString& GetLabel() const { return m_sLabel; }

private:
  BOOL m_bUndo;
  CUndoListBox m_list;
  CString m_sLabel;
  CRect m_rectLabel;
  int m_nRowHeight = 0;
};
