// The test-point name dialog: the radius shown in the display unit, the values taken back only
// when the radius is above 0.
#include "testimport/InputTPNameDlg.h"

#include <IUnitInfo.h>
#include <ui/DataExchange.h>
#include <wireweave/IMapTool.h>

#include "res/FixturedeskResource.h"
#include "testimport/TpNameReader.h"

CInputTPNameDlg::CInputTPNameDlg(IUnitInfo* pUnitInfo) : CDialog(IDD_INPUT_TP_NAME), m_pUnitInfo(pUnitInfo) {}

BOOL CInputTPNameDlg::OnInitDialog() {
  if (m_pUnitInfo != nullptr) {
    const UINT nUnit = m_pUnitInfo->GetUnit();
    m_sRadius =
        m_pUnitInfo->ValueToString(m_pUnitInfo->ValueFromUnit(m_dRadius, nUnit), nUnit, kUnitDecimals, FALSE, FALSE);
  } else {
    m_sRadius.Format("%g", m_dRadius);
  }
  m_sOffsetX = "0";
  m_sOffsetY = "0";
  return CDialog::OnInitDialog();
}

void CInputTPNameDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_TPNAME_RADIUS, m_sRadius);
  DDX_Text(pDX, IDC_TPNAME_OFFSET_X, m_sOffsetX);
  DDX_Text(pDX, IDC_TPNAME_OFFSET_Y, m_sOffsetY);
}

BOOL CInputTPNameDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == IDC_TPNAME_TIP_SETTING) {
    IMapTool::TidyStepTextParaDlg(m_pUnitInfo);
    return TRUE;
  }
  return CDialog::OnCommand(wParam, lParam);
}

void CInputTPNameDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  double dRadius = 0;
  double dX = 0;
  double dY = 0;
  if (!ParseTpNameNumber(m_sRadius.Trim(), dRadius) || dRadius <= 0) return;
  if (!ParseTpNameNumber(m_sOffsetX.Trim(), dX) || !ParseTpNameNumber(m_sOffsetY.Trim(), dY)) return;
  m_dRadius = dRadius;
  m_dOffsetX = dX;
  m_dOffsetY = dY;
  EndDialog(IDOK);
}
