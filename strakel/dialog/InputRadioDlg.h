// CInputRadioDlg: "Input radio": one radius in the display unit, not negative.
#pragma once

#include "StrakelDialog.h"

class CInputRadioDlg : public CStrakelDialog {
public:
  explicit CInputRadioDlg(CWnd* pParent = nullptr);

  IUnitInfo* m_pUnitInfo = nullptr;
  double m_fRadio = 0;

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  /// Closes only for a radius from 0 up to the board range; otherwise stays open without a
  /// message.
  void OnOK() override;
};
