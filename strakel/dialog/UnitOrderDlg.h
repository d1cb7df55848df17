// CUnitOrderDlg: "Unit order": the horizontal and vertical reading directions and whether rows
// come first.
#pragma once

#include "StrakelDialog.h"

class CUnitOrderDlg : public CStrakelDialog {
public:
  CUnitOrderDlg();

  void DoDataExchange(CDataExchange* pDX) override;

  int m_nHorizontal = 0;
  int m_nVertical = 0;
  int m_bRowsFirst = 1;
};
