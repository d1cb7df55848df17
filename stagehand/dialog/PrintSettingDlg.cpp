// The print setting dialog.
#include "res/StagehandResource.h"

#include <IUnitInfo.h>
#include <base/ResourceScope.h>
#include <stagehand/PrintSettingDlg.h>
#include <ui/DataExchange.h>

CPrintSettingDlg::CPrintSettingDlg(CWnd* pParent) : CDialog(IDD_STAGEHAND_PRINT_SETTING, pParent) {}

INT_PTR CPrintSettingDlg::DoModal() {
  CResourceScope scope(StagehandResources());
  return CDialog::DoModal();
}

BOOL CPrintSettingDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // The spacing shows as many decimals as the unit has.
  if (m_pUnitInfo != nullptr) {
    const long nSpace = m_pUnitInfo->ValueFromUnit(m_dPageSpace, static_cast<UINT>(-1));
    SetDlgItemText(IDC_PRINT_PAGE_SPACE, m_pUnitInfo->ValueToString(nSpace, kCurrentUnit, kUnitDecimals, FALSE, FALSE));
  }
  return TRUE;
}

void CPrintSettingDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  // A value outside its range is named with the range, and its field keeps the focus.
  DDX_Text(pDX, IDC_PRINT_SCALE, m_dScale);
  DDV_MinMaxDouble(pDX, m_dScale, kMinScale, kMaxScale);
  DDX_Text(pDX, IDC_PRINT_PAGE_SPACE, m_dPageSpace);
  const double dUnitScale = m_pUnitInfo != nullptr ? m_pUnitInfo->GetUnitScale(static_cast<UINT>(-1)) : 1.0;
  DDV_MinMaxDouble(pDX, m_dPageSpace, 0, kMaxPageSpace / dUnitScale);
  DDX_Check(pDX, IDC_PRINT_COLOR, m_bPrintColor);
}

void CPrintSettingDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  EndDialog(IDOK);
}
