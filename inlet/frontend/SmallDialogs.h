// CWheelDlg and CUnitsDlg: the parameter dialogs of wheel rows (the aperture template) and of
// DPF and DXF rows (the unit), each with its "Apply to all".
#pragma once

#include <ui/Dialog.h>

#include <vector>

class CWheelDlg : public CDialog {
public:
  CWheelDlg(const std::vector<CString>* pNames, int nSelect);

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;

  int m_nSelect;  ///< index in the names, -1 none
  int m_bApplyAll = 0;

private:
  const std::vector<CString>* m_pNames;
};

class CUnitsDlg : public CDialog {
public:
  explicit CUnitsDlg(int nUnit);

  void DoDataExchange(CDataExchange* pDX) override;

  int m_nUnit;  ///< 0 inch, 1 mm, 2 mil
  int m_bApplyAll = 0;
};
