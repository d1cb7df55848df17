// "Confirm package replace" and "Refer to package database".
#include "package/PackageDialogs.h"

#include <ui/DataExchange.h>

// Runs two small dialogs that differ in how they report. The replace dialog shows a ready-made
// question and answers through its EndDialog code alone. The refer dialog moves its check boxes to
// and from m_options by data exchange, and the caller reads the choices there after OK.
BOOL CPackageReplaceDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  SetDlgItemText(IDC_DECALWORK_REPLACE_TEXT, m_sText);
  return TRUE;
}

// Handles the two extra buttons; the rest goes to the base class, through which OK and Cancel
// reach the overrides that end with kReplaceYes and kReplaceClosed.
BOOL CPackageReplaceDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == IDC_DECALWORK_REPLACE_YES_ALL) {
    EndDialog(kReplaceYesToAll);
    return TRUE;
  }
  if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == IDC_DECALWORK_REPLACE_NO) {
    EndDialog(kReplaceNo);
    return TRUE;
  }
  return CDialog::OnCommand(wParam, lParam);
}

BOOL CReferPackageDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // The base call has already moved m_options into the check boxes, so the rule starts from the
  // caller's preset values.
  ApplyRules();
  return TRUE;
}

void CReferPackageDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Check(pDX, IDC_DECALWORK_REFER_OUTLINE, m_options.bOutline);
  DDX_Check(pDX, IDC_DECALWORK_REFER_HEIGHT, m_options.bHeight);
  DDX_Check(pDX, IDC_DECALWORK_REFER_INFLATE, m_options.bMillInflate);
  DDX_Check(pDX, IDC_DECALWORK_REFER_PROBE_POS, m_options.bProbePos);
  DDX_Check(pDX, IDC_DECALWORK_REFER_BY_NAME, m_options.bByName);
  DDX_Check(pDX, IDC_DECALWORK_REFER_RENAME, m_options.bRename);
}

BOOL CReferPackageDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == IDC_DECALWORK_REFER_BY_NAME) {
    // Brings the new check state into m_options first, since ApplyRules reads it there and not
    // from the control.
    UpdateData(TRUE);
    ApplyRules();
    return TRUE;
  }
  return CDialog::OnCommand(wParam, lParam);
}

// Disabling the box leaves bRename at its value.
void CReferPackageDlg::ApplyRules() {
  GetDlgItem(IDC_DECALWORK_REFER_RENAME)->EnableWindow(!m_options.bByName);
}

// Matching by name and renaming don't count as items, so with just those two checked the dialog
// stays open.
void CReferPackageDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  if (!m_options.bOutline && !m_options.bHeight && !m_options.bMillInflate && !m_options.bProbePos) return;
  CDialog::OnOK();
}
