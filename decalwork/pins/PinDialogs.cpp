// The dialogs of the pin tools.
#include "pins/PinDialogs.h"

#include <boardkeep/IPart.h>
#include <decalwork/PinTools.h>
#include <ui/DataExchange.h>

BOOL CAddPartPinDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  CString sName;
  m_pTarget->GetName(&sName);
  SetDlgItemText(IDC_DECALWORK_ADD_PIN_TARGET, sName);
  return TRUE;
}

void CAddPartPinDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_DECALWORK_ADD_PIN_BEFORE, m_nBefore);
}

// The typed value must reach m_nBefore before it can be checked. Any failed check returns without
// EndDialog, which keeps the dialog open for another entry.
void CAddPartPinDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  if (m_nBefore != -1 && m_pTarget->FindPinByValue(m_nBefore) == -1) return;
  if (!CFunctionE_AddFoot::NewNumbersFit(m_pTarget, m_nBefore, m_nNewPins)) return;
  EndDialog(IDOK);
}

BOOL CDeletePartPinDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // The list box is usable here because the base OnInitDialog has already run the data exchange
  // that attaches m_list to its control.
  for (INT_PTR i = 0; i < m_texts.GetSize(); ++i) m_list.AddString(m_texts.GetAt(i));
  return TRUE;
}

void CDeletePartPinDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_DECALWORK_DELETE_PIN_LIST, m_list);
}
