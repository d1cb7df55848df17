// "Input Test File as PCB": the drill size of through-hole pins and the step of the map tips of
// the board built from test files. The caller fills the values before DoModal and takes them
// back on OK.
#pragma once

#include <ui/Dialog.h>

class IUnitInfo;

class CInputTestAsPcbDlg : public CDialog {
public:
  explicit CInputTestAsPcbDlg(CWnd* pParent = nullptr);

  INT_PTR DoModal() override;
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  /// Closes only with a hole size above 0 and a step of at least 1; otherwise the press is
  /// ignored.
  void OnOK() override;

  IUnitInfo* m_pUnitInfo = nullptr;
  /// In the display unit.
  double m_dHoleSize = 0.0;
  int m_nStepText = 8;

protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
};
