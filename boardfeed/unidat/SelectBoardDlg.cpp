// The board choice dialog.
#include "unidat/SelectBoardDlg.h"

#include <ui/DataExchange.h>

#include "res/BoardfeedResource.h"

// The dialog keeps a reference to names, not a copy, so the caller's array must outlive it.
CSelectBoardDlg::CSelectBoardDlg(const CStringArray& names) : CDialog(IDD_SELECT_BOARD), m_names(names) {}

BOOL CSelectBoardDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // Names go in by ascending index, so m_nSelected fits m_names as long as the list box keeps
  // insertion order.
  for (INT_PTR i = 0; i < m_names.GetSize(); ++i) m_list.AddString(m_names[i]);
  return TRUE;
}

void CSelectBoardDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_SELECT_BOARD_LIST, m_list);
  DDX_LBIndex(pDX, IDC_SELECT_BOARD_LIST, m_nSelected);
}

void CSelectBoardDlg::OnOK() {
  // Without a selected row OK does nothing and the dialog stays open.
  if (m_list.GetCurSel() < 0) return;
  CDialog::OnOK();
}

BOOL CSelectBoardDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == IDC_SELECT_BOARD_LIST && HIWORD(wParam) == LBN_DBLCLK) {
    OnOK();
    return TRUE;
  }
  return CDialog::OnCommand(wParam, lParam);
}
