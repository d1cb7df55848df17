// The press-bar component dialog.
#include "pressbar/PressBarPartDlg.h"

#include <base/Array.h>
#include <nailsmith/ProbeSpacingChecker.h>
#include <ui/DataExchange.h>

#include "res/NailsmithResource.h"

CPressBarPartDlg::CPressBarPartDlg() : CDialog(IDD_PRESS_BAR_PART) {}

void CPressBarPartDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_PRESS_BAR_LIST, m_sList);
}

// The text is only validated: what is stored is the text as typed.
void CPressBarPartDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  CString sCopy = m_sList;
  sCopy.TrimLeft();
  CArray<int, int> entries;
  if (!sCopy.IsEmpty() && !ParsePressBarPartList(sCopy, entries, m_pParts)) return;
  EndDialog(IDOK);
}
