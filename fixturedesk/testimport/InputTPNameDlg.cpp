// The test-point name dialog: the radius shown in the display unit, the values taken back only
// when the radius is above 0.
#include "testimport/InputTPNameDlg.h"

#include <IUnitInfo.h>
#include <ui/DataExchange.h>
#include <wireweave/IMapTool.h>

#include "res/FixturedeskResource.h"
#include "testimport/NumberField.h"

// Edits a radius and an X/Y offset in a modal dialog and hands them back through public members.
// The caller sets m_dRadius first; OnInitDialog turns it into text, while both offsets start at
// "0" whatever the members hold. DoDataExchange parses the fields into the m_dTyped members, and
// OnOK copies these to the public ones only after the checks pass, so a cancelled or refused
// dialog leaves the caller's values as they were.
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
  // The base call comes last because it runs the first data exchange, which copies the texts set
  // above into the controls.
  return CDialog::OnInitDialog();
}

void CInputTPNameDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_NumberField(pDX, IDC_TPNAME_RADIUS, m_sRadius, m_dTypedRadius);
  DDX_NumberField(pDX, IDC_TPNAME_OFFSET_X, m_sOffsetX, m_dTypedX);
  DDX_NumberField(pDX, IDC_TPNAME_OFFSET_Y, m_sOffsetY, m_dTypedY);
}

BOOL CInputTPNameDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == IDC_TPNAME_TIP_SETTING) {
    IMapTool::TidyStepTextParaDlg(m_pUnitInfo);
    return TRUE;
  }
  return CDialog::OnCommand(wParam, lParam);
}

void CInputTPNameDlg::OnOK() {
  if (!UpdateData(TRUE) || m_dTypedRadius <= 0) return;
  m_dRadius = m_dTypedRadius;
  m_dOffsetX = m_dTypedX;
  m_dOffsetY = m_dTypedY;
  EndDialog(IDOK);
}
