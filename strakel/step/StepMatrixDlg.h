// CStepMatrixDlg: "Step repeat": the columns, rows and offsets (display unit) of an array copy.
#pragma once

#include "dialog/StrakelDialog.h"

class CStepMatrixDlg : public CStrakelDialog {
public:
  explicit CStepMatrixDlg(CWnd* pParent = nullptr);

  IUnitInfo* m_pUnitInfo = nullptr;
  int m_nColumns = 0;
  int m_nRows = 0;
  double m_dColumnOffset = 0;
  double m_dRowOffset = 0;

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  /// Closes only for a real array: counts above 0, not a single copy, an offset in each
  /// direction that repeats, and no more copies than an int counts; otherwise stays open
  /// without a message.
  void OnOK() override;
  /// The rule of the OK button.
  static bool IsValidMatrix(int nColumns, int nRows, double dColumnOffset, double dRowOffset);
};
