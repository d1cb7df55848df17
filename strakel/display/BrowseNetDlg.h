// CBrowseNetDlg: "Browse net": a net number, accepted only within the board's nets.
#pragma once

#include "dialog/StrakelDialog.h"

class CBrowseNetDlg : public CStrakelDialog {
public:
  explicit CBrowseNetDlg(CWnd* pParent = nullptr);

  int m_nNetCount = 0;
  int m_nNet = 0;

  void DoDataExchange(CDataExchange* pDX) override;
  /// Closes only for 0 <= net < net count; otherwise stays open without a message.
  void OnOK() override;
};
