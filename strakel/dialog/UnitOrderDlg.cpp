// The "Unit order" dialog.
#include "UnitOrderDlg.h"

#include <ui/DataExchange.h>

#include "res/StrakelResource.h"

// Copies two radio groups and a check box to or from three public members, in whichever direction
// the data exchange runs.
CUnitOrderDlg::CUnitOrderDlg() : CStrakelDialog(IDD_UNIT_ORDER) {}

void CUnitOrderDlg::DoDataExchange(CDataExchange* pDX) {
  CStrakelDialog::DoDataExchange(pDX);
  DDX_Radio(pDX, IDC_ORDER_LEFT_RIGHT, m_nHorizontal);
  DDX_Radio(pDX, IDC_ORDER_TOP_BOTTOM, m_nVertical);
  DDX_Check(pDX, IDC_ORDER_ROWS_FIRST, m_bRowsFirst);
}
