// CIpc356OutputDlg: "Output IPC-356-D": the netlist's path and its unit.
#pragma once

#include "../dialog/StrakelDialog.h"

class CIpc356OutputDlg : public CStrakelDialog {
public:
  explicit CIpc356OutputDlg(CWnd* pParent = nullptr);

  CString m_sPath;
  int m_nUnit = 0;  ///< 0 inch, 1 mm

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;

private:
  void Browse();
  /// The path in the edit box was chosen with "Browse...", whose dialog already asked about
  /// replacing it.
  CString m_sBrowsed;
};
