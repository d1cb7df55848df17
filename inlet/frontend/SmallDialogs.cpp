// CWheelDlg and CUnitsDlg.
#include "SmallDialogs.h"

#include <ui/ComboBox.h>
#include <ui/DataExchange.h>

#include "res/InletTemplates.h"

// Asks for one row's wheel template or unit, with the choice passed in by the constructor and left
// in public members that data exchange fills on OK.
CWheelDlg::CWheelDlg(const std::vector<CString>* pNames, int nSelect)
    : CDialog(IDD_WHEEL), m_nSelect(nSelect), m_pNames(pNames) {}

BOOL CWheelDlg::OnInitDialog() {
  auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_WHEEL_NAMES));
  // The names must be in before the base call, whose data exchange selects m_nSelect in the combo
  // box.
  for (const CString& sName : *m_pNames) combo->AddString(sName);
  return CDialog::OnInitDialog();
}

void CWheelDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_CBIndex(pDX, IDC_WHEEL_NAMES, m_nSelect);
  DDX_Check(pDX, IDC_APPLY_ALL, m_bApplyAll);
}

CUnitsDlg::CUnitsDlg(int nUnit) : CDialog(IDD_UNITS), m_nUnit(nUnit) {}

void CUnitsDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Radio(pDX, IDC_UNITS_INCH, m_nUnit);
  DDX_Check(pDX, IDC_APPLY_ALL, m_bApplyAll);
}
