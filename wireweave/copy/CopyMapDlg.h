// CCopyMapDlg: "Copy map": the number of the target unit (2 to 1000) and the number added to
// the nail numbers.
#pragma once

#include <ui/Dialog.h>

class CCopyMapDlg : public CDialog {
public:
  CCopyMapDlg();

  int m_nUnit = 0;
  int m_nAddNo = 0;

  void DoDataExchange(CDataExchange* pDX) override;
  /// Accepted only for a unit above 1 and up to 1000.
  void OnOK() override;
};
