// The "Add mill" dialog.
#include "AddMillDlg.h"

#include <ui/DataExchange.h>

#include "res/MillResource.h"

// Asks for the tool and Z of a mill polygon, or for a void, which needs neither. The caller fills
// the members before the dialog opens, and a click on the void box switches both edits on or off.
// OnOK closes with IDOK once the input holds.
CAddMillDlg::CAddMillDlg(CWnd* pParent) : CStrakelDialog(IDD_ADD_MILL, pParent) {}

BOOL CAddMillDlg::OnInitDialog() {
  CStrakelDialog::OnInitDialog();
  ShowLength(m_pUnitInfo, IDC_MILL_Z, m_fZ);
  ApplyVoid();
  return TRUE;
}

void CAddMillDlg::DoDataExchange(CDataExchange* pDX) {
  CStrakelDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_MILL_TOOL, m_nTool);
  DDX_Text(pDX, IDC_MILL_Z, m_fZ);
  DDX_Check(pDX, IDC_MILL_VOID, m_bVoid);
}

BOOL CAddMillDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == IDC_MILL_VOID && HIWORD(wParam) == BN_CLICKED) {
    m_bVoid = GetDlgItem(IDC_MILL_VOID)->SendMessage(BM_GETCHECK) == BST_CHECKED;
    ApplyVoid();
  }
  return CStrakelDialog::OnCommand(wParam, lParam);
}

void CAddMillDlg::ApplyVoid() {
  GetDlgItem(IDC_MILL_TOOL)->EnableWindow(!m_bVoid);
  GetDlgItem(IDC_MILL_Z)->EnableWindow(!m_bVoid);
}

void CAddMillDlg::OnOK() {
  m_bVoid = GetDlgItem(IDC_MILL_VOID)->SendMessage(BM_GETCHECK) == BST_CHECKED;
  // Voids leave before UpdateData, so that whatever stands in the disabled edits cannot keep the
  // dialog open.
  if (m_bVoid) {
    EndDialog(IDOK);
    return;
  }
  if (!UpdateData(TRUE) || m_nTool < 1 || m_fZ < 0 || !FitsBoard(m_pUnitInfo, m_fZ)) return;
  EndDialog(IDOK);
}
