// CEditListCtrl: a report list whose cells in chosen columns a person edits in place (a double
// click on a row edits its first editable cell). The parent hears LVN_ENDLABELEDIT with the
// item, the column and the new text after an edit was taken.
#pragma once

#include <ui/ListCtrl.h>

#include <memory>
#include <set>

#include "platform_uiExport.h"

namespace vx::ui {
class CInPlaceEdit;
}

class PLATFORM_UI_API CEditListCtrl : public CListCtrl {
public:
  CEditListCtrl();
  ~CEditListCtrl() override;

  void SetColumnEditable(int nColumn, BOOL bEditable = TRUE);
  BOOL IsColumnEditable(int nColumn) const { return m_editable.count(nColumn) != 0; }
  /// Opens the editor over a cell of an editable column; null for any other cell.
  CWnd* EditSubItem(int nItem, int nSubItem);
  CWnd* GetInPlaceEditor() const;
  /// Ends the edit; with bCommit the text becomes the cell's.
  void EndEdit(BOOL bCommit = TRUE);

protected:
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
  std::set<int> m_editable;
  std::unique_ptr<vx::ui::CInPlaceEdit> m_pEdit;
  int m_nEditItem = -1;
  int m_nEditSubItem = -1;
};
