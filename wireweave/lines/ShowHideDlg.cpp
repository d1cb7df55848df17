// The "Show/Hide lines" dialog.
#include "lines/ShowHideDlg.h"

#include <ui/Button.h>
#include <ui/DataExchange.h>

#include "res/MapToolResource.h"

// m_nAction is the index of the radio button, 0 for hide and 1 for show. It is set here because
// the base OnInitDialog already moves the members into the controls.
CShowHideDlg::CShowHideDlg(const SHOW_HIDE_SETTING& setting) : CDialog(IDD_SHOW_HIDE_LINES), m_setting(setting) {
  m_nAction = setting.bHide ? 0 : 1;
}

BOOL CShowHideDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // Has to follow the base call, which loads the tips tick that this reads.
  UpdateLeaderBox();
  return TRUE;
}

void CShowHideDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_SHOWHIDE_FIRST, m_setting.nFirst);
  DDX_Text(pDX, IDC_SHOWHIDE_LAST, m_setting.nLast);
  DDX_Radio(pDX, IDC_SHOWHIDE_HIDE, m_nAction);
  DDX_Check(pDX, IDC_SHOWHIDE_LINES, m_setting.bLines);
  DDX_Check(pDX, IDC_SHOWHIDE_LEADERS, m_setting.bLeaders);
  DDX_Check(pDX, IDC_SHOWHIDE_TIPS, m_setting.bTips);
}

// Ticked tips grey the leaders box but leave its tick alone, so bLeaders still comes back as it
// was last set.
void CShowHideDlg::UpdateLeaderBox() {
  GetDlgItem(IDC_SHOWHIDE_LEADERS)->EnableWindow(IsDlgButtonChecked(IDC_SHOWHIDE_TIPS) != BST_CHECKED);
}

BOOL CShowHideDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const BOOL bResult = CDialog::OnCommand(wParam, lParam);
  if (LOWORD(wParam) == IDC_SHOWHIDE_TIPS && HIWORD(wParam) == BN_CLICKED) UpdateLeaderBox();
  return bResult;
}

void CShowHideDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  // A refused entry leaves the dialog open. Equal numbers pass, so 5 to 5 picks a single number.
  if (m_setting.nLast < m_setting.nFirst) return;
  if (!m_setting.bLines && !m_setting.bLeaders && !m_setting.bTips) return;
  m_setting.bHide = m_nAction == 0 ? 1 : 0;
  EndDialog(IDOK);
}
