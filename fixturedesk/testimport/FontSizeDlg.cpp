// The "Font" dialog.
#include "testimport/FontSizeDlg.h"

#include <base/ResourceScope.h>
#include <ui/DataExchange.h>

#include "res/FixturedeskResource.h"
#include "testimport/NumberField.h"

// Shows the text-height box under this library's resource scope, which lasts until the box closes,
// and exchanges the typed text together with its number.
CFontSizeDlg::CFontSizeDlg(CWnd* pParent) : CDialog(IDD_FONT_SIZE, pParent) {}

INT_PTR CFontSizeDlg::DoModal() {
  CResourceScope scope(FixturedeskResources());
  return CDialog::DoModal();
}

void CFontSizeDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_NumberField(pDX, IDC_FONT_SIZE, m_sSize, m_dSize);
}
