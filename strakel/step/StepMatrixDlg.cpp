// The "Step repeat" dialog.
#include "StepMatrixDlg.h"

#include <ui/DataExchange.h>

#include <climits>

#include "res/StrakelResource.h"

// Edits the counts and offsets of an array copy. The caller sets m_pUnitInfo and the values before
// DoModal; OnOK reads the fields back and closes only when IsValidMatrix accepts them.
CStepMatrixDlg::CStepMatrixDlg(CWnd* pParent) : CStrakelDialog(IDD_STEP_MATRIX, pParent) {}

BOOL CStepMatrixDlg::OnInitDialog() {
  CStrakelDialog::OnInitDialog();
  ShowLength(m_pUnitInfo, IDC_STEP_COLUMN_OFFSET, m_dColumnOffset);
  ShowLength(m_pUnitInfo, IDC_STEP_ROW_OFFSET, m_dRowOffset);
  return TRUE;
}

void CStepMatrixDlg::DoDataExchange(CDataExchange* pDX) {
  CStrakelDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_STEP_COLUMNS, m_nColumns);
  DDX_Text(pDX, IDC_STEP_ROWS, m_nRows);
  DDX_Text(pDX, IDC_STEP_COLUMN_OFFSET, m_dColumnOffset);
  DDX_Text(pDX, IDC_STEP_ROW_OFFSET, m_dRowOffset);
}

bool CStepMatrixDlg::IsValidMatrix(int nColumns, int nRows, double dColumnOffset, double dRowOffset) {
  if (nColumns <= 0 || nRows <= 0) return false;
  if (nColumns == 1 && nRows == 1) return false;
  if (nColumns > 1 && dColumnOffset == 0) return false;
  if (nRows > 1 && dRowOffset == 0) return false;
  // Widened before multiplying: 50000 by 50000 is 2500000000, which would overflow an int.
  return static_cast<long long>(nColumns) * nRows <= INT_MAX;
}

void CStepMatrixDlg::OnOK() {
  // UpdateData must come first, since the check reads the members it fills.
  if (!UpdateData(TRUE) || !IsValidMatrix(m_nColumns, m_nRows, m_dColumnOffset, m_dRowOffset)) return;
  EndDialog(IDOK);
}
