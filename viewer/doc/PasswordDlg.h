// CPasswordDlg: "Password": asks for the password a viewer document carries; stays open on a
// wrong one.
#pragma once

#include <ui/Dialog.h>

class CPasswordDlg : public CDialog {
public:
  explicit CPasswordDlg(const CString& sExpected);

  void DoDataExchange(CDataExchange* pDX) override;
  /// Closes only on the expected password (exact comparison); else "Password incorrect!", and
  /// the field is emptied and takes the focus.
  void OnOK() override;

  CString m_sPassword;

private:
  CString m_sExpected;
};
