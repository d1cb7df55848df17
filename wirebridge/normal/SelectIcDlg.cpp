// The IC selection dialog.
#include "normal/SelectIcDlg.h"

#include <ui/DataExchange.h>
#include <wirebridge/NormalTestData.h>

#include "res/WirebridgeResource.h"

// Shows the ICs the caller put in m_aIcs as a check list, all ticked at first, and on OK cuts
// m_aIcs down to the ticked ones. Each row carries its IC pointer as item data, so OnOK needs
// neither the names nor the old vector. Cancel leaves m_aIcs as it was.
CSelectIcDlg::CSelectIcDlg() : CDialog(IDD_SELECT_IC) {}

void CSelectIcDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_SELECT_IC_ALL_ON, m_btnAllOn);
  DDX_Control(pDX, IDC_SELECT_IC_ALL_OFF, m_btnAllOff);
  DDX_Control(pDX, IDC_SELECT_IC_LIST, m_lstIcs);
}

BOOL CSelectIcDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  SetButtonImageAndTip(m_btnAllOn, IDB_WIREBRIDGE_ALL_ON, "All on", &WirebridgeResources());
  SetButtonImageAndTip(m_btnAllOff, IDB_WIREBRIDGE_ALL_OFF, "All off", &WirebridgeResources());
  m_lstIcs.SetCheckStyle(BS_AUTOCHECKBOX);
  // The template's list is sorted, so a name can land on any row; the pointer goes to the row
  // AddString returns, not to the loop's position.
  for (TEST_IC_INFO* pIc : m_aIcs) m_lstIcs.SetItemDataPtr(m_lstIcs.AddString(pIc->m_sName), pIc);
  CheckAll(BST_CHECKED);
  return TRUE;
}

BOOL CSelectIcDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) != BN_CLICKED) return CDialog::OnCommand(wParam, lParam);
  switch (LOWORD(wParam)) {
    case IDC_SELECT_IC_ALL_ON: CheckAll(BST_CHECKED); return TRUE;
    case IDC_SELECT_IC_ALL_OFF: CheckAll(BST_UNCHECKED); return TRUE;
    default: return CDialog::OnCommand(wParam, lParam);
  }
}

void CSelectIcDlg::CheckAll(int nCheck) {
  for (int i = 0; i < m_lstIcs.GetCount(); ++i) m_lstIcs.SetCheck(i, nCheck);
}

void CSelectIcDlg::OnOK() {
  m_aIcs.clear();
  for (int i = 0; i < m_lstIcs.GetCount(); ++i) {
    if (m_lstIcs.GetCheck(i) == BST_CHECKED) m_aIcs.push_back(static_cast<TEST_IC_INFO*>(m_lstIcs.GetItemDataPtr(i)));
  }
  CDialog::OnOK();
}
