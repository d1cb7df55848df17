// The "Copy map" dialog.
#include "copy/CopyMapDlg.h"

#include <ui/DataExchange.h>

#include "res/MapToolResource.h"

namespace {

// Asks for the target unit and the number to add. Units 2 to 1000 are accepted; with others, OK
// leaves the dialog open without a message.
constexpr int kLastUnit = 1000;

}  // namespace

CCopyMapDlg::CCopyMapDlg() : CDialog(IDD_COPY_MAP) {}

void CCopyMapDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_COPYMAP_UNIT, m_nUnit);
  DDX_Text(pDX, IDC_COPYMAP_ADD, m_nAddNo);
}

void CCopyMapDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  if (m_nUnit <= 1 || m_nUnit > kLastUnit) return;
  EndDialog(IDOK);
}
