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
  DDX_Text(pDX, IDC_PRINT_SCALE, m_dScale);
  DDX_Text(pDX, IDC_PRINT_PAGE_SPACE, m_dPageSpace);
  DDX_Check(pDX, IDC_PRINT_COLOR, m_bPrintColor);
}

void CPrintSettingDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  if (m_dScale < kMinScale || m_dScale > kMaxScale || m_dPageSpace < 0) return;
  EndDialog(IDOK);
}
