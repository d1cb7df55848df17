// The document password dialog.
#include "doc/PasswordDlg.h"

#include <base/Prompt.h>
#include <ui/DataExchange.h>

#include "res/ViewerResource.h"

CPasswordDlg::CPasswordDlg(const CString& sExpected) : CDialog(IDD_PASSWORD), m_sExpected(sExpected) {}

void CPasswordDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_PASSWORD_EDIT, m_sPassword);
}

void CPasswordDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  if (m_sPassword != m_sExpected) {
    AfxMessageBox(ViewerString(IDS_VIEWER_PASSWORD_WRONG), MB_OK | MB_ICONEXCLAMATION);
    // The next try starts from an empty field, ready for typing.
    m_sPassword.Empty();
    UpdateData(FALSE);
    if (CWnd* pEdit = GetDlgItem(IDC_PASSWORD_EDIT)) pEdit->SetFocus();
    return;
  }
  EndDialog(IDOK);
}
