// The Rotate feature dialog.
#include "RotateFeatureDlg.h"

#include <ui/DataExchange.h>

#include <cmath>

#include "MoveSupport.h"
#include "res/StrakelResource.h"

// Asks for a turning angle and a reference point and hands them back in public members. The point
// is shown as a length in the display unit at the start, and OnOK closes the dialog only when the
// angle and both coordinates pass.
CRotateFeatureDlg::CRotateFeatureDlg(IUnitInfo* pUnitInfo)
    : CStrakelDialog(IDD_ROTATE_FEATURE), m_pUnitInfo(pUnitInfo) {}

BOOL CRotateFeatureDlg::OnInitDialog() {
  CStrakelDialog::OnInitDialog();
  ShowLength(m_pUnitInfo, IDC_MOVE_X, m_fX);
  ShowLength(m_pUnitInfo, IDC_MOVE_Y, m_fY);
  return TRUE;
}

void CRotateFeatureDlg::DoDataExchange(CDataExchange* pDX) {
  CStrakelDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_ROTATE_ANGLE, m_fAngle);
  DDX_Text(pDX, IDC_MOVE_X, m_fX);
  DDX_Text(pDX, IDC_MOVE_Y, m_fY);
}

void CRotateFeatureDlg::OnOK() {
  if (!UpdateData(TRUE) || m_fAngle == 0) return;
  if (!std::isfinite(m_fAngle)) {
    CString sValue;
    sValue.Format("%g", static_cast<double>(m_fAngle));
    RefuseValue(sValue);
    return;
  }
  // X may already be stored when Y is refused, so the board point counts only after IDOK.
  if (!BoardLengthOf(m_pUnitInfo, m_fX, m_nX) || !BoardLengthOf(m_pUnitInfo, m_fY, m_nY)) return;
  EndDialog(IDOK);
}
