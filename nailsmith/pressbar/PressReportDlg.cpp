// The press balance report dialog.
#include "pressbar/PressReportDlg.h"

#include <IUnitInfo.h>
#include <base/ResourceScope.h>
#include <common/Saturate.h>
#include <nailsmith/PressReports.h>
#include <ui/Button.h>
#include <ui/ComboBox.h>
#include <ui/DataExchange.h>

#include <cmath>

#include "res/NailsmithResource.h"

// Edits the options of the press report together with its grid step. OnInitDialog shows the
// module's options and OnOK writes them back, while the step travels separately through m_nStep
// and is returned to the caller by ShowPressReportDlg. The choice between the two report types
// decides which of the other option controls are enabled.
CPressReportDlg::CPressReportDlg(CFunction_PressReport& module, IUnitInfo* pUnits, long nStep)
    : CDialog(IDD_PRESS_REPORT), m_nStep(nStep), m_module(module), m_pUnits(pUnits) {}

BOOL CPressReportDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  CheckDlgButton(IDC_PRESS_EVERY, m_module.m_iType == 0 ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(IDC_PRESS_ONLY, m_module.m_iType == 0 ? BST_UNCHECKED : BST_CHECKED);
  CheckDlgButton(IDC_PRESS_IGNORE_ZERO, m_module.m_bIgnoreZero ? BST_CHECKED : BST_UNCHECKED);
  auto* pCompare = static_cast<CComboBox*>(GetDlgItem(IDC_PRESS_COMPARE));
  pCompare->ResetContent();
  pCompare->AddString(">");
  pCompare->AddString("<");
  // Position 1 is the less-than sign, and any other stored value falls back to greater-than; OnOK
  // relies on the same order.
  pCompare->SetCurSel(m_module.m_iCompare == 1 ? 1 : 0);
  CString sValue;
  sValue.Format("%g", m_module.m_fValue);
  SetDlgItemText(IDC_PRESS_VALUE, sValue);
  if (m_pUnits != nullptr) {
    SetDlgItemText(IDC_PRESS_GRID, m_pUnits->ValueToString(m_nStep, kCurrentUnit, kUnitDecimals, FALSE, FALSE));
  } else {
    sValue.Format("%ld", m_nStep);
    SetDlgItemText(IDC_PRESS_GRID, sValue);
  }
  // Comes after the check boxes are set, since it reads their state.
  EnableByType();
  return TRUE;
}

void CPressReportDlg::EnableByType() {
  // Ignoring zeros goes with the first choice, the comparison and its value with the second, so
  // only the matching controls are enabled.
  const BOOL bEvery = IsDlgButtonChecked(IDC_PRESS_EVERY) == BST_CHECKED ? TRUE : FALSE;
  if (CWnd* p = GetDlgItem(IDC_PRESS_IGNORE_ZERO)) p->EnableWindow(bEvery);
  if (CWnd* p = GetDlgItem(IDC_PRESS_COMPARE)) p->EnableWindow(!bEvery);
  if (CWnd* p = GetDlgItem(IDC_PRESS_VALUE)) p->EnableWindow(!bEvery);
}

BOOL CPressReportDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int nId = LOWORD(wParam);
  if (HIWORD(wParam) == BN_CLICKED && (nId == IDC_PRESS_EVERY || nId == IDC_PRESS_ONLY)) {
    EnableByType();
    return TRUE;
  }
  return CDialog::OnCommand(wParam, lParam);
}

void CPressReportDlg::OnOK() {
  CString sText;
  GetDlgItemText(IDC_PRESS_GRID, sText);
  double fGrid = 0.0;
  if (!AfxReadTypedReal(sText, fGrid, GetDlgItem(IDC_PRESS_GRID))) return;
  const double fScale = m_pUnits != nullptr ? m_pUnits->GetUnitScale(kCurrentUnit) : 1.0;
  // At a scale of 1000, 0.25 gives a step of 250, while 0.0004 rounds to 0 and is refused, leaving
  // the dialog open.
  const double fStep = std::round(fGrid * fScale);
  if (fStep <= 0.0 || !FitsLong(fStep)) return;
  GetDlgItemText(IDC_PRESS_VALUE, sText);
  double fValue = 0.0;
  if (!AfxReadTypedReal(sText, fValue, GetDlgItem(IDC_PRESS_VALUE))) return;
  // Both numbers have been accepted by now, so a refused entry leaves the step and the module
  // unchanged.
  m_nStep = static_cast<long>(fStep);
  m_module.m_iType = IsDlgButtonChecked(IDC_PRESS_EVERY) == BST_CHECKED ? 0 : 1;
  m_module.m_bIgnoreZero = IsDlgButtonChecked(IDC_PRESS_IGNORE_ZERO) == BST_CHECKED ? 1 : 0;
  m_module.m_iCompare = static_cast<CComboBox*>(GetDlgItem(IDC_PRESS_COMPARE))->GetCurSel() == 1 ? 1 : 0;
  m_module.m_fValue = fValue;
  CDialog::OnOK();
}

// The step is both input and output: it fills the grid box and is overwritten only on OK.
bool ShowPressReportDlg(CFunction_PressReport& module, IUnitInfo* pUnits, long& nStep) {
  CResourceScope scope(NailsmithResources());
  CPressReportDlg dlg(module, pUnits, nStep);
  if (dlg.DoModal() != IDOK) return false;
  nStep = dlg.m_nStep;
  return true;
}
