// The visibility and editability dialog.
#include "VisibleEditableDlg.h"

#include <ui/DataExchange.h>

#include "res/StrakelResource.h"

// Shows two independent check lists, filled from name and flag arrays that the caller sets before
// the dialog opens. The lists are filled after the base initialisation, which binds the controls.
// Only OnOK writes the flag arrays, so cancelling leaves them as they were.
CVisibleEditableDlg::CVisibleEditableDlg(CWnd* pParent) : CStrakelDialog(IDD_VISIBLE_EDITABLE, pParent) {}

void CVisibleEditableDlg::DoDataExchange(CDataExchange* pDX) {
  CStrakelDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_VISIBLE_LIST, m_listVisible);
  DDX_Control(pDX, IDC_EDITABLE_LIST, m_listEditable);
  DDX_Check(pDX, IDC_ALL_EDITABLE, m_bAllEditable);
  DDX_Check(pDX, IDC_ALL_VISIBLE, m_bAllVisible);
}

BOOL CVisibleEditableDlg::OnInitDialog() {
  CStrakelDialog::OnInitDialog();
  Fill(m_listVisible, m_arVisibleNames, m_arVisible);
  Fill(m_listEditable, m_arEditableNames, m_arEditable);
  return TRUE;
}

void CVisibleEditableDlg::Fill(CCheckListBox& list, const CStringArray& names, const CArray<int, int>& flags) {
  for (INT_PTR i = 0; i < names.GetSize(); ++i) {
    const int nItem = list.AddString(names[i]);
    // A flag array shorter than the names leaves the rest unchecked: three names with flags {1, 0}
    // show checked, unchecked, unchecked.
    list.SetCheck(nItem, i < flags.GetSize() && flags[i] != 0 ? BST_CHECKED : BST_UNCHECKED);
  }
}

BOOL CVisibleEditableDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int nId = LOWORD(wParam);
  if (HIWORD(wParam) == BN_CLICKED && (nId == IDC_ALL_VISIBLE || nId == IDC_ALL_EDITABLE)) {
    // Fetches the box's new state into its member before CheckAll spreads it over the list.
    UpdateData(TRUE);
    if (nId == IDC_ALL_VISIBLE) CheckAll(m_listVisible, m_bAllVisible);
    if (nId == IDC_ALL_EDITABLE) CheckAll(m_listEditable, m_bAllEditable);
  }
  return CStrakelDialog::OnCommand(wParam, lParam);
}

void CVisibleEditableDlg::CheckAll(CCheckListBox& list, int bCheck) {
  for (int i = 0; i < list.GetCount(); ++i) list.SetCheck(i, bCheck ? BST_CHECKED : BST_UNCHECKED);
}

void CVisibleEditableDlg::Read(const CCheckListBox& list, CArray<int, int>& flags) {
  // The array takes the list's length, so one that came in too short goes out with a flag for each
  // entry.
  flags.SetSize(list.GetCount());
  for (int i = 0; i < list.GetCount(); ++i) flags[i] = list.GetCheck(i) != 0 ? 1 : 0;
}

void CVisibleEditableDlg::OnOK() {
  UpdateData(TRUE);
  Read(m_listVisible, m_arVisible);
  Read(m_listEditable, m_arEditable);
  EndDialog(IDOK);
}
