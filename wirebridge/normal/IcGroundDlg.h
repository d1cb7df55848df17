// CIcGroundDlg: "IC-Ground": the ICs without a ground pin in a grid, each with a cell for the
// pin the user gives it.
#pragma once

#include <ui/Dialog.h>
#include <ui/GridCtrl.h>

#include <vector>

struct TEST_IC_INFO;

class CIcGroundDlg : public CDialog {
public:
  CIcGroundDlg();

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;

  /// Every IC of the run; on OK the listed ones have the typed ground pins.
  std::vector<TEST_IC_INFO*> m_aIcs;
  CGridCtrl m_Grid;

private:
  void FillGrid();
  /// The typed pins when every row holds a valid one (they are then stored); FALSE, naming the
  /// first IC whose pin is not, with no IC changed.
  BOOL ApplyGndPins();
};
