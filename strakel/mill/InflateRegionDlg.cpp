// The "Inflate/deflate region" dialog.
#include "InflateRegionDlg.h"

#include <ui/DataExchange.h>

#include "res/MillResource.h"

// Edits a signed length and a ring option, and accepts OK only for a non-zero length that fits the
// board.
CInflateRegionDlg::CInflateRegionDlg(CWnd* pParent) : CStrakelDialog(IDD_INFLATE_REGION, pParent) {}

BOOL CInflateRegionDlg::OnInitDialog() {
  CStrakelDialog::OnInitDialog();
  ShowLength(m_pUnitInfo, IDC_INFLATE_SIZE, m_fInflateSize);
  return TRUE;
}

void CInflateRegionDlg::DoDataExchange(CDataExchange* pDX) {
  CStrakelDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_INFLATE_SIZE, m_fInflateSize);
  DDX_Check(pDX, IDC_INFLATE_RING, m_bRing);
}

void CInflateRegionDlg::OnOK() {
  // UpdateData runs first because the tests after it read the member it fills.
  if (!UpdateData(TRUE) || m_fInflateSize == 0 || !FitsBoard(m_pUnitInfo, m_fInflateSize)) return;
  EndDialog(IDOK);
}
