// The "Custom tip" dialog.
#include "maint/CustomTipDlg.h"

#include <ui/DataExchange.h>

#include "res/MapNumberResource.h"

CCustomTipDlg::CCustomTipDlg() : CDialog(IDD_CUSTOM_TIP) {}

void CCustomTipDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_CUSTOM_NUMBER, m_nNumber);
  DDX_Text(pDX, IDC_CUSTOM_TEXT, m_sTip);
  DDX_Check(pDX, IDC_CUSTOM_TEST, m_bTestPoints);
  DDX_Check(pDX, IDC_CUSTOM_PRESS, m_bPressBars);
  DDX_Check(pDX, IDC_CUSTOM_TRANSITION, m_bTransition);
}

// Stays open without a word when nothing is checked or the text is blank; the leading blanks
// removed stay removed.
void CCustomTipDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  m_sTip.TrimLeft();
  if (!m_bTestPoints && !m_bPressBars && !m_bTransition) return;
  if (m_sTip.IsEmpty()) return;
  EndDialog(IDOK);
}
