// The radius dialog.
#include "InputRadioDlg.h"

#include <ui/DataExchange.h>

#include "res/StrakelResource.h"

// Edits one length held in m_fRadio, which the caller sets with m_pUnitInfo beforehand and reads
// after OK.
CInputRadioDlg::CInputRadioDlg(CWnd* pParent) : CStrakelDialog(IDD_INPUT_RADIO, pParent) {}

BOOL CInputRadioDlg::OnInitDialog() {
  CStrakelDialog::OnInitDialog();
  ShowLength(m_pUnitInfo, IDC_RADIO_VALUE, m_fRadio);
  return TRUE;
}

void CInputRadioDlg::DoDataExchange(CDataExchange* pDX) {
  CStrakelDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_RADIO_VALUE, m_fRadio);
}

void CInputRadioDlg::OnOK() {
  // The order matters: m_fRadio holds the typed number only once UpdateData has succeeded.
  if (!UpdateData(TRUE) || m_fRadio < 0 || !FitsBoard(m_pUnitInfo, m_fRadio)) return;
  EndDialog(IDOK);
}
