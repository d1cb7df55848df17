// The "Mirror" dialog of the map drawing tools.
#include "draw/MirrorMapDlg.h"

#include <IUnitInfo.h>
#include <common/Saturate.h>
#include <ui/DataExchange.h>

#include "lines/MapToolSupport.h"
#include "res/MapToolResource.h"

// Lets the user edit a copy of the mirror settings, which the caller reads back from m_setting
// after IDOK. The radio buttons and the check box travel through DoDataExchange, while the two
// coordinates are converted by hand in OnInitDialog and OnOK because they are shown in the display
// unit. Without unit information they are shown and read as plain numbers.
CMirrorMapDlg::CMirrorMapDlg(const MAP_MIRROR_SETTING& setting, IUnitInfo* pUnitInfo)
    : CDialog(IDD_MIRROR_MAP), m_setting(setting), m_pUnitInfo(pUnitInfo) {}

BOOL CMirrorMapDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  const LONG values[2] = {m_setting.m_ptRel.x, m_setting.m_ptRel.y};
  const int ids[2] = {IDC_MIRROR_REL_X, IDC_MIRROR_REL_Y};
  for (int i = 0; i < 2; ++i) {
    CString sText;
    if (m_pUnitInfo != nullptr)
      sText = m_pUnitInfo->ValueToString(values[i], m_pUnitInfo->GetUnit(), kUnitDecimals, FALSE, FALSE);
    else
      sText.Format("%ld", static_cast<long>(values[i]));
    SetDlgItemText(ids[i], sText);
  }
  return TRUE;
}

void CMirrorMapDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Radio(pDX, IDC_MIRROR_X, m_setting.m_iMirrorOrient);
  DDX_Radio(pDX, IDC_MIRROR_REGION, m_setting.m_iRelPointType);
  DDX_Check(pDX, IDC_MIRROR_OWNER_CENTER, m_setting.m_bTextRelOwnerCenter);
}

void CMirrorMapDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  const int ids[2] = {IDC_MIRROR_REL_X, IDC_MIRROR_REL_Y};
  LONG values[2] = {0, 0};
  for (int i = 0; i < 2; ++i) {
    CString sText;
    GetDlgItemText(ids[i], sText);
    double dValue = 0;
    if (!maptool::ParseNumber(sText, dValue)) return;
    const double dBoard = m_pUnitInfo != nullptr ? dValue * m_pUnitInfo->GetUnitScale(m_pUnitInfo->GetUnit()) : dValue;
    // Tested as a double before the narrowing to LONG: with a unit scale of 1000, an input of 2.5
    // is checked as 2500.
    if (!FitsLong(dBoard)) return;
    values[i] =
        m_pUnitInfo != nullptr ? m_pUnitInfo->ValueFromUnit(dValue, m_pUnitInfo->GetUnit()) : static_cast<LONG>(dValue);
  }
  // Written once both fields have passed, so a refused input never leaves half a point.
  m_setting.m_ptRel = {values[0], values[1]};
  EndDialog(IDOK);
}
