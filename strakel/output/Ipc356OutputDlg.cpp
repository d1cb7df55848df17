// The IPC-D-356 output dialog.
#include "Ipc356OutputDlg.h"

#include <base/Path.h>
#include <base/Prompt.h>
#include <ui/DataExchange.h>
#include <ui/FileDialog.h>

#include "../res/StrakelResource.h"

// Collects the netlist's path and unit through the data exchange, and closes on OK only with a
// path that is not empty and, where the file already exists, whose replacement was agreed to here
// or in the file dialog.
CIpc356OutputDlg::CIpc356OutputDlg(CWnd* pParent) : CStrakelDialog(IDD_OUTPUT_IPC356, pParent) {}

void CIpc356OutputDlg::DoDataExchange(CDataExchange* pDX) {
  CStrakelDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_IPC_PATH, m_sPath);
  DDX_Radio(pDX, IDC_IPC_INCH, m_nUnit);
}

BOOL CIpc356OutputDlg::OnInitDialog() {
  CStrakelDialog::OnInitDialog();
  return TRUE;
}

BOOL CIpc356OutputDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == IDC_IPC_BROWSE) {
    Browse();
    return TRUE;
  }
  return CStrakelDialog::OnCommand(wParam, lParam);
}

void CIpc356OutputDlg::Browse() {
  CFileDialog dlg(FALSE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, StrakelString(IDS_IPC_OUTPUT_FILTER),
                  this);
  if (dlg.DoModal() != IDOK) return;
  m_sBrowsed = dlg.GetPathName();
  SetDlgItemText(IDC_IPC_PATH, m_sBrowsed);
}

void CIpc356OutputDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  if (m_sPath.IsEmpty()) return;
  // Editing the text after browsing makes the two paths differ, so an existing file is asked about
  // again here.
  if (m_sPath != m_sBrowsed && PathFileExists(m_sPath) &&
      AfxMessageBox(StrakelString(IDS_FILE_EXIST) + "--" + m_sPath, MB_YESNO) != IDYES)
    return;
  EndDialog(IDOK);
}
