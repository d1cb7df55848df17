// The "Browse net" dialog.
#include "BrowseNetDlg.h"

#include <ui/DataExchange.h>

#include "res/StrakelResource.h"

// Exchanges one net number with an edit; OK tests it against m_nNetCount, whose initial 0 accepts
// no number at all.
CBrowseNetDlg::CBrowseNetDlg(CWnd* pParent) : CStrakelDialog(IDD_BROWSE_NET, pParent) {}

void CBrowseNetDlg::DoDataExchange(CDataExchange* pDX) {
  CStrakelDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_BROWSE_NET_NO, m_nNet);
}

void CBrowseNetDlg::OnOK() {
  if (!UpdateData(TRUE) || m_nNet < 0 || m_nNet >= m_nNetCount) return;
  EndDialog(IDOK);
}
