// The "Setting" dialog of the basic ASCII options.
#include "SettingDlg.h"

#include <ui/DataExchange.h>

#include "res/TestforgeResource.h"

// Moves the basic options between m_options and the dialog's controls by way of the bound members.
// OnInitDialog fills the members and lets the base class load the controls; OnOK reads the
// controls back, checks the part names where they matter, and then writes m_options. A cancelled
// dialog or a failed check therefore leaves m_options as the caller set it. In between, clicks on
// the foot-name rule boxes refresh which controls are enabled.
CSettingDlg::CSettingDlg() : CDialog(IDD_BASIC_SETTING) {}

BOOL CSettingDlg::OnInitDialog() {
  m_bFootName = m_options.bFootName;
  m_nUnit = m_options.nUnit != 0 ? 1 : 0;
  m_nPartSet = m_options.bAllPart ? 0 : 1;
  m_bBGA = m_options.bBGA;
  m_sPart = m_options.sPart;
  m_bIgnoreNcNets = m_options.bIgnoreNcNets;
  m_bIncludeBackupTP = m_options.bIncludeBackupTP;
  m_bMultiUnit = m_options.bMultiUnit;
  m_bReplaceNetName = m_options.bReplaceNetName;
  // The base call runs the data exchange that loads the controls, so the members must be set
  // before it. UpdateEnabling reads the check states from the controls and must come after it.
  CDialog::OnInitDialog();
  UpdateEnabling();
  return TRUE;
}

void CSettingDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Check(pDX, IDC_SETTING_FOOT_NAME, m_bFootName);
  DDX_Radio(pDX, IDC_SETTING_INCH, m_nUnit);
  DDX_Radio(pDX, IDC_SETTING_ALL, m_nPartSet);
  DDX_Check(pDX, IDC_SETTING_BGA, m_bBGA);
  DDX_Text(pDX, IDC_SETTING_PARTS, m_sPart);
  DDX_Check(pDX, IDC_SETTING_IGNORE_NC, m_bIgnoreNcNets);
  DDX_Check(pDX, IDC_SETTING_BACKUP_TP, m_bIncludeBackupTP);
  DDX_Check(pDX, IDC_SETTING_MULTI_UNIT, m_bMultiUnit);
  DDX_Check(pDX, IDC_SETTING_FORMAT_NET, m_bReplaceNetName);
}

BOOL CSettingDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int nId = LOWORD(wParam);
  const bool bRule = nId == IDC_SETTING_FOOT_NAME || nId == IDC_SETTING_ALL || nId == IDC_SETTING_SOME;
  // The low word holds the control id and the high word the notification. Anything but a click on
  // one of the three rule controls, OK and Cancel included, goes on to the base class.
  if (HIWORD(wParam) != BN_CLICKED || !bRule) return CDialog::OnCommand(wParam, lParam);
  UpdateEnabling();
  return TRUE;
}

void CSettingDlg::UpdateEnabling() {
  const BOOL bFootName = IsDlgButtonChecked(IDC_SETTING_FOOT_NAME) == BST_CHECKED;
  const BOOL bSome = bFootName && IsDlgButtonChecked(IDC_SETTING_SOME) == BST_CHECKED;
  GetDlgItem(IDC_SETTING_ALL)->EnableWindow(bFootName);
  GetDlgItem(IDC_SETTING_SOME)->EnableWindow(bFootName);
  GetDlgItem(IDC_SETTING_BGA)->EnableWindow(bSome);
  GetDlgItem(IDC_SETTING_PARTS)->EnableWindow(bSome);
}

void CSettingDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  // The names are trimmed and checked just when they will be used. With foot names off or "All"
  // chosen they are stored as typed.
  if (m_bFootName && m_nPartSet == 1) {
    m_sPart.TrimLeft();
    BasicOptions check;
    check.bFootName = TRUE;
    check.bAllPart = FALSE;
    check.bBGA = m_bBGA;
    check.sPart = m_sPart;
    if (!CheckBasicOptions(check, m_pParts)) return;
  }
  m_options.bFootName = m_bFootName;
  m_options.nUnit = m_nUnit == 1 ? 1 : 0;
  m_options.bAllPart = m_nPartSet == 0 ? TRUE : FALSE;
  m_options.bBGA = m_bBGA;
  m_options.sPart = m_sPart;
  m_options.bIgnoreNcNets = m_bIgnoreNcNets;
  m_options.bIncludeBackupTP = m_bIncludeBackupTP;
  m_options.bMultiUnit = m_bMultiUnit;
  m_options.bReplaceNetName = m_bReplaceNetName;
  EndDialog(IDOK);
}
