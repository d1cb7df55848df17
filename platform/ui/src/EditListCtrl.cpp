// CEditListCtrl: the cell editor over the report list.
#include <ui/EditListCtrl.h>

#include "InPlaceEdit.h"

#include <cstdio>

namespace {
// One id is enough, since a single editor window is reused for all cells.
constexpr UINT kEditId = 0x7F00;
}

CEditListCtrl::CEditListCtrl() = default;
CEditListCtrl::~CEditListCtrl() = default;

void CEditListCtrl::SetColumnEditable(int nColumn, BOOL bEditable) {
  if (bEditable)
    m_editable.insert(nColumn);
  else
    m_editable.erase(nColumn);
}

CWnd* CEditListCtrl::GetInPlaceEditor() const {
  // m_pEdit lives on, hidden, after an edit ends; a non-negative m_nEditItem is what marks an edit
  // as open.
  return m_nEditItem >= 0 ? m_pEdit.get() : nullptr;
}

CWnd* CEditListCtrl::EditSubItem(int nItem, int nSubItem) {
  if (nItem < 0 || nItem >= GetItemCount() || nSubItem < 0 || nSubItem >= GetColumnCount()) {
    std::fprintf(stderr, "platform_ui: list: cell (%d, %d) is outside the %d x %d cells\n", nItem, nSubItem,
                 GetItemCount(), GetColumnCount());
    return nullptr;
  }
  if (!IsColumnEditable(nSubItem)) return nullptr;
  // An edit still open is committed first, while m_nEditItem and m_nEditSubItem still name its
  // cell.
  EndEdit(TRUE);
  // Scrolling has to come before GetItemRect, or the editor would be placed where the row was
  // before.
  EnsureVisible(nItem, FALSE);
  CRect rc;
  GetItemRect(nItem, &rc, 0);
  // With column widths 50, 80 and 60, cell 2 starts 130 to the right of the row's left edge and is
  // 60 wide.
  for (int c = 0; c < nSubItem; ++c) rc.left += GetColumnWidth(c);
  rc.right = rc.left + GetColumnWidth(nSubItem);
  if (!m_pEdit) {
    m_pEdit = std::make_unique<vx::ui::CInPlaceEdit>([this](bool bCommit) { EndEdit(bCommit ? TRUE : FALSE); });
    m_pEdit->Create(WS_CHILD | WS_BORDER | ES_AUTOHSCROLL, rc, this, kEditId);
  }
  m_nEditItem = nItem;
  m_nEditSubItem = nSubItem;
  m_pEdit->Open(rc, GetItemText(nItem, nSubItem));
  return m_pEdit.get();
}

void CEditListCtrl::EndEdit(BOOL bCommit) {
  if (m_nEditItem < 0) return;
  const int nItem = m_nEditItem;
  const int nSubItem = m_nEditSubItem;
  // The cell is forgotten before the window calls below: should hiding the editor or moving the
  // focus lead back here, the second call returns at once.
  m_nEditItem = -1;
  m_nEditSubItem = -1;
  CString sText;
  m_pEdit->GetWindowText(sText);
  // Focus returns to the list only if the editor held it, so a user who has moved to another
  // control is not pulled back.
  const bool hadFocus = m_pEdit->GetSafeHwnd() == ::GetFocus();
  m_pEdit->ShowWindow(SW_HIDE);
  if (hadFocus) SetFocus();
  // Rows may have been removed during the edit; the text is then dropped.
  if (!bCommit || nItem >= GetItemCount()) return;
  SetItemText(nItem, nSubItem, sText);
  CWnd* pTarget = GetOwner() != nullptr ? GetOwner() : GetParent();
  if (pTarget == nullptr) return;
  NMLVDISPINFO info{{m_hWnd, static_cast<UINT_PTR>(GetDlgCtrlID()), LVN_ENDLABELEDIT},
                    {LVIF_TEXT | LVIF_PARAM, nItem, nSubItem, 0, 0, const_cast<LPTSTR>(sText.GetString()), 0, 0,
                     static_cast<LPARAM>(GetItemData(nItem))}};
  // The list already holds the new text when the target hears of it. The text pointer in info
  // belongs to sText and is valid only during this call.
  pTarget->SendMessage(WM_NOTIFY, static_cast<WPARAM>(GetDlgCtrlID()), reinterpret_cast<LPARAM>(&info));
}

BOOL CEditListCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  const auto* hdr = message == WM_NOTIFY ? reinterpret_cast<const NMHDR*>(lParam) : nullptr;
  if (hdr == nullptr || hdr->code != NM_DBLCLK || m_editable.empty())
    return CListCtrl::OnChildNotify(message, wParam, lParam, pResult);
  const int nItem = GetNextItem(-1, LVNI_SELECTED);
  // The column that was hit is not looked at: the first entry of m_editable is opened, in the
  // first selected row.
  if (nItem >= 0) EditSubItem(nItem, *m_editable.begin());
  return FALSE;
}
