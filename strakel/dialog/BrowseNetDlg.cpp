// The browse-net dialog.
#include "BrowseNetDlg.h"

#include <ui/DataExchange.h>

#include "res/StrakelResource.h"

CBrowseNetDlg::CBrowseNetDlg(CWnd* pParent) : CStrakelDialog(IDD_BROWSE_NET, pParent) {}

void CBrowseNetDlg::DoDataExchange(CDataExchange* pDX) {
  CStrakelDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_BROWSE_NET_NO, m_nNet);
  // A net the board does not have is named with the range it has, and the field keeps the focus.
  if (m_nNetCount > 0) DDV_MinMaxInt(pDX, m_nNet, 0, m_nNetCount - 1);
}

void CBrowseNetDlg::OnOK() {
  if (m_nNetCount <= 0 || !UpdateData(TRUE)) return;
  EndDialog(IDOK);
}
