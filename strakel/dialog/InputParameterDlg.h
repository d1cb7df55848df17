// CInputParameterDlg: "Input parameter": the layout of a block of mill-depth remarks, lengths
// in the display unit.
#pragma once

#include "StrakelDialog.h"

class CInputParameterDlg : public CStrakelDialog {
public:
  explicit CInputParameterDlg(CWnd* pParent = nullptr);

  IUnitInfo* m_pUnitInfo = nullptr;
  int m_nUnits = 1;  ///< 0 "Inch", 1 "mm", 2 "mil"
  double m_fBlockWidth = 0;
  double m_fBlockHeight = 0;
  int m_nColumn = 1;
  double m_fRowHeight = 0;
  double m_fTextSpace = 0;

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  /// Closes only when the four lengths are above 0 and there is at least one column;
  /// otherwise stays open without a message.
  void OnOK() override;
};
