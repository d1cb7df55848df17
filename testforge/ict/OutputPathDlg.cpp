// The "Output Path" dialog of the flying-probe testers.
#include "OutputPathDlg.h"

#include <ui/DataExchange.h>

#include "common/BrowseFolder.h"
#include "res/TestforgeResource.h"

// Lets the user type or browse for one folder and hands it back untrimmed; RunOutputPathDialog
// strips the trailing blanks and a final backslash.
COutputPathDlg::COutputPathDlg() : CDialog(IDD_OUTPUT_PATH) {}

void COutputPathDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_OUTPUT_FOLDER, m_sFolder);
}

BOOL COutputPathDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  // Anything but a click on the browse button goes to the base class.
  if (HIWORD(wParam) != BN_CLICKED || LOWORD(wParam) != IDC_OUTPUT_FOLDER_BROWSE)
    return CDialog::OnCommand(wParam, lParam);
  BrowseFolderInto(*this, IDC_OUTPUT_FOLDER_LABEL, m_sFolder);
  return TRUE;
}
