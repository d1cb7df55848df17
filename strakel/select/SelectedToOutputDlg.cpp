// The type choice of the selected-feature listing.
#include "select/SelectedToOutputDlg.h"

#include <ui/DataExchange.h>

#include "res/PanelResource.h"

// Shows the lines the caller put in m_asLines before DoModal as a check list, and on OK leaves the
// ticks in m_checks, where the caller matches them to its lines by index.
CSelectedToOutputDlg::CSelectedToOutputDlg(CWnd* pParent) : CStrakelDialog(IDD_SELECTED_TO_OUTPUT, pParent) {}

void CSelectedToOutputDlg::DoDataExchange(CDataExchange* pDX) {
  CStrakelDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_SELECTED_TYPES, m_listTypes);
}

BOOL CSelectedToOutputDlg::OnInitDialog() {
  CStrakelDialog::OnInitDialog();
  for (INT_PTR i = 0; i < m_asLines.GetSize(); ++i)
    m_listTypes.SetCheck(m_listTypes.AddString(m_asLines[i]), BST_UNCHECKED);
  return TRUE;
}

void CSelectedToOutputDlg::OnOK() {
  std::vector<BYTE> checks;
  bool bAny = false;
  for (int i = 0; i < m_listTypes.GetCount(); ++i) {
    checks.push_back(m_listTypes.GetCheck(i) != 0 ? 1 : 0);
    bAny = bAny || checks.back() != 0;
  }
  // Without a tick the dialog stays open and m_checks keeps its earlier value.
  if (!bAny) return;
  m_checks = std::move(checks);
  EndDialog(IDOK);
}
