// The "Input parameter" dialog of the nail description tool.
#include "remark/RemarkParameterDlg.h"

#include <IUnitInfo.h>
#include <base/Prompt.h>
#include <common/Saturate.h>
#include <corekit/IMath.h>
#include <ui/Button.h>
#include <ui/DataExchange.h>

#include "lines/MapToolSupport.h"
#include "res/MapToolResource.h"
#include "res/WireweaveResource.h"

namespace {

// Edits a copy of the description layout and gives it back through m_setting once OK succeeds. The
// lengths are kept in board units: Shown writes them in the user's unit when the dialog opens, and
// TakeLength turns the typed text back. A number too large for the board gets the warning built
// here, while other invalid input just keeps the dialog open.
void OutOfRange(UINT nLabel) {
  CString sText;
  sText.Format(WireweaveString(IDS_WIREWEAVE_VALUE_OUT_OF_RANGE), WireweaveString(nLabel).GetString());
  AfxMessageBox(sText, MB_OK | MB_ICONWARNING);
}

}  // namespace

CRemarkParameterDlg::CRemarkParameterDlg(const MAP_REMARK_SETTING& setting, IUnitInfo* pUnitInfo)
    : CDialog(IDD_REMARK_PARAMETER), m_setting(setting), m_pUnitInfo(pUnitInfo) {}

CString CRemarkParameterDlg::Shown(long nValue) const {
  if (m_pUnitInfo != nullptr)
    return m_pUnitInfo->ValueToString(nValue, m_pUnitInfo->GetUnit(), kUnitDecimals, FALSE, FALSE);
  CString s;
  s.Format("%ld", nValue);
  return s;
}

BOOL CRemarkParameterDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  for (const char* pszUnit : {"Inch", "mm", "mil"}) m_units.AddString(pszUnit);
  // The unit's number serves directly as the list index, so the order of the names above is tied
  // to the unit numbering.
  m_units.SetCurSel(m_pUnitInfo != nullptr ? static_cast<int>(m_pUnitInfo->GetUnit()) : m_setting.m_nUnit);
  SetDlgItemText(IDC_REMARK_ROW_HEIGHT, Shown(m_setting.m_nItemHeight));
  SetDlgItemText(IDC_REMARK_TEXT_SPACE, Shown(m_setting.m_nTextSpace));
  CString sColumns;
  sColumns.Format("%d", m_setting.m_nColNum);
  SetDlgItemText(IDC_REMARK_COLUMNS, sColumns);
  CheckDlgButton(IDC_REMARK_AUTO, m_setting.m_bAuto ? BST_CHECKED : BST_UNCHECKED);
  GetDlgItem(IDC_REMARK_ROW_HEIGHT)->EnableWindow(!m_setting.m_bAuto);
  return TRUE;
}

void CRemarkParameterDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_REMARK_UNITS, m_units);
}

BOOL CRemarkParameterDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const BOOL bResult = CDialog::OnCommand(wParam, lParam);
  if (LOWORD(wParam) == IDC_REMARK_AUTO && HIWORD(wParam) == BN_CLICKED)
    GetDlgItem(IDC_REMARK_ROW_HEIGHT)->EnableWindow(IsDlgButtonChecked(IDC_REMARK_AUTO) != BST_CHECKED);
  return bResult;
}

// With a scale of 100, the text "2.5" becomes 250 board units. The caller's value is written on
// success alone, so it keeps its old content on both refusals.
int CRemarkParameterDlg::TakeLength(int nId, UINT nLabel, long nMin, long& nValue) {
  CString sText;
  GetDlgItemText(nId, sText);
  double dValue = 0;
  if (!maptool::ParseNumber(sText, dValue)) return 0;
  const double dScale = m_pUnitInfo != nullptr ? m_pUnitInfo->GetUnitScale(m_pUnitInfo->GetUnit()) : 1.0;
  // Tested before the conversion, because a double beyond the range of long has no defined
  // converted value.
  if (!FitsLong(dValue * dScale)) {
    OutOfRange(nLabel);
    return -1;
  }
  const long nBoard = IMath::Long(dValue * dScale);
  // The minimum applies to the converted length, so a positive spacing so small that it converts
  // to 0 is refused as well.
  if (nBoard < nMin) return 0;
  nValue = nBoard;
  return 1;
}

void CRemarkParameterDlg::OnOK() {
  // Changes are collected in a copy, so a refusal halfway through leaves m_setting untouched.
  MAP_REMARK_SETTING taken = m_setting;
  taken.m_bAuto = IsDlgButtonChecked(IDC_REMARK_AUTO) == BST_CHECKED;
  // With Auto on the height field is not read and the previous height is kept.
  if (!taken.m_bAuto && TakeLength(IDC_REMARK_ROW_HEIGHT, IDS_WIREWEAVE_ROW_HEIGHT, 0, taken.m_nItemHeight) != 1)
    return;
  if (TakeLength(IDC_REMARK_TEXT_SPACE, IDS_WIREWEAVE_TEXT_SPACING, 1, taken.m_nTextSpace) != 1) return;
  CString sColumns;
  GetDlgItemText(IDC_REMARK_COLUMNS, sColumns);
  double dColumns = 0;
  if (!maptool::ParseNumber(sColumns, dColumns) || dColumns < 1 || dColumns != static_cast<int>(dColumns)) return;
  if (dColumns > kMaxColumns) {
    OutOfRange(IDS_WIREWEAVE_COLUMN_COUNT);
    return;
  }
  taken.m_nColNum = static_cast<int>(dColumns);
  // With nothing selected the index is negative, and the first unit is taken instead.
  taken.m_nUnit = m_units.GetCurSel() >= 0 ? m_units.GetCurSel() : 0;
  m_setting = taken;
  EndDialog(IDOK);
}
