// CAddPanelDlg: "Add Panel": the panel file and the name the panel gets. The name follows the
// path's file name until the name's text changes for the first time.
#pragma once

#include "dialog/StrakelDialog.h"

class CAddPanelDlg : public CStrakelDialog {
public:
  explicit CAddPanelDlg(CWnd* pParent = nullptr);

  CString m_sPath;
  CString m_sName;

  /// The file name of a path ('\', '/' or ':' before it) without a ".pnl" ending in any case.
  static CString NameOfPath(const CString& sPath);

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;

private:
  void DeriveName();
  void Browse();

  /// The name's text has changed since the dialog opened: the derivation stops for good.
  bool m_bNameChanged = false;
};
